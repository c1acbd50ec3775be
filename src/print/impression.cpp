// SPDX-FileCopyrightText: 2026 N0CALL <n0call@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "print/impression.h"

#include "ui/common/messages.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QEventLoop>
#include <QFileDialog>
#include <QFileInfo>
#include <QFutureWatcher>
#include <QLibrary>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPicture>
#include <QPointer>
#include <QPromise>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QTemporaryFile>
#include <QThread>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <thread>

#include <cups/cups.h>

namespace impression {

namespace {

using Horloge = std::chrono::steady_clock;
using namespace std::chrono_literals;

const QString Titre = QStringLiteral("Impression");

// A request that the print service leaves unanswered this long counts as not answered.
constexpr auto Silence = 5s;
// However libcups fares (a server name slow to resolve, a reconnection), the window stops
// waiting for one exchange after this long.
constexpr auto AttenteMax = 20s;
// The narrowest margin of a printed page, in millimetres: 10 points, as Qt leaves.
constexpr double MargeMinimale = 10 * 25.4 / 72;

// The PDF file that tests print into instead of the default printer; empty: the printer.
QString &redirection()
{
    static QString chemin;
    return chemin;
}

// libcups, loaded at the first print instead of linked: linked, it and the libraries it pulls
// in would cost every start-up some ten milliseconds and 3.6 MiB.
struct Cups
{
    decltype(&::cupsLastError) lastError = nullptr;
    decltype(&::cupsLastErrorString) lastErrorString = nullptr;
    decltype(&::cupsServer) server = nullptr;
    decltype(&::ippPort) port = nullptr;
    decltype(&::cupsEncryption) encryption = nullptr;
    decltype(&::cupsSetPasswordCB2) setPasswordCB2 = nullptr;
    decltype(&::httpConnect2) connect2 = nullptr;
    decltype(&::httpSetTimeout) setTimeout = nullptr;
    decltype(&::httpClose) close = nullptr;
    decltype(&::cupsGetNamedDest) getNamedDest = nullptr;
    decltype(&::cupsGetOption) getOption = nullptr;
    decltype(&::cupsFreeDests) freeDests = nullptr;
    decltype(&::cupsCopyDestInfo) copyDestInfo = nullptr;
    decltype(&::cupsFreeDestInfo) freeDestInfo = nullptr;
    decltype(&::cupsFindDestDefault) findDestDefault = nullptr;
    decltype(&::cupsGetDestMediaByName) getDestMediaByName = nullptr;
    decltype(&::ippGetString) getString = nullptr;
    decltype(&::cupsPrintFile2) printFile2 = nullptr;
    decltype(&::ippNewRequest) newRequest = nullptr;
    decltype(&::cupsDoRequest) doRequest = nullptr;
    decltype(&::ippFindAttribute) findAttribute = nullptr;
    decltype(&::ippDelete) deleteIpp = nullptr;
    bool prete = false;
};

const Cups &cups()
{
    static const Cups c = [] {
        Cups c;
        QLibrary bibliotheque(QStringLiteral("cups"), 2);
        if (!bibliotheque.load())
            return c;
        bool toutes = true;
        const auto resoudre = [&](auto &fonction, const char *nom) {
            fonction = reinterpret_cast<std::remove_reference_t<decltype(fonction)>>(bibliotheque.resolve(nom));
            toutes = toutes && fonction;
        };
        resoudre(c.lastError, "cupsLastError");
        resoudre(c.lastErrorString, "cupsLastErrorString");
        resoudre(c.server, "cupsServer");
        resoudre(c.port, "ippPort");
        resoudre(c.encryption, "cupsEncryption");
        resoudre(c.setPasswordCB2, "cupsSetPasswordCB2");
        resoudre(c.connect2, "httpConnect2");
        resoudre(c.setTimeout, "httpSetTimeout");
        resoudre(c.close, "httpClose");
        resoudre(c.getNamedDest, "cupsGetNamedDest");
        resoudre(c.getOption, "cupsGetOption");
        resoudre(c.freeDests, "cupsFreeDests");
        resoudre(c.copyDestInfo, "cupsCopyDestInfo");
        resoudre(c.freeDestInfo, "cupsFreeDestInfo");
        resoudre(c.findDestDefault, "cupsFindDestDefault");
        resoudre(c.getDestMediaByName, "cupsGetDestMediaByName");
        resoudre(c.getString, "ippGetString");
        resoudre(c.printFile2, "cupsPrintFile2");
        resoudre(c.newRequest, "ippNewRequest");
        resoudre(c.doRequest, "cupsDoRequest");
        resoudre(c.findAttribute, "ippFindAttribute");
        resoudre(c.deleteIpp, "ippDelete");
        c.prete = toutes;
        return c;
    }();
    return c;
}

// One connection to the print service, on the worker's thread, whose every wait is bounded:
// a request left unanswered for `Silence` fails, and so does every request once the window
// has stopped waiting. libcups keeps its server, its last error and its password callback
// per thread, and each print has a thread of its own: CUPS_SERVER is read afresh each time.
class Service
{
public:
    explicit Service(const std::atomic_bool &abandon) : m_abandon(abandon)
    {
        // A queue that asks for a password refuses the job instead of asking on a terminal
        // that the user does not see.
        cups().setPasswordCB2(
            [](const char *, http_t *, const char *, const char *, void *) -> const char * { return nullptr; },
            nullptr);
        m_debut = Horloge::now();
        m_http = cups().connect2(cups().server(), cups().port(), nullptr, AF_UNSPEC, cups().encryption(), 1,
                                 int(std::chrono::milliseconds(Silence).count()), nullptr);
        if (m_http)
            cups().setTimeout(m_http, 0.2, &Service::encore, this);
        else
            // Turned away at once (no socket, nothing listening): there is no service to wait for.
            m_absent = Horloge::now() - m_debut < Silence;
    }
    ~Service()
    {
        if (m_http)
            cups().close(m_http);
    }
    Service(const Service &) = delete;
    Service &operator=(const Service &) = delete;

