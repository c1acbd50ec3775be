// SPDX-FileCopyrightText: 2026 N0CALL <n0call@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "print/impression.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QFutureWatcher>
#include <QLibrary>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPromise>
#include <QSaveFile>
#include <QStorageInfo>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <thread>

#include <cups/cups.h>
#include <netinet/tcp.h>
#include <sys/socket.h>

namespace impression {

namespace {

using Horloge = std::chrono::steady_clock;

// The narrowest margin of a printed page, in millimetres: 10 points, as Qt leaves.
constexpr double MargeMinimale = 10 * 25.4 / 72;
// What is left to a job's cancellation once the print has been given up.
constexpr auto DelaiDAnnulation = 800ms;
// The document goes to the service in pieces of this size, the cancel flag read between them.
constexpr qsizetype Morceau = 16 * 1024;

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
    decltype(&::httpGetStatus) getStatus = nullptr;
    decltype(&::httpGetFd) getFd = nullptr;
    decltype(&::httpClose) close = nullptr;
    decltype(&::cupsGetNamedDest) getNamedDest = nullptr;
    decltype(&::cupsGetOption) getOption = nullptr;
    decltype(&::cupsFreeDests) freeDests = nullptr;
    decltype(&::cupsCopyDestInfo) copyDestInfo = nullptr;
    decltype(&::cupsFreeDestInfo) freeDestInfo = nullptr;
    decltype(&::cupsFindDestDefault) findDestDefault = nullptr;
    decltype(&::cupsGetDestMediaByName) getDestMediaByName = nullptr;
    decltype(&::ippGetString) getString = nullptr;
    decltype(&::cupsCreateJob) createJob = nullptr;
    decltype(&::cupsStartDocument) startDocument = nullptr;
    decltype(&::cupsWriteRequestData) writeRequestData = nullptr;
    decltype(&::cupsFinishDocument) finishDocument = nullptr;
    decltype(&::cupsCancelJob2) cancelJob2 = nullptr;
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
        resoudre(c.getStatus, "httpGetStatus");
        resoudre(c.getFd, "httpGetFd");
        resoudre(c.close, "httpClose");
        resoudre(c.getNamedDest, "cupsGetNamedDest");
        resoudre(c.getOption, "cupsGetOption");
        resoudre(c.freeDests, "cupsFreeDests");
        resoudre(c.copyDestInfo, "cupsCopyDestInfo");
        resoudre(c.freeDestInfo, "cupsFreeDestInfo");
        resoudre(c.findDestDefault, "cupsFindDestDefault");
        resoudre(c.getDestMediaByName, "cupsGetDestMediaByName");
        resoudre(c.getString, "ippGetString");
        resoudre(c.createJob, "cupsCreateJob");
        resoudre(c.startDocument, "cupsStartDocument");
        resoudre(c.writeRequestData, "cupsWriteRequestData");
        resoudre(c.finishDocument, "cupsFinishDocument");
        resoudre(c.cancelJob2, "cupsCancelJob2");
        resoudre(c.newRequest, "ippNewRequest");
        resoudre(c.doRequest, "cupsDoRequest");
        resoudre(c.findAttribute, "ippFindAttribute");
        resoudre(c.deleteIpp, "ippDelete");
        c.prete = toutes;
        return c;
    }();
    return c;
}

// What bounds a worker: the end of the whole print, and the window's cancel flag. libcups
// reads the flag through an int pointer while connecting; std::atomic_int is lock-free and
// laid out as an int.
struct Bornes
{
    Horloge::time_point limite;
    std::shared_ptr<std::atomic_int> annulation;
    bool annulee() const { return annulation && annulation->load() != 0; }
    bool finies() const { return annulee() || Horloge::now() >= limite; }
};

