// SPDX-FileCopyrightText: 2026 N0CALL <n0call@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// Printing through a real CUPS server: the private one that tests/cups.sh starts around this
// test (and says so with HELIX_CUPS=1), whose default printer is the queue "PDF". Each printed
// page lands as a PDF file in $HELIX_CUPS_SORTIE. The cases refuse, pause,
// limit, delete and restore that queue.

#include "outils.h"

#include "print/impression.h"
#include "ui/windows/imprimerfenetre.h"

#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QHash>
#include <QPrinter>
#include <QPrinterInfo>
#include <QStandardPaths>

#include <pwd.h>
#include <unistd.h>

using namespace outils;

namespace {

const QString File = QStringLiteral("PDF");
// A second queue, for a server with printers but no default one.
const QString Autre = QStringLiteral("Autre");
// A queue of the same driver whose A5 paper prints to its edges.
const QString SansMarges = QStringLiteral("SansMarges");

// Where the queue writes its pages.
QString dossierDeSortie()
{
    return qEnvironmentVariable("HELIX_CUPS_SORTIE");
}

// The numbers of the jobs that the server knows of, pending or done. They grow with each job.
QList<int> travaux()
{
    const QString sortie
        = lancer(QStringLiteral("lpstat"), {QStringLiteral("-W"), QStringLiteral("all"), QStringLiteral("-o")});
    QList<int> l;
    const QRegularExpression re(QStringLiteral("^\\S+-(\\d+)\\s"), QRegularExpression::MultilineOption);
    for (auto it = re.globalMatch(sortie); it.hasNext();)
        l << it.next().captured(1).toInt();
    return l;
}

int dernierTravail()
{
    const QList<int> l = travaux();
    return l.isEmpty() ? 0 : *std::max_element(l.begin(), l.end());
}

// The queue as tests/cups.sh makes it: present, the default, enabled and taking jobs.
void retablirLaFile()
{
    if (commande(QStringLiteral("lpstat"), {QStringLiteral("-p"), File}) != 0)
        commande(QStringLiteral("lpadmin"),
                 {QStringLiteral("-p"), File, QStringLiteral("-E"), QStringLiteral("-v"),
                  qEnvironmentVariable("HELIX_CUPS_URI"), QStringLiteral("-P"), qEnvironmentVariable("HELIX_CUPS_PPD"),
                  QStringLiteral("-o"), QStringLiteral("PageSize=A4")});
    commande(QStringLiteral("lpadmin"), {QStringLiteral("-d"), File});
    commande(QStringLiteral("lpadmin"),
             {QStringLiteral("-p"), File, QStringLiteral("-u"), QStringLiteral("allow:all"), QStringLiteral("-o"),
              QStringLiteral("job-quota-period=0"), QStringLiteral("-o"), QStringLiteral("job-k-limit=0")});
    commande(QStringLiteral("cupsaccept"), {File});
    commande(QStringLiteral("cupsenable"), {File});
}

} // namespace

class TestCups : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void pageImprimee();
    void fenetreImprimee();
    void sansImprimante_data();
    void sansImprimante();
    void refus_data();
    void refus();
    void filEnPause();
    void serviceMuet();
    void papierChoisi_data();
    void papierChoisi();

private:
    // What the server holds before the case prints.
    void noterLEtat();
    QStringList nouveauxPdf() const;
    // The jobs made since the case began.
    int nouveauxTravaux() const
    {
        const QList<int> l = travaux();
        return int(std::count_if(l.begin(), l.end(), [this](int n) { return n > m_dernierTravail; }));
    }
    QString m_sortie;
    QHash<QString, QDateTime> m_avant;
    int m_dernierTravail = 0;
    QTemporaryDir m_dossier;
    // The user's home, where lpoptions keeps the user's choices: never the machine's own.
    QTemporaryDir m_maison;
    std::optional<Variable> m_home;
};