    // The connection for one request: its silence counts from now.
    http_t *requete()
    {
        m_debut = Horloge::now();
        return m_http;
    }
    bool connectee() const { return m_http; }
    // The service did not answer in time, or the window stopped waiting.
    bool muet() const { return !m_http || m_muet; }
    // No print service runs where libcups looks for it.
    bool absent() const { return m_absent; }

private:
    // Called by libcups after each 0.2 s without an answer: 1 waits on, 0 gives up.
    static int encore(http_t *, void *donnees)
    {
        auto *s = static_cast<Service *>(donnees);
        if (s->m_abandon || Horloge::now() - s->m_debut >= Silence) {
            s->m_muet = true;
            return 0;
        }
        return 1;
    }

    const std::atomic_bool &m_abandon;
    http_t *m_http = nullptr;
    Horloge::time_point m_debut;
    bool m_muet = false;
    bool m_absent = false;
};

// What the print service says of its default printer.
struct Recherche
{
    enum Issue { Trouvee, Muet, Absent, AucuneImprimante, PasDeDefaut } issue = Muet;
    QString imprimante;
    bool enPause = false;
    QPageLayout miseEnPage = miseEnPagePdf();
};

Recherche chercher(const std::atomic_bool &abandon)
{
    Recherche r;
    Service service(abandon);
    if (!service.connectee()) {
        if (service.absent())
            r.issue = Recherche::Absent;
        return r;
    }
    cups_dest_t *destination = cups().getNamedDest(service.requete(), nullptr, nullptr);
    if (!destination) {
        if (service.muet() || cups().lastError() == IPP_STATUS_ERROR_SERVICE_UNAVAILABLE)
            return r;
        // No default: is there a printer at all?
        ipp_t *demande = cups().newRequest(IPP_OP_CUPS_GET_PRINTERS);
        ipp_t *reponse = cups().doRequest(service.requete(), demande, "/");
        const bool une = reponse && cups().findAttribute(reponse, "printer-name", IPP_TAG_NAME);
        if (reponse)
            cups().deleteIpp(reponse);
        if (!service.muet())
            r.issue = une ? Recherche::PasDeDefaut : Recherche::AucuneImprimante;
        return r;
    }
    r.imprimante = QString::fromUtf8(destination->name);
    // A disabled queue ("cupsdisable") is stopped: it takes jobs and keeps them.
    const char *etat = cups().getOption("printer-state", destination->num_options, destination->options);
    r.enPause = etat && QByteArray(etat).toInt() == IPP_PSTATE_STOPPED;
    // The paper that the user chose for this printer, else the printer's default one (the
    // media-default attribute: cupsGetDestMediaDefault() takes Letter where the user chose
    // none), with its margins, so that the page needs no scaling.
    if (cups_dinfo_t *info = cups().copyDestInfo(service.requete(), destination)) {
        QByteArray papier = cups().getOption("media", destination->num_options, destination->options);
        if (papier.isEmpty())
            if (ipp_attribute_t *parDefaut = cups().findDestDefault(service.requete(), destination, info, "media"))
                papier = cups().getString(parDefaut, 0, nullptr);
        cups_size_t taille{};
        if (!papier.isEmpty()
            && cups().getDestMediaByName(service.requete(), destination, info, papier.constData(),
                                         CUPS_MEDIA_FLAGS_DEFAULT, &taille)
            && taille.width > 0 && taille.length > 0) {
            // Paper said to print to its edges still gets Qt's margins of 10 points.
            const auto mm = [](int centiemes) { return centiemes / 100.0; };
            const auto marge = [&](int centiemes) { return std::max(mm(centiemes), MargeMinimale); };
            r.miseEnPage = QPageLayout(
                QPageSize(QSizeF(mm(taille.width), mm(taille.length)), QPageSize::Millimeter), QPageLayout::Portrait,
                QMarginsF(marge(taille.left), marge(taille.top), marge(taille.right), marge(taille.bottom)),
                QPageLayout::Millimeter);
        }
        cups().freeDestInfo(info);
    }
    cups().freeDests(1, destination);
    if (!service.muet())
        r.issue = Recherche::Trouvee;
    return r;
}

// The print service's answer to a job.
struct Envoi
{
    int travail = 0; // the job's number; 0: no job
    bool muet = true;
    int statut = IPP_STATUS_OK;
    QString message;
};

// Sends the PDF file as a job, then removes the file: the worker owns it, also when the
// window has stopped waiting.
Envoi envoyer(const QByteArray &imprimante, const QString &fichier, const QByteArray &titre,
              const std::atomic_bool &abandon)
{
    Envoi e;
    {
        Service service(abandon);
        if (service.connectee()) {
            e.travail = cups().printFile2(service.requete(), imprimante.constData(),
                                          QFile::encodeName(fichier).constData(), titre.constData(), 0, nullptr);
            e.muet = e.travail <= 0 && service.muet();
            e.statut = cups().lastError();
            e.message = QString::fromUtf8(cups().lastErrorString());
        }
    }
    QFile::remove(fichier);
    return e;
}

// Runs `travail` on a thread of its own and waits for its answer without holding the windows:
// the event loop goes on, so they paint, their timers fire and their buttons answer, under a
// busy cursor. Gives up, and tells the worker so, when `fenetre` is closed or destroyed, when
// the program ends, or after AttenteMax. `travail` owns everything it uses: a worker given up
// ends on its own.
template<typename T> std::optional<T> horsDuFil(QWidget *fenetre, std::function<T(const std::atomic_bool &)> travail)
{
    auto abandon = std::make_shared<std::atomic_bool>(false);
    QPromise<T> promesse;
    QFuture<T> avenir = promesse.future();
    promesse.start();
    std::thread([promesse = std::move(promesse), abandon, travail = std::move(travail)]() mutable {
        promesse.addResult(travail(*abandon));
        promesse.finish();
    }).detach();

    QApplication::setOverrideCursor(Qt::BusyCursor);
    const auto curseur = qScopeGuard([] { QApplication::restoreOverrideCursor(); });
    QEventLoop boucle;
    QFutureWatcher<T> veilleur;
    QObject::connect(&veilleur, &QFutureWatcherBase::finished, &boucle, &QEventLoop::quit);
    veilleur.setFuture(avenir);
    QTimer::singleShot(AttenteMax, &boucle, &QEventLoop::quit);
    const QPointer<QWidget> surveillee = fenetre;
    struct Fermeture : QObject
    {
        QEventLoop *boucle;
        bool eventFilter(QObject *, QEvent *e) override
        {
            if (e->type() == QEvent::Hide)
                boucle->quit();
            return false;
        }
    } fermeture;
    fermeture.boucle = &boucle;
    if (fenetre) {
        fenetre->installEventFilter(&fermeture);
        QObject::connect(fenetre, &QObject::destroyed, &boucle, &QEventLoop::quit);
    }
    if (!avenir.isFinished())
        boucle.exec();
    if (surveillee)
        surveillee->removeEventFilter(&fermeture);

    if (avenir.isFinished() && (!fenetre || (surveillee && surveillee->isVisible())))
        return avenir.result();
    *abandon = true;
    // Told to stop, libcups returns within a fifth of a second: let it, so that nothing of
    // this print is left running when the program ends.
    const QDeadlineTimer fin(500);
    while (!avenir.isFinished() && !fin.hasExpired())
        QThread::msleep(10);
    return std::nullopt;
}

// Writes the page into a PDF file in the top left corner inside the margins, its pixels, laid
// out at 96 to the inch, scaled to keep their size in inches. Qt's PDF engine reports neither
// a failed write nor a full disk (QPainter::end() is true), so the file is checked afterwards.
bool ecrirePdf(const QPicture &dessin, const QString &nomDocument, const QString &chemin, const QPageLayout &miseEnPage)
{
    QPdfWriter pdf(chemin);
    pdf.setPageLayout(miseEnPage);
    pdf.setResolution(1200);
    pdf.setTitle(nomDocument);
    pdf.setCreator(QStringLiteral("Calculs de cotes pour antennes Hélice"));
    QPainter peintre;
    if (!peintre.begin(&pdf))
        return false;
    // Playing a picture scales it from its resolution (the screen's) to the device's; the
    // layout counts 96 pixels to the inch.
    peintre.scale(dessin.logicalDpiX() / 96.0, dessin.logicalDpiY() / 96.0);
    peintre.drawPicture(0, 0, dessin);
    return peintre.end() && QFileInfo(chemin).size() > 0;
}

bool echecPdf(QWidget *parent, const QString &chemin)
{
    forme::message(parent, Titre,
                   QStringLiteral("La page n'a pas pu être enregistrée dans le fichier « %1 ».")
                       .arg(QDir::toNativeSeparators(chemin)));
    return false;
}

bool echec(QWidget *parent, const QString &imprimante, const QString &raison)
{
    forme::message(parent, Titre,
                   QStringLiteral("L'impression sur l'imprimante « %1 » a échoué : %2.\n"
                                  "La page n'a pas été imprimée.")
                       .arg(imprimante, raison));
    return false;
}

QString nomDeFichier(const QString &nomDocument)
{
    QString nom = nomDocument;
    nom.replace(u'/', u'-');
    return nom + QStringLiteral(".pdf");
}

// No printer to print on: says why and offers to save the same page as a PDF file.
bool proposerPdf(const QPicture &dessin, const QString &nomDocument, QWidget *parent, Recherche::Issue cause)
{
    const QString texte = cause == Recherche::Muet     ? QStringLiteral("Le service d'impression ne répond pas")
                          : cause == Recherche::Absent ? QStringLiteral("Aucun service d'impression n'est disponible")
                          : cause == Recherche::AucuneImprimante
                              ? QStringLiteral("Aucune imprimante n'est installée")
                              : QStringLiteral("Aucune imprimante n'est choisie par défaut");
    const auto reponse = forme::message(parent, Titre,
                                        QStringLiteral("%1 : la page ne peut pas être imprimée.\n\n"
                                                       "Voulez-vous l'enregistrer dans un fichier PDF ?")
                                            .arg(texte),
                                        QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes);
    if (reponse != QMessageBox::Yes)
        return false;

    QString dossier = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (dossier.isEmpty() || !QFileInfo(dossier).isDir())
        dossier = QDir::homePath();
    QString chemin = QFileDialog::getSaveFileName(parent, QStringLiteral("Enregistrer la page en PDF"),
                                                  QDir(dossier).filePath(nomDeFichier(nomDocument)),
                                                  QStringLiteral("Documents PDF (*.pdf)"));
    if (chemin.isEmpty())
        return false;
    if (QFileInfo(chemin).suffix().isEmpty())
        chemin += QStringLiteral(".pdf");
    return ecrirePdf(dessin, nomDocument, chemin, miseEnPagePdf()) || echecPdf(parent, chemin);
}

} // namespace

QPageLayout miseEnPagePdf()
{
    return QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(10, 10, 10, 10),
                       QPageLayout::Millimeter);
}

