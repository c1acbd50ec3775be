// SPDX-FileCopyrightText: 2026 N0CALL <n0call@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// Printing on a real driverless printer, and saving into folders that fail. Runs inside
// tests/print/isole.sh (a loopback and small tmpfs folders of its own) around tests/cups.sh
// with HELIX_CUPS_IPP=1: ippeveprinter, keeping what it receives in $HELIX_IPP_RECUS, behind
// the default queue "IPP". tests/print/mandataire.py stands between the program and the
// server, over TCP or a local socket, and holds back, trickles, cuts or replaces its answers.

#include "outils.h"

#include "print/impression.h"
#include "ui/windows/imprimerfenetre.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

using namespace outils;

namespace {

const QString File = QStringLiteral("IPP");
const QString Offre = QStringLiteral("\n\nVoulez-vous l'enregistrer dans un fichier PDF ?");
const QString NePeutPas = QStringLiteral("Le service d'impression ne répond pas : la page ne peut pas être imprimée.");
const QString PeutSortir
    = QStringLiteral("Le service d'impression ne répond plus. La page a été envoyée à l'imprimante "
                     "« IPP », mais l'impression n'a pas pu être menée à son terme : la page "
                     "peut encore sortir.");

// The documents that the printer received.
QStringList recus()
{
    return QDir(qEnvironmentVariable("HELIX_IPP_RECUS")).entryList(QDir::Files, QDir::Name);
}

QStringList contenu(const QString &dossier)
{
    return QDir(dossier).entryList(QDir::Files | QDir::Hidden, QDir::Name);
}

// The printer's queue is printing a job.
bool imprimeEncore()
{
    return lancer(QStringLiteral("sh"), {QStringLiteral("-c"), QStringLiteral("LC_ALL=C lpstat -p IPP")})
        .contains(QStringLiteral("now printing"));
}

// How many jobs the server holds, not completed.
int travaux()
{
    return int(lancer(QStringLiteral("lpstat"), {QStringLiteral("-o")}).split(u'\n', Qt::SkipEmptyParts).size());
}

// How many of those jobs hold a document, the size that lpstat tells not 0, asked with
// `serveur` (CUPS_SERVER=...).
int documentsEnFile(const QString &serveur)
{
    const QRegularExpression re(QStringLiteral("^\\S+\\s+\\S+\\s+([0-9]+)\\s"), QRegularExpression::MultilineOption);
    int n = 0;
    for (auto it
         = re.globalMatch(lancer(QStringLiteral("env"), {serveur, QStringLiteral("lpstat"), QStringLiteral("-o")}));
         it.hasNext();)
        n += it.next().captured(1).toInt() > 0;
    return n;
}

// The proxy, started for one case and ended with it: on a port of 127.0.0.1 and on the local
// socket `chemin`.
class Mandataire
{
public:
    Mandataire(const QString &chemin, const QStringList &regles) : m_chemin(chemin)
    {
        m_p.setProcessChannelMode(QProcess::SeparateChannels);
        m_p.start(qEnvironmentVariable("HELIX_PYTHON3"),
                  QStringList{qEnvironmentVariable("HELIX_MANDATAIRE"), qEnvironmentVariable("CUPS_SERVER"), chemin}
                      + regles);
        if (m_p.waitForStarted(10000) && m_p.waitForReadyRead(10000))
            m_port = m_p.readLine().trimmed().toInt();
    }
    ~Mandataire()
    {
        m_p.kill();
        m_p.waitForFinished(10000);
        QFile::remove(m_chemin);
    }
    QByteArray adresse() const { return "127.0.0.1:" + QByteArray::number(m_port); }
    QByteArray chemin() const { return QFile::encodeName(m_chemin); }
    bool pret() const { return m_port > 0; }
    // The IPP operations that went through it.
    QString operations() { return QString::fromLatin1(m_p.readAllStandardError()).simplified(); }

private:
    QProcess m_p;
    QString m_chemin;
    int m_port = 0;
};

// The boxes of a print: the question, then `message` where it is not empty.
void verifierMessage(const Repondeur &r, const QString &message)
{
    QStringList attendus{QStringLiteral("Impression")};
    if (!message.isEmpty())
        attendus << QStringLiteral("Impression");
    QCOMPARE(r.titres(), attendus);
    if (!message.isEmpty())
        QCOMPARE(r.messages[1].texte, message);
}

// A name server of the test's own in place of the namespace's, for the life of the object:
// tests/print/resolveur.py, which answers the first lookup, or with `aucune` none.
class Resolveur
{
public:
    Resolveur(const QString &dossier, bool aucune)
    {
        // Only ever over the resolver of tests/print/isole.sh's namespace.
        if (qgetenv("HELIX_ISOLE") != "1")
            return;
        QFile conf(QDir(dossier).filePath(QStringLiteral("resolv.conf")));
        if (!conf.open(QIODevice::WriteOnly) || conf.write("nameserver 127.0.0.1\n") <= 0)
            return;
        conf.close();
        m_p.start(qEnvironmentVariable("HELIX_PYTHON3"),
                  {qEnvironmentVariable("HELIX_RESOLVEUR"), aucune ? QStringLiteral("--aucune") : QString()});
        if (!m_p.waitForStarted(10000) || !m_p.waitForReadyRead(10000) || !m_p.readLine().startsWith("prêt"))
            return;
        m_monte = commande(QStringLiteral("mount"), {QStringLiteral("--bind"), conf.fileName(), Conf}) == 0;
    }
    ~Resolveur()
    {
        if (m_monte)
            commande(QStringLiteral("umount"), {Conf});
        m_p.kill();
        m_p.waitForFinished(10000);
    }
    bool pret() const { return m_monte; }

private:
    inline static const QString Conf = QStringLiteral("/etc/resolv.conf");
    QProcess m_p;
    bool m_monte = false;
};

} // namespace