void TestCups::initTestCase()
{
    if (qgetenv("HELIX_CUPS") != "1")
        QSKIP("needs the private CUPS server of tests/cups.sh (HELIX_CUPS=1)");
    forme::installerPolices();
    forme::installerTraductions();
    QVERIFY(m_dossier.isValid());
    QVERIFY(m_maison.isValid());
    m_home.emplace("HOME", QFile::encodeName(m_maison.path()));
    retablirLaFile();
    QCOMPARE(QPrinterInfo::defaultPrinter().printerName(), File);
    m_sortie = dossierDeSortie();
    QVERIFY2(QFileInfo(m_sortie).isDir(), "HELIX_CUPS_SORTIE: the queue's output folder");
}

void TestCups::init()
{
    impression::redirigerVersPdf(QString());
    noterLEtat();
}

void TestCups::noterLEtat()
{
    // Earlier jobs are done, so that each case sees only its own.
    QVERIFY(attendre([] { return !travauxEnCours(); }));
    // The queue writes every page over the same file: a page is new when its time changed.
    m_avant.clear();
    for (const QFileInfo &f : QDir(m_sortie).entryInfoList({QStringLiteral("*.pdf")}, QDir::Files))
        m_avant.insert(f.fileName(), f.lastModified());
    m_dernierTravail = dernierTravail();
}

void TestCups::cleanup()
{
    QFile::remove(m_maison.filePath(QStringLiteral(".cups/lpoptions")));
    commande(QStringLiteral("lpadmin"), {QStringLiteral("-x"), Autre});
    commande(QStringLiteral("lpadmin"), {QStringLiteral("-x"), SansMarges});
    retablirLaFile();
}

QStringList TestCups::nouveauxPdf() const
{
    QStringList l;
    for (const QFileInfo &f : QDir(m_sortie).entryInfoList({QStringLiteral("*.pdf")}, QDir::Files))
        if (!m_avant.contains(f.fileName()) || m_avant.value(f.fileName()) != f.lastModified())
            l << f.filePath();
    return l;
}

void TestCups::pageImprimee()
{
    Torvel t;
    t.demarrer();
    Repondeur r;
    bouton(t, QStringLiteral("Command7"))->click();
    QCOMPARE(r.titres(), QStringList{QStringLiteral("Impression")});
    QCOMPARE(resultats(t), DepartAffiche);

    // The job is done when the server has it among its jobs and none is pending any more.
    QVERIFY2(attendre([&] { return nouveauxTravaux() > 0 && !travauxEnCours() && !nouveauxPdf().isEmpty(); }),
             qPrintable(QStringLiteral("dans %1 : %2").arg(m_sortie, nouveauxPdf().join(u' '))));
    QCOMPARE(nouveauxTravaux(), 1);
    const QStringList nouveaux = nouveauxPdf();
    QCOMPARE(nouveaux.size(), 1);
    QCOMPARE(pages(nouveaux[0]), 1);
    const QString ecart = verifierLignes(textePdf(nouveaux[0]), {"1255", "8", "50", "2", "8"}, DepartAffiche);
    QVERIFY2(ecart.isEmpty(), qPrintable(ecart));
    // The sheet stands in the top left corner inside the printer's margins, at its own size:
    // its rule runs from 480 to 5760 twips, 2160 twips down.
    const QMarginsF marges = QPrinter(QPrinterInfo::defaultPrinter()).pageLayout().margins(QPageLayout::Inch);
    const QString regleFausse = regleMalPlacee(imagePdf(nouveaux[0], 150), 150, marges);
    QVERIFY2(regleFausse.isEmpty(), qPrintable(regleFausse));
}

void TestCups::fenetreImprimee()
{
    FenetreDeTest f;
    f.show();
    Repondeur r;
    ImprimerFenetre(&f);
    QCOMPARE(r.titres(), QStringList{QStringLiteral("Impression")});
    QVERIFY(f.command1()->isVisible());
    QVERIFY(attendre([&] { return nouveauxTravaux() > 0 && !travauxEnCours() && !nouveauxPdf().isEmpty(); }));
    const QStringList nouveaux = nouveauxPdf();
    QCOMPARE(nouveaux.size(), 1);
    QCOMPARE(pages(nouveaux[0]), 1);
}