QPicture enregistrer(QWidget *page)
{
    // Rendered straight onto a printer or a PDF file, a widget becomes one bitmap
    // (QWidget::render takes that road for every paged device): recorded first, it keeps its
    // text and lines.
    const bool propre = page->testAttribute(Qt::WA_SetPalette);
    if (!propre)
        page->setPalette(paletteDePage());
    QPicture dessin;
    page->render(&dessin, QPoint(), QRegion(), QWidget::DrawWindowBackground | QWidget::DrawChildren);
    if (!propre)
        page->setPalette(QPalette()); // the application's palette again, as it may change
    return dessin;
}

QPalette paletteDePage()
{
    QPalette p(QColor(192, 192, 192), Qt::white);
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        p.setColor(role, Qt::black);
    p.setColor(QPalette::Base, Qt::white);
    return p;
}

QString raisonDuRefus(int statut, const QString &message)
{
    switch (statut) {
    case IPP_STATUS_ERROR_NOT_ACCEPTING_JOBS:
        return QStringLiteral("l'imprimante refuse les travaux d'impression");
    case IPP_STATUS_ERROR_NOT_FOUND:
        return QStringLiteral("l'imprimante est introuvable sur le serveur d'impression");
    case IPP_STATUS_ERROR_FORBIDDEN:
    case IPP_STATUS_ERROR_NOT_AUTHENTICATED:
    case IPP_STATUS_ERROR_NOT_AUTHORIZED:
    case IPP_STATUS_ERROR_CUPS_AUTHENTICATION_CANCELED:
    case IPP_STATUS_ERROR_ACCOUNT_AUTHORIZATION_FAILED:
        return QStringLiteral("vous n'êtes pas autorisé à imprimer sur cette imprimante");
    case IPP_STATUS_ERROR_ACCOUNT_LIMIT_REACHED:
        return QStringLiteral("votre quota d'impression est atteint");
    case IPP_STATUS_ERROR_ACCOUNT_INFO_NEEDED:
    case IPP_STATUS_ERROR_ACCOUNT_CLOSED:
        return QStringLiteral("votre compte d'impression ne permet pas d'imprimer");
    case IPP_STATUS_ERROR_DOCUMENT_FORMAT_NOT_SUPPORTED:
        return QStringLiteral("l'imprimante n'accepte pas ce type de document");
    case IPP_STATUS_ERROR_BUSY:
    case IPP_STATUS_ERROR_TOO_MANY_JOBS:
    case IPP_STATUS_ERROR_TEMPORARY:
        return QStringLiteral("l'imprimante est occupée, réessayez plus tard");
    case IPP_STATUS_ERROR_SERVICE_UNAVAILABLE:
        return QStringLiteral("le service d'impression ne répond pas");
    case IPP_STATUS_ERROR_NOT_POSSIBLE:
        // CUPS answers an exhausted quota so, with a text of its own.
        if (message.contains(QLatin1String("quota"), Qt::CaseInsensitive))
            return QStringLiteral("votre quota d'impression est atteint");
        return QStringLiteral("l'imprimante ne peut pas imprimer cette page");
    default:
        return QStringLiteral("le service d'impression a refusé la page");
    }
}