class TestIpp : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void pannes_data();
    void pannes();
    void nomTenu_data();
    void nomTenu();
    void enregistrement_data();
    void enregistrement();

private:
    void retablirLaFile();
    QTemporaryDir m_dossier;
};

void TestIpp::initTestCase()
{
    if (qgetenv("HELIX_CUPS") != "1" || qEnvironmentVariableIsEmpty("HELIX_IPP_RECUS"))
        QSKIP("needs tests/cups.sh with HELIX_CUPS_IPP=1 (ippeveprinter behind a private CUPS server)");
    if (qEnvironmentVariableIsEmpty("HELIX_PETIT"))
        QSKIP("needs the tmpfs folders of tests/print/isole.sh");
    forme::installerPolices();
    forme::installerTraductions();
    QVERIFY(m_dossier.isValid());
}

void TestIpp::retablirLaFile()
{
    commande(QStringLiteral("lpadmin"), {QStringLiteral("-d"), File});
    commande(QStringLiteral("lpadmin"),
             {QStringLiteral("-p"), File, QStringLiteral("-o"), QStringLiteral("job-quota-period=0"),
              QStringLiteral("-o"), QStringLiteral("job-k-limit=0")});
    commande(QStringLiteral("cupsaccept"), {File});
    commande(QStringLiteral("cupsenable"), {File});
}

void TestIpp::init()
{
    retablirLaFile();
    QVERIFY(attendre([] { return !travauxEnCours(); }));
}

void TestIpp::cleanup()
{
    // A job left without its document (its creation's answer held back) would wait for ever.
    commande(QStringLiteral("cancel"), {QStringLiteral("-a"), File});
    retablirLaFile();
}