void TestCups::sansImprimante_data()
{
    QTest::addColumn<int>("reponse");
    QTest::addColumn<bool>("fichierChoisi");
    QTest::addColumn<bool>("autre"); // another printer stays, none the default
    QTest::addColumn<QString>("message");
    const QString aucune = QStringLiteral("Aucune imprimante n'est installée");
    QTest::newRow("Non") << int(QMessageBox::No) << false << false << aucune;
    QTest::newRow("Oui, puis Annuler") << int(QMessageBox::Yes) << false << false << aucune;
    QTest::newRow("Oui, puis un fichier") << int(QMessageBox::Yes) << true << false << aucune;
    QTest::newRow("une imprimante, pas par défaut")
        << int(QMessageBox::No) << false << true << QStringLiteral("Aucune imprimante n'est choisie par défaut");
}

void TestCups::sansImprimante()
{
    QFETCH(int, reponse);
    QFETCH(bool, fichierChoisi);
    QFETCH(bool, autre);
    QFETCH(QString, message);
    if (autre)
        QCOMPARE(commande(QStringLiteral("lpadmin"), {QStringLiteral("-p"), Autre, QStringLiteral("-E"),
                                                      QStringLiteral("-v"), qEnvironmentVariable("HELIX_CUPS_URI"),
                                                      QStringLiteral("-P"), qEnvironmentVariable("HELIX_CUPS_PPD")}),
                 0);
    QCOMPARE(commande(QStringLiteral("lpadmin"), {QStringLiteral("-x"), File}), 0);
    QVERIFY(QPrinterInfo::defaultPrinter().isNull());
    QCOMPARE(QPrinterInfo::availablePrinterNames(), autre ? QStringList{Autre} : QStringList());

    Repondeur r({{QMessageBox::Ok}, {QMessageBox::StandardButton(reponse)}});
    if (fichierChoisi)
        r.fichier = m_dossier.filePath(QStringLiteral("feuille-%1.pdf").arg(QTest::currentDataTag()));
    imprimerSansPage(r);
    if (QTest::currentTestFailed())
        return;
    QVERIFY2(r.messages[1].texte.startsWith(message), qPrintable(r.messages[1].texte));
    verifierOffreDePdf(r, r.fichier);
    // Nothing went to CUPS.
    QVERIFY(nouveauxPdf().isEmpty());
}

void TestCups::refus_data()
{
    QTest::addColumn<QList<QStringList>>("reglages"); // commands run first
    QTest::addColumn<QString>("raison"); // what the message says of the refusal
    const QString utilisateur = QString::fromLocal8Bit(getpwuid(getuid())->pw_name);
    QTest::newRow("file fermée") << QList<QStringList>{{"cupsreject", File}}
                                 << "l'imprimante refuse les travaux d'impression";
    // One kilobyte a week, spent by a first job, or already by the jobs of the cases before,
    // in which case the server refuses this one too.
    QTest::newRow("quota atteint") << QList<QStringList>{{"lpadmin", "-p", File, "-o", "job-quota-period=604800", "-o",
                                                          "job-k-limit=1"},
                                                         {"sh", "-c", "lp -d PDF /etc/hostname >/dev/null 2>&1; true"}}
                                   << "votre quota d'impression est atteint";
    QTest::newRow("utilisateur refusé") << QList<QStringList>{{"lpadmin", "-p", File, "-u", "deny:" + utilisateur}}
                                        << "vous n'êtes pas autorisé à imprimer sur cette imprimante";
}

// The queue refuses the job: the message says why in French, quotes nothing of the server's
// own text, whatever its language, and offers the page as a PDF file.
void TestCups::refus()
{
    QFETCH(QList<QStringList>, reglages);
    QFETCH(QString, raison);
    for (const QStringList &c : reglages)
        QCOMPARE(commande(c[0], c.mid(1)), 0);
    noterLEtat();
    Repondeur r;
    imprimerSansPage(r);
    if (QTest::currentTestFailed())
        return;
    const Message &m = r.messages[1];
    QCOMPARE(m.texte, QStringLiteral("L'impression sur l'imprimante « PDF » a échoué : %1.\n"
                                     "La page n'a pas été imprimée.\n\n"
                                     "Voulez-vous l'enregistrer dans un fichier PDF ?")
                          .arg(raison));
    QCOMPARE(m.boutons, QMessageBox::Yes | QMessageBox::No);
    QCOMPARE(nouveauxTravaux(), 0);
    QVERIFY(nouveauxPdf().isEmpty());
}