// One connection to the print service, on the worker's thread, whose every wait is bounded:
// a request left unanswered for `Silence` fails, and so does every request once the print is
// given up or its limit reached. libcups keeps its server, its last error and its password
// callback per thread, and each worker is a thread of its own: CUPS_SERVER is read afresh.
class Service
{
public:
    explicit Service(const Bornes &bornes) : m_bornes(bornes)
    {
        // A queue that asks for a password refuses the job instead of asking on a terminal
        // that the user does not see.
        cups().setPasswordCB2(
            [](const char *, http_t *, const char *, const char *, void *) -> const char * { return nullptr; },
            nullptr);
        const auto debut = Horloge::now();
        m_depuis.store(debut.time_since_epoch().count());
        const auto reste = std::chrono::duration_cast<std::chrono::milliseconds>(
            std::min<Horloge::duration>(Silence, m_bornes.limite - debut));
        if (reste.count() <= 0 || m_bornes.annulee()) {
            m_muet.store(true);
            return;
        }
        m_http = cups().connect2(cups().server(), cups().port(), nullptr, AF_UNSPEC, cups().encryption(), 1,
                                 int(reste.count()),
                                 m_bornes.annulation ? reinterpret_cast<int *>(m_bornes.annulation.get()) : nullptr);
        if (m_http) {
            cups().setTimeout(m_http, 0.2, &Service::encore, this);
            // libcups asks `encore` only after 0.2 s without a byte: an answer that trickles
            // in would hold it past every limit. The guard ends the exchange at the limit, or
            // after `Silence` without a byte (counted by TCP; a local socket tells nothing,
            // and there the silence counts from the request).
            m_gardien = std::thread([this, fd = cups().getFd(m_http)] {
                while (!m_fin.load()) {
                    // The last byte that came in ends the silence.
                    tcp_info info{};
                    socklen_t taille = sizeof info;
                    if (::getsockopt(fd, IPPROTO_TCP, TCP_INFO, &info, &taille) == 0) {
                        const auto octet = Horloge::now() - std::chrono::milliseconds(info.tcpi_last_data_recv);
                        if (octet.time_since_epoch().count() > m_depuis.load())
                            m_depuis.store(octet.time_since_epoch().count());
                    }
                    if (m_bornes.finies() || silence() >= Silence) {
                        m_muet.store(true);
                        ::shutdown(fd, SHUT_RDWR);
                        return;
                    }
                    std::this_thread::sleep_for(50ms);
                }
            });
        } else
            // Turned away at once (no socket, nothing listening): there is no service to wait for.
            m_absent = !m_bornes.finies() && Horloge::now() - debut < Silence;
    }
    ~Service() { fermer(); }
    Service(const Service &) = delete;
    Service &operator=(const Service &) = delete;

    void fermer()
    {
        m_fin.store(true);
        if (m_gardien.joinable())
            m_gardien.join();
        if (m_http)
            cups().close(m_http);
        m_http = nullptr;
    }
    // The connection for one request: its silence counts from now.
    http_t *requete()
    {
        m_depuis.store(Horloge::now().time_since_epoch().count());
        return m_http;
    }
    bool connectee() const { return m_http; }
    // The service did not answer in time, or the print was given up.
    bool muet() const { return !m_http || m_muet || m_bornes.finies(); }
    // No print service runs where libcups looks for it.
    bool absent() const { return m_absent; }
    // The service answered the last request with an HTTP error: it is no print server, or
    // not one that takes this request.
    bool enErreur() const { return m_http && cups().getStatus(m_http) >= HTTP_STATUS_BAD_REQUEST; }

private:
    // Called by libcups after each 0.2 s without an answer: 1 waits on, 0 gives up.
    static int encore(http_t *, void *donnees)
    {
        auto *s = static_cast<Service *>(donnees);
        if (s->m_bornes.finies() || s->silence() >= Silence) {
            s->m_muet.store(true);
            return 0;
        }
        return 1;
    }
    // How long since the request was sent, or since its answer's last byte.
    Horloge::duration silence() const
    {
        return Horloge::now() - Horloge::time_point(Horloge::duration(m_depuis.load()));
    }

    Bornes m_bornes;
    http_t *m_http = nullptr;
    // Shared with the guard: the start of the current silence, and whether it gave up.
    std::atomic<Horloge::rep> m_depuis = 0;
    std::atomic_bool m_muet = false;
    bool m_absent = false;
    std::atomic_bool m_fin = false;
    std::thread m_gardien;
};