void TestIpp::pannes_data()
{
    QTest::addColumn<QStringList>("regles"); // the proxy's faults
    QTest::addColumn<bool>("local"); // the program reaches the proxy over a local socket; else TCP
    QTest::addColumn<QList<QStringList>>("reglages"); // commands run first
    QTest::addColumn<bool>("pause"); // the queue keeps its jobs during the print
    QTest::addColumn<QList<QStringList>>("enFile"); // commands run once the queue keeps its jobs
    QTest::addColumn<QStringList>("pendant"); // a command run once the print's job holds its document
    QTest::addColumn<int>("fermeture"); // the window closed so many ms after OK; -1: not closed
    QTest::addColumn<QString>("message"); // the box after the question; empty: none
    QTest::addColumn<int>("documents"); // how many documents the printer gets
    QTest::addColumn<int>("restants"); // jobs the server holds after the print, nothing printing
    QTest::addColumn<int>("avantMs"); // the print ends within this, from OK

    const QString refus = QStringLiteral("L'impression sur l'imprimante « IPP » a échoué : %1.\n"
                                         "La page n'a pas été imprimée.");
    const QString erreur = QStringLiteral("%1 : la page ne peut pas être imprimée.") + Offre;
    const int limite = int(std::chrono::milliseconds(impression::Limite).count());
    const QList<QStringList> rien;
    // A case over TCP, and with `deux` over the local socket too.
    const auto cas = [](const char *nom, bool deux, const QStringList &regles, const QList<QStringList> &reglages,
                        bool pause, int fermeture, const QString &message, int documents, int restants, int avantMs,
                        const QList<QStringList> &enFile = {}, const QStringList &pendant = {}) {
        for (const bool local : {false, true})
            if (!local || deux)
                QTest::addRow("%s%s", nom, local ? ", socket local" : "")
                    << regles << local << reglages << pause << enFile << pendant << fermeture << message << documents
                    << restants << avantMs;
    };
    cas("sans panne", true, {"passe"}, rien, false, -1, QString(), 1, 0, 10000);
    // The answer to the default printer's lookup never comes.
    cas("recherche muette", false, {"tenir:0x4001"}, rien, false, -1, NePeutPas + Offre, 0, 0, 10000);
    // The lookup answered with an error: not "no default printer", but the service's error.
    cas("recherche : occupé", false, {"repondre:0x4001:0x0507"}, rien, false, -1,
        erreur.arg("Le service d'impression est occupé, réessayez plus tard"), 0, 0, 10000);
    cas("recherche : interdit", false, {"repondre:0x4001:0x0401"}, rien, false, -1,
        erreur.arg("Le service d'impression ne vous autorise pas à imprimer"), 0, 0, 10000);
    cas("recherche : erreur interne", false, {"repondre:0x4001:0x0500"}, rien, false, -1,
        erreur.arg("Le service d'impression a répondu par une erreur"), 0, 0, 10000);
    // The job is made but its number never told: it is found by its name and user, and
    // cancelled, as it holds no document.
    cas("création muette", true, {"tenir:0x0005"}, rien, false, -1, NePeutPas + Offre, 0, 0, 10000);
    // ... where an earlier print of the same window waits in the paused queue with its page:
    // only the job without a document goes.
    cas("création muette, la même page en file", false, {"tenir:0x0005"}, rien, true, -1, NePeutPas + Offre, 1, 1,
        10000, {{"lp", "-d", File, "-t", FenetreDeTest::Titre, "/etc/hostname"}});
    // The connection closes as the job's creation is answered: nothing was refused.
    cas("connexion fermée à la création", true, {"fermer:0x0005"}, rien, false, -1, NePeutPas + Offre, 0, 0, 10000);
    // The document sent whole, but the server got only its start, and the connection closes:
    // the job, asked after, holds no document and is cancelled.
    cas("document coupé avant le serveur", true, {"couper:0x0006"}, rien, false, -1, NePeutPas + Offre, 0, 0, 10000);
    // The server took the document, its answer lost with the connection: asked after, the job
    // has printed or is printing.
    cas("réponse au document perdue", true, {"fermer:0x0006"}, rien, false, -1, QString(), 1, 0, 10000);
    // The document's answer never comes; asked after, the job has printed or is printing.
    cas("réponse tenue après le document", true, {"tenir:0x0006"}, rien, false, -1, QString(), 1, 0, 10000);
    // The same with the queue paused: the job holds its document and waits; it is left, and
    // the message says that the page may come out, as it does once the queue is resumed.
    cas("réponse tenue après le document, file en pause", true, {"tenir:0x0006"}, rien, true, -1, PeutSortir + Offre, 1,
        1, 10000);
    // ... and the job cancelled meanwhile, before it printed: asked after, it will not print.
    cas("réponse tenue, travail annulé avant de sortir", false, {"tenir:0x0006"}, rien, true, -1, NePeutPas + Offre, 0,
        0, 10000, {}, {"cancel", "-a", File});
    // The document's answer comes a byte a second: the limit falls first, the job has printed
    // already, and the question after it trickles too.
    cas("réponse au compte-gouttes après le document", true, {"filet:0x0006:1"}, rien, false, -1, PeutSortir + Offre, 1,
        0, limite);
    // The document's answer comes slowly, over more than the silence allowed to a request,
    // and the question that would follow a lost answer is never answered: the silence counts
    // from the last byte, so the answer is waited for.
    cas("réponse lente", true, {"filet:0x0006:40", "tenir:0x0009"}, rien, false, -1, QString(), 1, 0, 15000);
    // ... and the question after it never answered: still within the limit.
    cas("compte-gouttes, puis la question tenue", false, {"filet:0x0006:1", "tenir:0x0009"}, rien, false, -1,
        PeutSortir + Offre, 1, 0, limite);
    // Every answer at 100 bytes a second: the limit falls during the lookup.
    cas("toutes les réponses au compte-gouttes", false, {"filet:0:100"}, rien, false, -1, NePeutPas + Offre, 0, 0,
        limite);
    // The picture window closed 1.5 s after OK, the document's answer held back: the job,
    // kept by the paused queue, is cancelled; nothing to tell.
    cas("fenêtre fermée pendant l'envoi", false, {"tenir:0x0006"}, rien, true, 1500, QString(), 0, 0, 2500);
    // The same, the cancel's answer held back too: the program cannot know, and says that the
    // page may still come out; the server did cancel the job.
    cas("fenêtre fermée, annulation tenue", false, {"tenir:0x0006", "tenir:0x0008"}, rien, true, 1500,
        QStringLiteral("L'impression a été abandonnée à la fermeture de la fenêtre. La page a été envoyée à "
                       "l'imprimante « IPP », mais l'impression n'a pas pu être menée à son terme : la page peut "
                       "encore sortir."),
        0, 0, 2500);
    cas("HTTP 404", false, {"http404"}, rien, false, -1, erreur.arg("Le service d'impression a répondu par une erreur"),
        0, 0, 10000);
    cas("HTTP 400 à la création", false, {"repondre:0x0005:http400"}, rien, false, -1,
        erreur.arg("Le service d'impression a répondu par une erreur"), 0, 0, 10000);
    cas("HTTP 400 au document", false, {"repondre:0x0006:http400"}, rien, false, -1,
        erreur.arg("Le service d'impression a répondu par une erreur"), 0, 0, 10000);
    // The job's creation, or its document, refused: told as the refusal it is. The server
    // never sees a refused document: the job made for it is cancelled.
    const QString introuvable = refus.arg("l'imprimante est introuvable sur le serveur d'impression") + Offre;
    const QString interdit = refus.arg("vous n'êtes pas autorisé à imprimer sur cette imprimante") + Offre;
    cas("création refusée : introuvable", false, {"repondre:0x0005:0x0406"}, rien, false, -1, introuvable, 0, 0, 10000);
    cas("création refusée : interdite", false, {"repondre:0x0005:0x0401"}, rien, false, -1, interdit, 0, 0, 10000);
    cas("document refusé : introuvable", false, {"repondre:0x0006:0x0406"}, rien, false, -1, introuvable, 0, 0, 10000);
    cas("document refusé : interdit", false, {"repondre:0x0006:0x0401"}, rien, false, -1, interdit, 0, 0, 10000);
    // A success with some attributes substituted is a success: the page is printed.
    cas("création : attributs substitués", false, {"repondre:0x0005:0x0001"}, rien, false, -1, QString(), 1, 0, 10000);
    cas("document : attributs substitués", false, {"repondre:0x0006:0x0001"}, rien, false, -1, QString(), 1, 0, 10000);
    cas("file fermée", false, {"passe"}, {{"cupsreject", File}}, false, -1,
        refus.arg("l'imprimante refuse les travaux d'impression") + Offre, 0, 0, 10000);
    // One kilobyte a week, spent by a first job, or by the jobs of the cases before.
    cas("quota atteint", false, {"passe"},
        {{"lpadmin", "-p", File, "-o", "job-quota-period=604800", "-o", "job-k-limit=1"},
         {"sh", "-c", "lp -d IPP /etc/hostname >/dev/null 2>&1; true"}},
        false, -1, refus.arg("votre quota d'impression est atteint") + Offre, 0, 0, 10000);
}

