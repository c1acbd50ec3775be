// SPDX-FileCopyrightText: 2026 N0CALL <n0call@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the printing tests share: answering the program's real modal boxes, reading a printed
// PDF back with poppler's tools, and looking at the main window and its sheet.

#include "fenetre.h"
#include "ui/common/polices.h"
#include "ui/common/traductions.h"
#include "ui/windows/imprimante.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QSocketNotifier>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <arpa/inet.h>
#include <functional>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace outils {

using namespace fenetre;

inline const QString Question = QStringLiteral("Veuillez préparer l'imprimante.");
inline const QString NomDuDocument = QStringLiteral("Calculs de cotes pour antennes Hélice");

// The caption of each row of the sheet, in the order of the rows: five inputs, then the results.
inline const QStringList Legendes = {"Fréquence de résonnance",
                                     "Nombre de spires",
                                     "Impédance du câble coaxial",
                                     "Diamètre du fil de l'hélice",
                                     "Diamètre intérieur du tube",
                                     "Diamètre du fil recommandé",
                                     "Diamètre d'une spire",
                                     "Ecartement entre les spires",
                                     "Diamètre minimum du réflecteur",
                                     "Espace entre la première spire",
                                     "Impédance de l'antenne",
                                     "Gain de l'antenne",
                                     "Angle du lobe",
                                     "Longueur totale de l'antenne",
                                     "Longueur de l'adaptation",
                                     "Impédance du quart d'onde",
                                     "Impédance de la ligne"};

// Everything that a print may not change: every label text of both windows, the inputs and
// whether they are enabled, which controls are visible.
inline QStringList etat(const Torvel &t)
{
    QStringList l;
    for (const QWidget *w : {static_cast<const QWidget *>(&t), static_cast<const QWidget *>(t.imprimante())}) {
        if (!w) {
            l << QStringLiteral("(pas de feuille)");
            continue;
        }
        for (const QLabel *e : w->findChildren<QLabel *>())
            l << e->objectName() + QLatin1Char('=') + e->text();
    }
    for (int i = 0; i < 4; ++i)
        l << QStringLiteral("Saisie(%1)=%2 %3").arg(i).arg(saisie(t, i)->text()).arg(saisie(t, i)->isEnabled());
    l << QStringLiteral("Spire=%1 %2").arg(spire(t)->currentText()).arg(spire(t)->isEnabled());
    for (const QWidget *w : t.findChildren<QWidget *>())
        if (!w->isVisible())
            l << QStringLiteral("caché:") + w->objectName();
    l << QStringLiteral("Torvel visible=%1").arg(t.isVisible());
    return l;
}

inline bool entreesLibres(const Torvel &t)
{
    bool oui = spire(t)->isEnabled();
    for (int i = 0; i < 4; ++i)
        oui = oui && saisie(t, i)->isEnabled();
    return oui;
}

inline QString lancer(const QString &programme, const QStringList &arguments, int *code = nullptr)
{
    QProcess p;
    p.setStandardErrorFile(QProcess::nullDevice());
    p.start(programme, arguments);
    if (!p.waitForFinished(60000))
        qWarning("%s did not finish", qPrintable(programme));
    if (code)
        *code = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    return QString::fromUtf8(p.readAllStandardOutput());
}

// The exit code of a command run to its end, or -1.
inline int commande(const QString &programme, const QStringList &arguments)
{
    int code = -1;
    lancer(programme, arguments, &code);
    return code;
}

// Whether the print server still holds a job not done.
inline bool travauxEnCours()
{
    return !lancer(QStringLiteral("lpstat"), {QStringLiteral("-o")}).trimmed().isEmpty();
}

// Waits for `fait` with a deadline, the events going on meanwhile.
inline bool attendre(const std::function<bool()> &fait, int millisecondes = 60000)
{
    const QDeadlineTimer fin(millisecondes);
    while (!fait()) {
        if (fin.hasExpired())
            return false;
        QTest::qWait(100);
    }
    return true;
}

inline QString infoPdf(const QString &chemin, const QString &champ)
{
    const QString sortie = lancer(QStringLiteral("pdfinfo"), {chemin});
    const QRegularExpression re(QStringLiteral("^%1:\\s*(.*)$").arg(QRegularExpression::escape(champ)),
                                QRegularExpression::MultilineOption);
    return re.match(sortie).captured(1).trimmed();
}

inline int pages(const QString &chemin)
{
    bool ok = false;
    const int n = infoPdf(chemin, QStringLiteral("Pages")).toInt(&ok);
    return ok ? n : -1;
}