// Runs `travail` on a thread of its own, which owns what it was given: given up, it ends on
// its own. The future carries the outcome back.
template<typename T, typename F> QFuture<T> horsDuFil(F travail)
{
    QPromise<T> promesse;
    QFuture<T> avenir = promesse.future();
    promesse.start();
    std::thread([promesse = std::move(promesse), travail = std::move(travail)]() mutable {
        promesse.addResult(travail());
        promesse.finish();
    }).detach();
    return avenir;
}

Issue::Sorte sansReponse(const Bornes &b)
{
    return b.annulee() ? Issue::Annulee : Issue::Muette;
}

// Cancels a job of a print given up, on a connection of its own with a short limit of its
// own. True when the service says the job is cancelled.
bool annulerTravail(const QByteArray &imprimante, int travail)
{
    Service service(Bornes{Horloge::now() + DelaiDAnnulation, nullptr});
    return service.connectee()
           && cups().cancelJob2(service.requete(), imprimante.constData(), travail, 0) == IPP_STATUS_OK
           && !service.muet();
}

} // namespace

// What the print service says of its default printer.
struct Recherche
{
    enum Resultat { Trouvee, Autre } resultat = Autre;
    Issue issue; // Autre: why no printer
    QString imprimante;
    bool enPause = false;
    QPageLayout miseEnPage = miseEnPagePdf();
};

namespace {

Recherche chercher(const Bornes &bornes)
{
    Recherche r;
    r.issue.sorte = sansReponse(bornes);
    Service service(bornes);
    if (!service.connectee()) {
        if (service.absent())
            r.issue.sorte = Issue::SansService;
        return r;
    }
    cups_dest_t *destination = cups().getNamedDest(service.requete(), nullptr, nullptr);
    if (!destination) {
        if (service.muet() || cups().lastError() == IPP_STATUS_ERROR_SERVICE_UNAVAILABLE)
            return r;
        if (service.enErreur()) {
            r.issue.sorte = Issue::ErreurDuService;
            return r;
        }
        // No default: is there a printer at all?
        ipp_t *demande = cups().newRequest(IPP_OP_CUPS_GET_PRINTERS);
        ipp_t *reponse = cups().doRequest(service.requete(), demande, "/");
        const bool une = reponse && cups().findAttribute(reponse, "printer-name", IPP_TAG_NAME);
        const bool refusee = !reponse || cups().lastError() > IPP_STATUS_OK_CONFLICTING;
        if (reponse)
            cups().deleteIpp(reponse);
        if (!service.muet())
            r.issue.sorte = une ? Issue::SansDefaut
                            : service.enErreur() || (refusee && cups().lastError() != IPP_STATUS_ERROR_NOT_FOUND)
                                ? Issue::ErreurDuService
                                : Issue::AucuneImprimante;
        return r;
    }
    r.imprimante = QString::fromUtf8(destination->name);
    r.issue.imprimante = r.imprimante;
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
        r.resultat = Recherche::Trouvee;
    return r;
}

// Sends the document from memory as one job: created, then its one document written in
// pieces. Given up once the job exists, the job is cancelled before the outcome is told.
Issue envoyerTravail(const QByteArray &imprimante, const QByteArray &document, const QByteArray &titre,
                     const Bornes &bornes)
{
    Issue i;
    i.imprimante = QString::fromUtf8(imprimante);
    i.sorte = sansReponse(bornes);
    Service service(bornes);
    if (!service.connectee())
        return i;
    const int travail = cups().createJob(service.requete(), imprimante.constData(), titre.constData(), 0, nullptr);
    if (travail <= 0) {
        // No job, or one that holds no document and so prints nothing.
        if (service.muet())
            return i;
        if (service.enErreur()) {
            i.sorte = Issue::ErreurDuService;
            return i;
        }
        i.sorte = Issue::Refusee;
        i.statut = cups().lastError();
        i.message = QString::fromUtf8(cups().lastErrorString());
        return i;
    }
    bool ecrit = cups().startDocument(service.requete(), imprimante.constData(), travail, titre.constData(),
                                      CUPS_FORMAT_PDF, 1)
                 == HTTP_STATUS_CONTINUE;
    for (qsizetype debut = 0; ecrit && debut < document.size(); debut += Morceau)
        ecrit = !bornes.finies()
                && cups().writeRequestData(service.requete(), document.constData() + debut,
                                           size_t(std::min(Morceau, document.size() - debut)))
                       == HTTP_STATUS_CONTINUE;
    const ipp_status_t statut
        = ecrit ? cups().finishDocument(service.requete(), imprimante.constData()) : IPP_STATUS_ERROR_INTERNAL;
    if (ecrit && !service.muet() && statut <= IPP_STATUS_OK_CONFLICTING) {
        i.sorte = Issue::Imprimee;
        return i;
    }
    const bool repondu = ecrit && !service.muet();
    if (repondu) {
        i.sorte = service.enErreur() ? Issue::ErreurDuService : Issue::Refusee;
        i.statut = statut;
        i.message = QString::fromUtf8(cups().lastErrorString());
    }
    // The server drops a document cut short once its connection closes.
    service.fermer();
    const bool annule = annulerTravail(imprimante, travail);
    if (!repondu)
        i.peutSortir = !annule;
    return i;
}

} // namespace

