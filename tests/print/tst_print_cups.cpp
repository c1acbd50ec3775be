// SPDX-License-Identifier: GPL-3.0-or-later
// Printing through a real CUPS server: the private one that tests/cups.sh starts around this
// test (and says so with HELIX_CUPS=1), whose default printer is the queue "PDF". Each printed
// page lands as a PDF file in $HELIX_CUPS_SORTIE. The cases refuse, delete and restore that queue.

#include "outils.h"

#include "impression.h"
#include "imprimerfenetre.h"

#include <QDateTime>
#include <QDir>
#include <QHash>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QPainter>
#include <QPaintEngine>
#include <QPrinter>
#include <QPrinterInfo>
#include <QStandardPaths>

using namespace outils;

namespace {

const QString File = QStringLiteral("PDF");

int commande(const QString &programme, const QStringList &arguments)
{
    int code = -1;
    lancer(programme, arguments, &code);
    return code;
}

// Where the queue writes its pages.
QString dossierDeSortie()
{
    return qEnvironmentVariable("HELIX_CUPS_SORTIE");
}

// The numbers of the jobs that the server knows of, pending or done. They grow with each job.
QList<int> travaux()
{
    const QString sortie = lancer(QStringLiteral("lpstat"), {QStringLiteral("-W"), QStringLiteral("all"), QStringLiteral("-o")});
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

bool travauxEnCours()
{
    return !lancer(QStringLiteral("lpstat"), {QStringLiteral("-o")}).trimmed().isEmpty();
}

bool attendre(const std::function<bool()> &fait, int millisecondes = 60000)
{
    QElapsedTimer chrono;
    chrono.start();
    while (!fait()) {
        if (chrono.elapsed() > millisecondes)
            return false;
        QTest::qWait(200);
    }
    return true;
}

// The queue as tests/cups.sh makes it: present, the default, enabled and taking jobs.
void rétablirLaFile()
{
    if (commande(QStringLiteral("lpstat"), {QStringLiteral("-p"), File}) != 0)
        commande(QStringLiteral("lpadmin"), {QStringLiteral("-p"), File, QStringLiteral("-E"), QStringLiteral("-v"),
                                             qEnvironmentVariable("HELIX_CUPS_URI"), QStringLiteral("-P"),
                                             qEnvironmentVariable("HELIX_CUPS_PPD"), QStringLiteral("-o"),
                                             QStringLiteral("PageSize=A4")});
    commande(QStringLiteral("lpadmin"), {QStringLiteral("-d"), File});
    commande(QStringLiteral("cupsaccept"), {File});
    commande(QStringLiteral("cupsenable"), {File});
}

// A test window that closes the queue while its picture is being drawn onto the printer: after
// the program has checked that the queue takes jobs, before the job is sent.
class FenêtreQuiFermeLaFile : public FenêtreDeTest
{
public:
    bool armée = false;
    bool fermée = false;

    FenêtreQuiFermeLaFile()
    {
        auto *dessin = findChild<QWidget *>(QStringLiteral("Picture1"));
        dessin->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (e->type() == QEvent::Paint && armée) {
            QPainter p(static_cast<QWidget *>(o));
            // Printing records the window as a picture first (impression.cpp).
            if (p.paintEngine() && p.paintEngine()->type() == QPaintEngine::Picture) {
                armée = false;
                fermée = commande(QStringLiteral("cupsreject"), {File}) == 0;
            }
        }
        return FenêtreDeTest::eventFilter(o, e);
    }
};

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
    void fileFermee();
    void fileFermeePendantLImpression();
    void qtNeVoitPasLeRefus();

private:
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
};

void TestCups::initTestCase()
{
    if (qgetenv("HELIX_CUPS") != "1")
        QSKIP("needs the private CUPS server of tests/cups.sh (HELIX_CUPS=1)");
    forme::installerPolices();
    forme::installerTraductions();
    QVERIFY(m_dossier.isValid());
    rétablirLaFile();
    QCOMPARE(QPrinterInfo::defaultPrinter().printerName(), File);
    m_sortie = dossierDeSortie();
    QVERIFY2(QFileInfo(m_sortie).isDir(), "HELIX_CUPS_SORTIE: the queue's output folder");
}

void TestCups::init()
{
    impression::redirigerVersPdf(QString());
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
    rétablirLaFile();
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
    t.démarrer();
    Répondeur r;
    bouton(t, QStringLiteral("Command7"))->click();
    QCOMPARE(r.titres(), QStringList{QStringLiteral("Impression")});
    QCOMPARE(résultats(t), DépartAffiché);

    // The job is done when the server has it among its jobs and none is pending any more.
    QVERIFY2(attendre([&] { return nouveauxTravaux() > 0 && !travauxEnCours() && !nouveauxPdf().isEmpty(); }),
             qPrintable(QStringLiteral("dans %1 : %2").arg(m_sortie, nouveauxPdf().join(u' '))));
    QCOMPARE(nouveauxTravaux(), 1);
    const QStringList nouveaux = nouveauxPdf();
    QCOMPARE(nouveaux.size(), 1);
    QCOMPARE(pages(nouveaux[0]), 1);
    const QString écart = vérifierLignes(textePdf(nouveaux[0]), {"1255", "8", "50", "2", "8"}, DépartAffiché);
    QVERIFY2(écart.isEmpty(), qPrintable(écart));
    // The sheet stands in the top left corner inside the printer's margins, at its own size:
    // its rule runs from 480 to 5760 twips, 2160 twips down.
    const QMarginsF marges = QPrinter(QPrinterInfo::defaultPrinter()).pageLayout().margins(QPageLayout::Inch);
    const QString règleFausse = règleMalPlacée(imagePdf(nouveaux[0], 150), 150, marges);
    QVERIFY2(règleFausse.isEmpty(), qPrintable(règleFausse));
}

void TestCups::fenetreImprimee()
{
    FenêtreDeTest f;
    f.show();
    Répondeur r;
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
    QTest::addColumn<int>("réponse");
    QTest::addColumn<bool>("fichierChoisi");
    QTest::newRow("Non") << int(QMessageBox::No) << false;
    QTest::newRow("Oui, puis Annuler") << int(QMessageBox::Yes) << false;
    QTest::newRow("Oui, puis un fichier") << int(QMessageBox::Yes) << true;
}

void TestCups::sansImprimante()
{
    QFETCH(int, réponse);
    QFETCH(bool, fichierChoisi);
    QCOMPARE(commande(QStringLiteral("lpadmin"), {QStringLiteral("-x"), File}), 0);
    QVERIFY(QPrinterInfo::defaultPrinter().isNull());

    Répondeur r({{QMessageBox::Ok}, {QMessageBox::StandardButton(réponse)}});
    if (fichierChoisi)
        r.fichier = m_dossier.filePath(QStringLiteral("feuille-%1.pdf").arg(QTest::currentDataTag()));
    imprimerSansPage(r);
    if (QTest::currentTestFailed())
        return;
    QVERIFY2(r.messages[1].texte.startsWith(QStringLiteral("Aucune imprimante")), qPrintable(r.messages[1].texte));
    vérifierOffreDePdf(r, r.fichier);
    // Nothing went to CUPS.
    QVERIFY(nouveauxPdf().isEmpty());
}

void TestCups::fileFermee()
{
    QCOMPARE(commande(QStringLiteral("cupsreject"), {File}), 0);
    Répondeur r;
    imprimerSansPage(r);
    if (QTest::currentTestFailed())
        return;
    const Message &m = r.messages[1];
    QVERIFY2(m.texte.contains(QStringLiteral("« PDF » a échoué")), qPrintable(m.texte));
    QVERIFY2(m.texte.contains(QStringLiteral("refuse les travaux")), qPrintable(m.texte));
    QCOMPARE(m.boutons, QMessageBox::Ok);
    QCOMPARE(nouveauxTravaux(), 0);
    QVERIFY(nouveauxPdf().isEmpty());
}

void TestCups::fileFermeePendantLImpression()
{
    FenêtreQuiFermeLaFile f;
    f.show();
    Répondeur r;
    r.àLOuverture = [&](QMessageBox *box) {
        if (box->text() == Question)
            f.armée = true;
    };
    ImprimerFenetre(&f);
    QVERIFY(f.fermée);
    QCOMPARE(r.titres(), (QStringList{QStringLiteral("Impression"), QStringLiteral("Impression")}));
    QVERIFY2(r.messages[1].texte.contains(QStringLiteral("la file d'impression a refusé la page")),
             qPrintable(r.messages[1].texte));
    QVERIFY(f.command1()->isVisible());
    QCOMPARE(nouveauxTravaux(), 0);
    QVERIFY(nouveauxPdf().isEmpty());
}

// What Qt 6's CUPS engine itself says about a refused job: nothing.
void TestCups::qtNeVoitPasLeRefus()
{
    QCOMPARE(commande(QStringLiteral("cupsreject"), {File}), 0);
    QPrinter imprimante(QPrinterInfo::defaultPrinter(), QPrinter::HighResolution);
    QPainter p;
    QVERIFY(p.begin(&imprimante));
    p.drawText(100, 100, QStringLiteral("refusé"));
    QVERIFY(p.end()); // "done", although...
    QCOMPARE(nouveauxTravaux(), 0); // ...the server made no job of it.
}

QTEST_MAIN(TestCups)
#include "tst_print_cups.moc"