// The text of the PDF, laid out as on the page: one line of text per row of the sheet.
inline QString textePdf(const QString &chemin)
{
    return lancer(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), chemin, QStringLiteral("-")});
}

// The first page as pixels, without anti-aliasing so that black stays black and white white.
inline QImage imagePdf(const QString &chemin, int dpi)
{
    QTemporaryDir dossier;
    const QString base = dossier.filePath(QStringLiteral("page"));
    lancer(QStringLiteral("pdftoppm"),
           {QStringLiteral("-r"), QString::number(dpi), QStringLiteral("-aa"), QStringLiteral("no"),
            QStringLiteral("-aaVector"), QStringLiteral("no"), QStringLiteral("-png"), QStringLiteral("-singlefile"),
            QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"), QStringLiteral("1"), chemin, base});
    return QImage(base + QStringLiteral(".png")).convertToFormat(QImage::Format_RGB32);
}

// The images drawn on the first page, each as "width×height pixels, x×y ppp": its pixels and
// how many of them stand in an inch of paper.
inline QStringList imagesPdf(const QString &chemin)
{
    QStringList images;
    const QStringList arguments = {QStringLiteral("-list"), QStringLiteral("-f"), QStringLiteral("1"),
                                   QStringLiteral("-l"),    QStringLiteral("1"),  chemin};
    const QString liste = lancer(QStringLiteral("pdfimages"), arguments);
    // Two lines of heading, then: page num type width height color comp bpc enc interp object
    // ID x-ppi y-ppi size ratio.
    for (const QString &ligne : liste.split(QLatin1Char('\n')).mid(2)) {
        const QStringList c = ligne.simplified().split(QLatin1Char(' '));
        if (c.size() >= 14)
            images << QStringLiteral("%1×%2 pixels, %3×%4 ppp").arg(c[3], c[4], c[12], c[13]);
    }
    return images;
}

// The line of the page text that holds `legende`, or an empty string.
inline QString ligneDe(const QString &texte, const QString &legende)
{
    for (const QString &l : texte.split(QLatin1Char('\n')))
        if (l.contains(legende))
            return l;
    return {};
}

// Whether `valeur` stands as a word of its own in the line.
inline bool contientMot(const QString &ligne, const QString &valeur)
{
    const QRegularExpression re(QStringLiteral("(^|\\s)%1(\\s|$)").arg(QRegularExpression::escape(valeur)));
    return re.match(ligne).hasMatch();
}

// Each row of the printed sheet carries its value on the same line as its caption.
// Returns the first mismatch, or an empty string.
inline QString verifierLignes(const QString &texte, const QStringList &entrees, const QStringList &resultats)
{
    const QStringList valeurs = entrees + resultats;
    for (int i = 0; i < Legendes.size(); ++i) {
        const QString ligne = ligneDe(texte, Legendes[i]);
        if (!contientMot(ligne, valeurs[i]))
            return QStringLiteral("« %1 » attendu sur la ligne « %2 »").arg(valeurs[i], ligne.simplified());
    }
    return {};
}

inline bool noir(QRgb c)
{
    return qRed(c) < 0x20 && qGreen(c) < 0x20 && qBlue(c) < 0x20;
}
inline bool blanc(QRgb c)
{
    return qRed(c) > 0xF0 && qGreen(c) > 0xF0 && qBlue(c) > 0xF0;
}

// The smallest rectangle that holds every pixel for which `garder` is true.
inline QRect cadre(const QImage &image, const std::function<bool(QRgb)> &garder)
{
    QRect r;
    for (int y = 0; y < image.height(); ++y) {
        const auto *ligne = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x)
            if (garder(ligne[x]))
                r |= QRect(x, y, 1, 1);
    }
    return r;
}

// The longest run of black pixels on one row: the rule under the inputs of the sheet.
// Returns its row, first column and length.
struct Regle
{
    int y = -1, x = -1, longueur = 0;
};
inline Regle regle(const QImage &image)
{
    Regle meilleure;
    for (int y = 0; y < image.height(); ++y) {
        const auto *ligne = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        for (int x = 0, debut = 0; x <= image.width(); ++x) {
            if (x < image.width() && noir(ligne[x]))
                continue;
            if (x - debut > meilleure.longueur)
                meilleure = {y, debut, x - debut};
            debut = x + 1;
        }
    }
    return meilleure;
}

// The page's 96 dpi pixel of a window's client point: one pixel each, from the margins of 10 mm.
inline QRect surLaPage(const QRect &dansLaFenetre)
{
    const int marge = qRound(10 / 25.4 * 96);
    return dansLaFenetre.translated(marge, marge);
}

// The rule under the five inputs of the sheet, from 480 to 5760 twips, 2160 twips down it,
// found on a page rendered at `dpi` whose printable area starts at `marges` (inches).
// Returns what is wrong, or an empty string.
inline QString regleMalPlacee(const QImage &page, int dpi, const QMarginsF &marges)
{
    const Regle r = regle(page);
    if (qAbs(r.x - (marges.left() + 480 / 1440.0) * dpi) <= 2 && qAbs(r.y - (marges.top() + 2160 / 1440.0) * dpi) <= 2
        && qAbs(r.longueur - 5280 / 1440.0 * dpi) <= 2)
        return {};
    return QStringLiteral("règle en %1,%2, longue de %3 pixels").arg(r.x).arg(r.y).arg(r.longueur);
}

// Where a window's print button stood, the page is one colour: the button was not printed.
// Returns what is wrong, or an empty string.
inline QString boutonImprime(const QImage &page, const QRect &bouton)
{
    const QRect zone = surLaPage(bouton);
    const QImage la = page.copy(zone);
    const QRgb fond = la.pixel(0, 0);
    const QRect autre = cadre(la, [fond](QRgb c) { return c != fond; });
    if (autre.isNull())
        return {};
    return QStringLiteral("le bouton est imprimé : %1,%2 %3×%4 dans %5,%6 %7×%8")
        .arg(autre.x())
        .arg(autre.y())
        .arg(autre.width())
        .arg(autre.height())
        .arg(zone.x())
        .arg(zone.y())
        .arg(zone.width())
        .arg(zone.height());
}

// Print from the main window after a calculation, where no page comes out: the question, then
// a second box that says why. Checks those two boxes and that both windows stayed as they
// were; the second box is r.messages[1].
inline void imprimerSansPage(Repondeur &r)
{
    Torvel t;
    t.demarrer();
    bouton(t, QStringLiteral("Command1(1)"))->click();
    const QStringList avant = etat(t);
    bouton(t, QStringLiteral("Command7"))->click();
    QCOMPARE(r.titres(), (QStringList{QStringLiteral("Impression"), QStringLiteral("Impression")}));
    QVERIFY(!r.messages[1].icone);
    QCOMPARE(etat(t), avant);
    QVERIFY(t.isVisible());
}

// After imprimerSansPage, where its second box offered to save the page as a PDF file instead:
// that box asked Yes or No (Yes first), a Yes opened the save dialog on a file named after
// the document in the documents folder, and `ecrit` (a path, or empty where none was chosen)
// holds the sheet of the start-up values.
inline void verifierOffreDePdf(const Repondeur &r, const QString &ecrit)
{
    const Message &m = r.messages[1];
    QVERIFY2(m.texte.endsWith(QStringLiteral("Voulez-vous l'enregistrer dans un fichier PDF ?")), qPrintable(m.texte));
    QCOMPARE(m.boutons, QMessageBox::Yes | QMessageBox::No);
    QCOMPARE(m.parDefaut, QMessageBox::Yes);
    const bool oui = r.dialoguesFichier > 0;
    QCOMPARE(r.dialoguesFichier, oui ? 1 : 0);
    if (oui) {
        // The documents folder, or the home folder where there is none.
        const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
        const QString dossier = QFileInfo(documents).isDir() ? documents : QDir::homePath();
        QCOMPARE(r.fichiersProposes[0], QDir(dossier).filePath(NomDuDocument + QStringLiteral(".pdf")));
    }
    QVERIFY(oui || ecrit.isEmpty());
    if (!ecrit.isEmpty()) {
        QCOMPARE(pages(ecrit), 1);
        QCOMPARE(infoPdf(ecrit, QStringLiteral("Title")), NomDuDocument);
        const QString ecart = verifierLignes(textePdf(ecrit), {"1255", "8", "50", "2", "8"}, DepartAffiche);
        QVERIFY2(ecart.isEmpty(), qPrintable(ecart));
    }
}

// A small window with a print button, as the picture windows have: a white client area of
// 300 × 200 pixels with a black rectangle, and the button "Command1" in its top right corner.
class FenetreDeTest : public QDialog
{
public:
    static constexpr QRect Contenu{40, 60, 120, 80};
    static constexpr QRect Bouton{250, 8, 40, 30};
    // Its title, the name of the job that prints it.
    inline static const QString Titre = QStringLiteral("Fenêtre d'essai");

    FenetreDeTest()
    {
        setWindowTitle(Titre);
        setFixedSize(300, 200);
        QPalette p = palette();
        p.setColor(QPalette::Window, Qt::white);
        setPalette(p);
        setAutoFillBackground(true);
        auto *dessin = new QWidget(this);
        dessin->setObjectName(QStringLiteral("Picture1"));
        dessin->setGeometry(Contenu);
        QPalette n = dessin->palette();
        n.setColor(QPalette::Window, Qt::black);
        dessin->setPalette(n);
        dessin->setAutoFillBackground(true);
        auto *b = new QPushButton(QStringLiteral("P"), this);
        b->setObjectName(QStringLiteral("Command1"));
        b->setGeometry(Bouton);
    }
    QPushButton *command1() const { return findChild<QPushButton *>(QStringLiteral("Command1")); }
};

// A print service that takes every connection and never answers: a listener on 127.0.0.1,
// on a port of its own, closed with the object.
class ServiceMuet
{
public:
    ServiceMuet()
    {
        m_ecoute = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t taille = sizeof a;
        if (m_ecoute < 0 || ::bind(m_ecoute, reinterpret_cast<sockaddr *>(&a), sizeof a) != 0
            || ::listen(m_ecoute, 16) != 0 || ::getsockname(m_ecoute, reinterpret_cast<sockaddr *>(&a), &taille) != 0)
            return;
        m_port = ntohs(a.sin_port);
        m_avis = std::make_unique<QSocketNotifier>(m_ecoute, QSocketNotifier::Read);
        QObject::connect(m_avis.get(), &QSocketNotifier::activated, [this] {
            const int c = ::accept4(m_ecoute, nullptr, nullptr, SOCK_CLOEXEC);
            if (c >= 0)
                m_connexions << c;
        });
    }
    ~ServiceMuet() { fermer(); }
    void fermer()
    {
        m_avis.reset();
        for (int c : std::as_const(m_connexions))
            ::close(c);
        m_connexions.clear();
        if (m_ecoute >= 0)
            ::close(m_ecoute);
        m_ecoute = -1;
    }
    bool pret() const { return m_port > 0; }
    // What CUPS_SERVER names it by.
    QByteArray adresse() const { return "127.0.0.1:" + QByteArray::number(m_port); }
    int connexions() const { return int(m_connexions.size()); }

private:
    int m_ecoute = -1;
    int m_port = 0;
    std::unique_ptr<QSocketNotifier> m_avis;
    QList<int> m_connexions;
};

// An environment variable set for the life of the object, then as it was.
class Variable
{
public:
    Variable(const char *nom, const QByteArray &valeur)
        : m_nom(nom),
          m_avant(qgetenv(nom)),
          m_defini(qEnvironmentVariableIsSet(nom))
    {
        qputenv(nom, valeur);
    }
    ~Variable()
    {
        if (m_defini)
            qputenv(m_nom, m_avant);
        else
            qunsetenv(m_nom);
    }

private:
    const char *m_nom;
    QByteArray m_avant;
    bool m_defini;
};

// CUPS_SERVER set for the life of the object, then as it was.
class ServeurCups
{
public:
    explicit ServeurCups(const QByteArray &serveur)
        : m_avant(qgetenv("CUPS_SERVER")),
          m_defini(qEnvironmentVariableIsSet("CUPS_SERVER"))
    {
        qputenv("CUPS_SERVER", serveur);
    }
    ~ServeurCups()
    {
        if (m_defini)
            qputenv("CUPS_SERVER", m_avant);
        else
            qunsetenv("CUPS_SERVER");
    }

private:
    QByteArray m_avant;
    bool m_defini;
};

// What the window does while a print waits on a silent service: timer ticks, paints of `w`
// (asked for at each tick), and what was seen at its one-second mark.
class Veille : public QObject
{
public:
    explicit Veille(QWidget *w) : m_w(w)
    {
        w->installEventFilter(this);
        QObject::connect(&m_tic, &QTimer::timeout, this, [this] {
            ++tics;
            m_w->update();
        });
    }
    void commencer()
    {
        m_chrono.start();
        m_tic.start(50);
        QTimer::singleShot(1000, this, [this] {
            ticsAUneSeconde = tics;
            peinturesAUneSeconde = peintures;
            const QCursor *c = QApplication::overrideCursor();
            curseurOccupe = c && c->shape() == Qt::BusyCursor;
            if (aUneSeconde)
                aUneSeconde();
        });
    }
    qint64 ecoule() const { return m_chrono.elapsed(); }

    int tics = 0, peintures = 0;
    int ticsAUneSeconde = -1, peinturesAUneSeconde = -1;
    bool curseurOccupe = false;
    std::function<void()> aUneSeconde;

protected:
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (o == m_w && e->type() == QEvent::Paint)
            ++peintures;
        return false;
    }

private:
    QWidget *m_w;
    QTimer m_tic;
    QElapsedTimer m_chrono;
};

} // namespace outils