Impression::Impression(const QPicture &page, const QString &nomDocument, QObject *parent)
    : QObject(parent),
      m_page(page),
      m_nom(nomDocument),
      m_limite(Limite),
      m_annulation(std::make_shared<std::atomic_int>(0))
{ }

Impression::~Impression()
{
    // A worker still running ends on its own, at its next step.
    m_annulation->store(1);
}

void Impression::commencer()
{
    if (!redirection().isEmpty()) {
        Issue i;
        i.ecriture = enregistrerPdf(m_page, m_nom, redirection());
        i.sorte = i.ecriture == Ecriture::Faite ? Issue::Imprimee : Issue::NonEcrite;
        i.fichier = redirection();
        finir(i);
        return;
    }
    // Without libcups there is no print service to print through.
    if (!cups().prete) {
        Issue i;
        i.sorte = Issue::SansService;
        finir(i);
        return;
    }
    // The workers keep to the limit themselves; this is for one that libcups would hold
    // (a name lookup does not look at the cancel flag). A coarse timer could come 5 % early.
    QTimer::singleShot(std::chrono::duration_cast<std::chrono::milliseconds>(m_limite.remainingTimeAsDuration())
                           + 1500ms,
                       Qt::PreciseTimer, this, [this] { finir(abandon(Issue::Muette)); });
    const Bornes bornes{Horloge::now() + m_limite.remainingTimeAsDuration(), m_annulation};
    auto *veilleur = new QFutureWatcher<Recherche>(this);
    connect(veilleur, &QFutureWatcherBase::finished, this, [this, veilleur] {
        const Recherche r = veilleur->result();
        if (r.resultat != Recherche::Trouvee)
            finir(r.issue);
        else if (!m_finie)
            envoyer(r);
    });
    veilleur->setFuture(horsDuFil<Recherche>([bornes] { return chercher(bornes); }));
}

void Impression::envoyer(const Recherche &r)
{
    Issue i;
    i.imprimante = r.imprimante;
    if (m_annulation->load()) {
        i.sorte = Issue::Annulee;
        finir(i);
        return;
    }
    // Written here, on the page's own thread: a recorded page may hold pixmaps.
    const QByteArray document = ecrirePdf(m_page, m_nom, r.miseEnPage);
    if (document.isEmpty()) {
        i.sorte = Issue::NonEcrite;
        i.ecriture = Ecriture::Autre;
        finir(i);
        return;
    }
    m_imprimante = r.imprimante;
    const Bornes bornes{Horloge::now() + m_limite.remainingTimeAsDuration(), m_annulation};
    const QByteArray imprimante = r.imprimante.toUtf8();
    const QByteArray titre = m_nom.toUtf8();
    const bool enPause = r.enPause;
    auto *veilleur = new QFutureWatcher<Issue>(this);
    connect(veilleur, &QFutureWatcherBase::finished, this, [this, veilleur, enPause] {
        Issue fin = veilleur->result();
        if (fin.sorte == Issue::Imprimee && enPause)
            fin.sorte = Issue::EnPause;
        finir(fin);
    });
    veilleur->setFuture(horsDuFil<Issue>(
        [imprimante, document, titre, bornes] { return envoyerTravail(imprimante, document, titre, bornes); }));
}