// Each fault: the message the user gets, exactly, and within the limit; the jobs that the
// server still holds once nothing prints (none but one that the message says may still come
// out); how many documents reach the printer once every job has ended (0 whenever the message
// says that none will); and no job left on the server at the end.
void TestIpp::pannes()
{
    QFETCH(QStringList, regles);
    QFETCH(bool, local);
    QFETCH(QList<QStringList>, reglages);
    QFETCH(bool, pause);
    QFETCH(QList<QStringList>, enFile);
    QFETCH(QStringList, pendant);
    QFETCH(int, fermeture);
    QFETCH(QString, message);
    QFETCH(int, documents);
    QFETCH(int, restants);
    QFETCH(int, avantMs);
    for (const QStringList &c : reglages)
        QCOMPARE(commande(c[0], c.mid(1)), 0);
    QVERIFY(attendre([] { return !travauxEnCours(); }));
    if (pause)
        QCOMPARE(commande(QStringLiteral("cupsdisable"), {File}), 0);
    for (const QStringList &c : enFile)
        QCOMPARE(commande(c[0], c.mid(1)), 0);
    const int avantLImpression = travaux();
    const QStringList avant = recus();
    const QStringList tempAvant = contenu(qEnvironmentVariable("HELIX_TEMP"));

    Mandataire mandataire(m_dossier.filePath(QStringLiteral("mandataire.sock")), regles);
    QVERIFY(mandataire.pret());
    FenetreDeTest f;
    f.show();
    Repondeur r({{QMessageBox::Ok}, {QMessageBox::No}});
    QTimer guetteur;
    guetteur.setInterval(50);
    bool fait = false;
    // Asked of the server itself, not through the proxy that the program talks to; given to the
    // commands alone, as the program's workers read CUPS_SERVER meanwhile.
    const QString direct = QStringLiteral("CUPS_SERVER=") + qEnvironmentVariable("CUPS_SERVER");
    QObject::connect(&guetteur, &QTimer::timeout, [&] {
        if (documentsEnFile(direct) > avantLImpression) {
            guetteur.stop();
            fait = commande(QStringLiteral("env"), QStringList{direct} + pendant) == 0;
        }
    });
    QElapsedTimer chrono;
    qint64 reponse = -1, fermee = -1;
    r.aLOuverture = [&](QMessageBox *box) {
        if (box->text() != Question) {
            reponse = chrono.elapsed();
            return;
        }
        chrono.start();
        if (!pendant.isEmpty())
            guetteur.start();
        if (fermeture >= 0)
            QTimer::singleShot(fermeture, &f, [&] {
                fermee = chrono.elapsed();
                f.close();
            });
    };
    {
        // The temporary folder nearly full, as the program sees it: nothing is written there.
        const Variable temp("TMPDIR", qgetenv("HELIX_TEMP"));
        const Variable serveur("CUPS_SERVER", local ? mandataire.chemin() : mandataire.adresse());
        ImprimerFenetre(&f);
    }
    const qint64 fin = chrono.elapsed();
    // Told before any check, so that a failure shows what the program asked.
    const QString operations = mandataire.operations();
    qInfo("%s: operations: %s", QTest::currentDataTag(), qPrintable(operations));

    verifierMessage(r, message);
    if (QTest::currentTestFailed())
        return;
    QVERIFY2((message.isEmpty() ? fin : reponse) < avantMs,
             qPrintable(QString::number(message.isEmpty() ? fin : reponse)));
    if (fermeture >= 0) {
        // No worker outlives its window by more than a second.
        QVERIFY(fermee >= fermeture);
        QVERIFY2(fin - fermee < 1000, qPrintable(QStringLiteral("%1 ms after the window closed").arg(fin - fermee)));
    }
    QVERIFY(!QApplication::overrideCursor());
    QCOMPARE(contenu(qEnvironmentVariable("HELIX_TEMP")), tempAvant);
    QCOMPARE(fait, !pendant.isEmpty());

    // What the server holds once nothing prints. The printer may be idle again while the job
    // that it printed still ends on the server: such a job is given a while to go.
    QVERIFY(attendre([] { return !imprimeEncore(); }));
    attendre([&] { return travaux() <= restants; }, 10000);
    const int tenus = travaux();
    // Every job left to run runs: a job the program did not cancel would print now.
    commande(QStringLiteral("cupsenable"), {File});
    QVERIFY(attendre([] { return !imprimeEncore(); }));
    attendre([] { return travaux() == 0; }, 10000);
    const int laisses = travaux();
    QStringList nouveaux = recus();
    for (const QString &a : avant)
        nouveaux.removeOne(a);
    qInfo("%s: message at %lld ms, print ended at %lld ms; %lld page(s) printed; %d job(s) held after the print, "
          "%d at the end",
          QTest::currentDataTag(), reponse, fin, qsizetype(nouveaux.size()), tenus, laisses);
    QCOMPARE(tenus, restants);
    QCOMPARE(laisses, 0);
    QCOMPARE(nouveaux.size(), documents);
    if (documents == 1)
        QCOMPARE(pages(QDir(qEnvironmentVariable("HELIX_IPP_RECUS")).filePath(nouveaux[0])), 1);
}