// A disabled queue takes the page and keeps it: the user is told, and one job waits.
void TestCups::filEnPause()
{
    QCOMPARE(commande(QStringLiteral("cupsdisable"), {File}), 0);
    Torvel t;
    t.demarrer();
    Repondeur r;
    bouton(t, QStringLiteral("Command7"))->click();
    QCOMPARE(r.titres(), (QStringList{QStringLiteral("Impression"), QStringLiteral("Impression")}));
    QCOMPARE(r.messages[1].texte,
             QStringLiteral("L'imprimante « PDF » est en pause : la page attend dans sa file d'impression et "
                            "sortira quand l'imprimante sera remise en marche."));
    QCOMPARE(r.messages[1].boutons, QMessageBox::Ok);
    QCOMPARE(nouveauxTravaux(), 1);
    const QString enAttente = lancer(QStringLiteral("lpstat"), {QStringLiteral("-o"), File});
    QCOMPARE(enAttente.trimmed().split(u'\n').size(), 1);
    QVERIFY(nouveauxPdf().isEmpty());
    QCOMPARE(resultats(t), DepartAffiche);
}

// A service that takes the connection and never answers: the window goes on living while the
// print waits, a second Print is refused, the silence is told in time with the PDF offer, and
// once the service is back Print prints.
void TestCups::serviceMuet()
{
    Torvel t;
    t.demarrer();
    bouton(t, QStringLiteral("Command1(1)"))->click();
    const QStringList avant = etat(t);
    ServiceMuet muet;
    QVERIFY(muet.pret());
    std::optional<ServeurCups> serveur(std::in_place, muet.adresse());

    {
        Veille veille(&t);
        Repondeur r({{QMessageBox::Ok}, {QMessageBox::No}});
        qint64 reponse = -1;
        r.aLOuverture = [&](QMessageBox *box) {
            if (box->text() == Question)
                veille.commencer();
            else
                reponse = veille.ecoule();
        };
        veille.aUneSeconde = [&] { bouton(t, QStringLiteral("Command7"))->click(); };
        bouton(t, QStringLiteral("Command7"))->click();

        // A 50 ms timer and the repaints it asks for, during the first second of the wait.
        QVERIFY2(veille.ticsAUneSeconde >= 5, qPrintable(QString::number(veille.ticsAUneSeconde)));
        QVERIFY2(veille.peinturesAUneSeconde >= 3, qPrintable(QString::number(veille.peinturesAUneSeconde)));
        QVERIFY(veille.curseurOccupe);
        QVERIFY(!QApplication::overrideCursor());
        QVERIFY(muet.connexions() > 0);
        // The second Print asked nothing; the silence was told once it had lasted 5 s (with
        // room for a loaded machine; libcups alone would have waited minutes).
        QCOMPARE(r.titres(), (QStringList{QStringLiteral("Impression"), QStringLiteral("Impression")}));
        QVERIFY2(reponse >= 4000 && reponse < 15000, qPrintable(QString::number(reponse)));
        QCOMPARE(r.messages[1].texte,
                 QStringLiteral("Le service d'impression ne répond pas : la page ne peut pas être imprimée.\n\n"
                                "Voulez-vous l'enregistrer dans un fichier PDF ?"));
        QCOMPARE(r.messages[1].boutons, QMessageBox::Yes | QMessageBox::No);
        QCOMPARE(etat(t), avant);
    }

    muet.fermer();
    serveur.reset();
    Repondeur encore;
    bouton(t, QStringLiteral("Command7"))->click();
    QCOMPARE(encore.titres(), QStringList{QStringLiteral("Impression")});
    QVERIFY(attendre([&] { return nouveauxTravaux() > 0 && !travauxEnCours() && !nouveauxPdf().isEmpty(); }));
    QCOMPARE(nouveauxTravaux(), 1);
    QCOMPARE(nouveauxPdf().size(), 1);
}