void Impression::annuler()
{
    if (m_finie)
        return;
    m_annulation->store(1);
    // The worker cancels its job and answers within a second; one held by libcups is left.
    QTimer::singleShot(1000ms, Qt::PreciseTimer, this, [this] { finir(abandon(Issue::Annulee)); });
}

Issue Impression::abandon(Issue::Sorte sorte) const
{
    // A worker left to libcups: once the job was being sent, it may still print.
    Issue i;
    i.sorte = sorte;
    i.imprimante = m_imprimante;
    i.peutSortir = !m_imprimante.isEmpty();
    return i;
}

void Impression::finir(const Issue &i)
{
    if (m_finie)
        return;
    m_finie = true;
    m_issue = i;
    emit terminee();
}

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

QByteArray ecrirePdf(const QPicture &page, const QString &nomDocument, const QPageLayout &miseEnPage)
{
    QBuffer tampon;
    tampon.open(QIODevice::WriteOnly);
    {
        QPdfWriter pdf(&tampon);
        pdf.setPageLayout(miseEnPage);
        pdf.setResolution(1200);
        pdf.setTitle(nomDocument);
        pdf.setCreator(QStringLiteral("Calculs de cotes pour antennes Hélice"));
        QPainter peintre;
        if (!peintre.begin(&pdf))
            return {};
        // Playing a picture scales it from its resolution (the screen's) to the device's; the
        // layout counts 96 pixels to the inch.
        peintre.scale(page.logicalDpiX() / 96.0, page.logicalDpiY() / 96.0);
        peintre.drawPicture(0, 0, page);
        if (!peintre.end())
            return {};
    }
    // A complete PDF ends with its end-of-file marker.
    const QByteArray &document = tampon.data();
    return document.trimmed().endsWith("%%EOF") ? document : QByteArray();
}

Ecriture enregistrerPdf(const QPicture &page, const QString &nomDocument, const QString &chemin)
{
    const QFileInfo fichier(chemin);
    const QFileInfo dossier(fichier.absolutePath());
    if (!dossier.isDir())
        return Ecriture::DossierAbsent;
    const QByteArray document = ecrirePdf(page, nomDocument, miseEnPagePdf());
    if (document.isEmpty())
        return Ecriture::Autre;
    const auto cause = [&](const QFileDevice &f) {
        if (!dossier.isWritable() || (fichier.exists() && !fichier.isWritable()))
            return Ecriture::PasLeDroit;
        if (f.error() == QFileDevice::ResourceError
            || QStorageInfo(dossier.absoluteFilePath()).bytesAvailable() < document.size())
            return Ecriture::PlusDePlace;
        return Ecriture::Autre;
    };
    // A device or a pipe is written as it is: there is nothing to replace.
    if (fichier.exists() && !fichier.isFile()) {
        QFile f(chemin);
        if (!f.open(QIODevice::WriteOnly) || f.write(document) != document.size() || !f.flush())
            return cause(f);
        return Ecriture::Faite;
    }
    QSaveFile f(chemin);
    if (!f.open(QIODevice::WriteOnly))
        return cause(f);
    // A page smaller than the write buffer reaches the disk only at the flush, and commit()
    // would put the cut file in place all the same.
    if (f.write(document) != document.size() || !f.flush()) {
        const Ecriture e = cause(f);
        f.cancelWriting();
        return e;
    }
    return f.commit() ? Ecriture::Faite : cause(f);
}

QPalette paletteDePage()
{
    QPalette p(QColor(192, 192, 192), Qt::white);
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        p.setColor(role, Qt::black);
    p.setColor(QPalette::Base, Qt::white);
    return p;
}

void redirigerVersPdf(const QString &chemin)
{
    redirection() = chemin;
}

} // namespace impression