void TestIpp::nomTenu_data()
{
    QTest::addColumn<bool>("trouvee"); // the printer is found before the lookups go unanswered
    QTest::addColumn<QString>("message"); // the box once the window is closed; empty: none
    QTest::newRow("à l'envoi") << true
                               << QStringLiteral("L'impression a été abandonnée à la fermeture de la fenêtre. La page "
                                                 "a été envoyée à l'imprimante « IPP », mais l'impression n'a pas pu "
                                                 "être menée à son terme : la page peut encore sortir.");
    QTest::newRow("dès la recherche") << false << QString();
}

// The service named by a host name whose lookup is never answered, which holds libcups past
// the cancel: the window closed, the print is given up a second later all the same, and the
// page is said to be possibly on its way only where the printer had been found.
void TestIpp::nomTenu()
{
    QFETCH(bool, trouvee);
    QFETCH(QString, message);
    Mandataire mandataire(m_dossier.filePath(QStringLiteral("mandataire.sock")), {QStringLiteral("passe")});
    QVERIFY(mandataire.pret());
    const Resolveur resolveur(m_dossier.path(), !trouvee);
    QVERIFY(resolveur.pret());
    FenetreDeTest f;
    f.show();
    Repondeur r({{QMessageBox::Ok}, {QMessageBox::Ok}});
    QElapsedTimer chrono;
    r.aLOuverture = [&](QMessageBox *box) {
        if (box->text() == Question)
            QTimer::singleShot(1500, &f, [&] {
                chrono.start();
                f.close();
            });
    };
    {
        const Variable serveur("CUPS_SERVER", "imprimerie.test:" + mandataire.adresse().split(':').last());
        ImprimerFenetre(&f);
    }
    const qint64 apres = chrono.elapsed();
    verifierMessage(r, message);
    if (QTest::currentTestFailed())
        return;
    // Given up a second after the window closed; the lookup alone would hold it ten.
    QVERIFY2(apres >= 1000 && apres < 5000, qPrintable(QString::number(apres)));
    const QString operations = mandataire.operations();
    QVERIFY2(trouvee == operations.contains(QStringLiteral("0x4001")), qPrintable(operations));
    QVERIFY2(!operations.contains(QStringLiteral("0x0005")), qPrintable(operations));
    QCOMPARE(travaux(), 0);
}