void TestCups::papierChoisi_data()
{
    QTest::addColumn<QString>("file"); // the user's default printer
    QTest::addColumn<QString>("media"); // the user's paper for it, as lpoptions -o media= takes it
    QTest::addColumn<QSizeF>("taille"); // the printed page, in points
    QTest::addColumn<QPointF>("debut"); // the top left corner of the printable area, in points
    // The queue's paper is A4, its printable area 18 points from the left, 36 from the top.
    QTest::newRow("A5, nom IPP") << File << "iso_a5_148x210mm" << QSizeF(420, 595) << QPointF(18, 36);
    QTest::newRow("A5, nom du pilote") << File << "A5" << QSizeF(420, 595) << QPointF(18, 36);
    // Paper that prints to its edges gets 10 points all the same.
    QTest::newRow("A5 jusqu'aux bords") << SansMarges << "A5" << QSizeF(420, 595) << QPointF(10, 10);
}

// The paper that the user chose for the default printer with lpoptions, not the printer's
// own, is the paper printed on, the sheet at its own size inside that paper's margins.
void TestCups::papierChoisi()
{
    QFETCH(QString, file);
    QFETCH(QString, media);
    QFETCH(QSizeF, taille);
    QFETCH(QPointF, debut);
    if (file == SansMarges) {
        QFile pilote(qEnvironmentVariable("HELIX_CUPS_PPD"));
        QVERIFY(pilote.open(QIODevice::ReadOnly));
        QByteArray texte = pilote.readAll();
        const QByteArray a5 = "*ImageableArea A5/A5: \"18 36 402 559\"";
        QVERIFY(texte.contains(a5));
        texte.replace(a5, "*ImageableArea A5/A5: \"0 0 420 595\"");
        QFile copie(m_dossier.filePath(QStringLiteral("sans-marges.ppd")));
        QVERIFY(copie.open(QIODevice::WriteOnly) && copie.write(texte) == texte.size());
        copie.close();
        QCOMPARE(commande(QStringLiteral("lpadmin"),
                          {QStringLiteral("-p"), SansMarges, QStringLiteral("-E"), QStringLiteral("-v"),
                           qEnvironmentVariable("HELIX_CUPS_URI"), QStringLiteral("-P"), copie.fileName()}),
                 0);
    }
    QCOMPARE(commande(QStringLiteral("lpoptions"),
                      {QStringLiteral("-d"), file, QStringLiteral("-o"), QStringLiteral("media=") + media}),
             0);

    Torvel t;
    t.demarrer();
    Repondeur r;
    bouton(t, QStringLiteral("Command7"))->click();
    QCOMPARE(r.titres(), QStringList{QStringLiteral("Impression")});
    QVERIFY(attendre([&] { return nouveauxTravaux() > 0 && !travauxEnCours() && !nouveauxPdf().isEmpty(); }));
    const QStringList nouveaux = nouveauxPdf();
    QCOMPARE(nouveaux.size(), 1);
    QCOMPARE(pages(nouveaux[0]), 1);
    const QString format = infoPdf(nouveaux[0], QStringLiteral("Page size"));
    const QRegularExpression re(QStringLiteral("^([0-9.]+) x ([0-9.]+) pts"));
    const QRegularExpressionMatch m = re.match(format);
    QVERIFY2(m.hasMatch() && qAbs(m.captured(1).toDouble() - taille.width()) <= 1
                 && qAbs(m.captured(2).toDouble() - taille.height()) <= 1,
             qPrintable(format));
    const QString regleFausse
        = regleMalPlacee(imagePdf(nouveaux[0], 150), 150, QMarginsF(debut.x() / 72, debut.y() / 72, 0, 0));
    QVERIFY2(regleFausse.isEmpty(), qPrintable(regleFausse));
}

QTEST_MAIN(TestCups)
#include "tst_print_cups.moc"