void redirigerVersPdf(const QString &chemin)
{
    redirection() = chemin;
}

bool imprimer(QWidget *page, const QString &nomDocument, QWidget *parent)
{
    const QPicture dessin = enregistrer(page);
    if (!redirection().isEmpty())
        return ecrirePdf(dessin, nomDocument, redirection(), miseEnPagePdf()) || echecPdf(parent, redirection());
    // Without libcups there is no print service to print through.
    if (!cups().prete)
        return proposerPdf(dessin, nomDocument, parent, Recherche::AucuneImprimante);

    // The window to watch during the waits: closing it gives the print up.
    QWidget *fenetre = parent && parent->window()->isVisible() ? parent->window() : nullptr;
    const QPointer<QWidget> suivie = fenetre;
    const auto abandonnee = [&] { return fenetre && (!suivie || !suivie->isVisible()); };

    const std::optional<Recherche> recherche = horsDuFil<Recherche>(fenetre, &chercher);
    if (abandonnee())
        return false;
    if (!recherche || recherche->issue != Recherche::Trouvee)
        return proposerPdf(dessin, nomDocument, parent, recherche ? recherche->issue : Recherche::Muet);

    QTemporaryFile temporaire(QDir(QDir::tempPath()).filePath(QStringLiteral("helixcalc-XXXXXX.pdf")));
    temporaire.setAutoRemove(false);
    if (!temporaire.open())
        return echec(parent, recherche->imprimante, QStringLiteral("la page n'a pas pu être préparée"));
    const QString fichier = temporaire.fileName();
    temporaire.close();
    if (!ecrirePdf(dessin, nomDocument, fichier, recherche->miseEnPage)) {
        QFile::remove(fichier);
        return echec(parent, recherche->imprimante, QStringLiteral("la page n'a pas pu être préparée"));
    }

    const QByteArray imprimante = recherche->imprimante.toUtf8();
    const QByteArray titre = nomDocument.toUtf8();
    const std::optional<Envoi> envoi
        = horsDuFil<Envoi>(fenetre, [imprimante, fichier, titre](const std::atomic_bool &a) {
              return envoyer(imprimante, fichier, titre, a);
          });
    if (abandonnee())
        return false;
    if (!envoi || envoi->muet)
        return proposerPdf(dessin, nomDocument, parent, Recherche::Muet);
    if (envoi->travail <= 0)
        return echec(parent, recherche->imprimante, raisonDuRefus(envoi->statut, envoi->message));
    if (recherche->enPause)
        forme::message(parent, Titre,
                       QStringLiteral("L'imprimante « %1 » est en pause : la page attend dans sa file "
                                      "d'impression et sortira quand l'imprimante sera remise en marche.")
                           .arg(recherche->imprimante));
    return true;
}

} // namespace impression