void TestIpp::enregistrement_data()
{
    QTest::addColumn<QString>("dossier"); // where the file is saved
    QTest::addColumn<QString>("choisi"); // the name typed in the dialog
    QTest::addColumn<bool>("ancien"); // an earlier page.pdf stands there
    QTest::addColumn<bool>("feuille"); // the result sheet (some 14 KiB); else the gain chart (some 85 KiB)
    QTest::addColumn<QString>("cause"); // what the failure says; empty: saved
    const QString place = QStringLiteral("il n'y a plus assez de place sur le disque");
    QTest::newRow("tmpfs de 20 Kio") << qEnvironmentVariable("HELIX_PETIT") << "page.pdf" << true << false << place;
    QTest::newRow("tmpfs plein") << qEnvironmentVariable("HELIX_PLEIN") << "page.pdf" << false << false << place;
    // The sheet fits in the file's write buffer: the disk fills only as the file is flushed.
    QTest::newRow("feuille, 8 Kio libres, page.pdf remplacé")
        << qEnvironmentVariable("HELIX_SERRE") << "page.pdf" << true << true << place;
    QTest::newRow("feuille, 12 Kio libres, nouveau fichier")
        << qEnvironmentVariable("HELIX_SERRE") << "page.pdf" << false << true << place;
    QTest::newRow("dossier en lecture seule") << qEnvironmentVariable("HELIX_LECTURE") << "page.pdf" << false << false
                                              << "vous n'avez pas le droit d'écrire dans ce dossier";
    QTest::newRow("dossier absent") << m_dossier.filePath("absent") << "page.pdf" << false << false
                                    << "le dossier n'existe pas";
    // The dialog adds ".pdf" before it checks, so that it asks before replacing page.pdf.
    QTest::newRow("page.pdf existant choisi comme page")
        << m_dossier.filePath("existant") << "page" << true << false << QString();
    QTest::newRow("feuille enregistrée") << m_dossier.filePath("feuille") << "page.pdf" << false << true << QString();
}

// "Save as PDF" after "no print service": a failed save says why, leaves the folder as it was
// (an earlier file intact, nothing cut short) and offers the dialog again.
void TestIpp::enregistrement()
{
    QFETCH(QString, dossier);
    QFETCH(QString, choisi);
    QFETCH(bool, ancien);
    QFETCH(bool, feuille);
    QFETCH(QString, cause);
    const QString page = QDir(dossier).filePath(QStringLiteral("page.pdf"));
    const QByteArray ancienneFeuille = "%PDF-1.4 une page plus ancienne\n";
    if (ancien || cause.isEmpty())
        QVERIFY(QDir().mkpath(dossier));
    if (ancien) {
        QFile f(page);
        QVERIFY(f.open(QIODevice::WriteOnly) && f.write(ancienneFeuille) == ancienneFeuille.size());
    }
    const auto menage = qScopeGuard([&] { QFile::remove(page); });
    const QStringList avant = contenu(dossier);

    const Variable serveur("CUPS_SERVER", "/nonexistent/cups.sock");
    // The question, the offer (Yes), the question before replacing page.pdf (Yes), then the
    // failure (OK); the second dialog, offered after a failure, is cancelled.
    Repondeur r({{QMessageBox::Ok}, {QMessageBox::Yes}, {QMessageBox::Yes}, {QMessageBox::Ok}});
    r.fichiers = {QDir(dossier).filePath(choisi), QString()};
    if (feuille) {
        Torvel t;
        t.demarrer();
        bouton(t, QStringLiteral("Command1(1)"))->click();
        bouton(t, QStringLiteral("Command7"))->click();
    } else {
        Illustration w(Illustration::Sorte::InfoGain, nullptr);
        w.show();
        w.Command1_Click();
    }
    QStringList textes;
    for (const Message &m : std::as_const(r.messages))
        textes << m.texte;
    QVERIFY2(r.messages.size() == 2 + int(ancien) + int(!cause.isEmpty()), qPrintable(textes.join(" | ")));
    if (ancien)
        QVERIFY2(r.messages[2].texte.contains(QStringLiteral("page.pdf"))
                     && r.messages[2].boutons.testFlag(QMessageBox::Yes),
                 qPrintable(r.messages[2].texte));
    if (cause.isEmpty()) {
        QCOMPARE(r.dialoguesFichier, 1);
        QCOMPARE(contenu(dossier), QStringList{QStringLiteral("page.pdf")});
        qInfo("page.pdf: %lld bytes", QFileInfo(page).size());
        QCOMPARE(pages(page), 1);
        if (feuille)
            QCOMPARE(infoPdf(page, QStringLiteral("Title")), NomDuDocument);
        return;
    }
    // The dialog names the folder its own way (/tmp may stand for another path).
    const QString texte = r.messages.last().texte;
    QVERIFY2(texte.startsWith(QStringLiteral("La page n'a pas pu être enregistrée dans le fichier « /"))
                 && texte.endsWith(QStringLiteral("/%1/page.pdf » : %2.\n\nChoisissez un autre fichier.")
                                       .arg(QDir(dossier).dirName(), cause)),
             qPrintable(texte));
    QVERIFY2(r.dialoguesFichier == 2, qPrintable(QString::number(r.dialoguesFichier)));
    QCOMPARE(contenu(dossier), avant);
    if (ancien) {
        QFile f(page);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), ancienneFeuille);
    }
}

QTEST_MAIN(TestIpp)
#include "tst_print_ipp.moc"
