// SPDX-License-Identifier: GPL-3.0-or-later
// Printing through the PDF seam: Print (Command7) and ImprimerFenetre write their page into a
// PDF file, read back with pdfinfo, pdftotext and pdftoppm. No printer is needed: CUPS_SERVER
// names a socket that does not exist (tests/CMakeLists.txt), so that the cases that leave the
// seam meet a print service that does not answer.

#include "outils.h"

#include "ui/windows/illustration.h"
#include "print/impression.h"
#include "print/imprimante.h"
#include "ui/windows/imprimerfenetre.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>

using namespace outils;

class TestImpression : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    // Command7_Click.
    void question();
    void toucheDAcces();
    void autreReponseQueOk_data();
    void autreReponseQueOk();
    void feuilleDeDepart();
    void exemple1();
    void localeAPoint();
    void apresNouveau();
    void filNul();
    void deuxFois();
    void tailleEtPlace();
    void pageNonEcrite_data();
    void pageNonEcrite();
    void sansServeur_data();
    void sansServeur();

    // ImprimerFenetre.
    void fenetreAnnulee_data();
    void fenetreAnnulee();
    void fenetreImprimee();
    void fenetreEnEchec_data();
    void fenetreEnEchec();
    void fenetreDeuxFois();
    void fenetreSansServeur();
    void illustrationSansBouton_data();
    void illustrationSansBouton();
    void fenetreFermeePendantLAttente();

    // Every road.
    void pagesSousPaletteSombre_data();
    void pagesSousPaletteSombre();
    void deuxPressionsAccessibles_data();
    void deuxPressionsAccessibles();

private:
    QTemporaryDir m_dossier;
    QString m_pdf;
    int m_numéro = 0;
};

void TestImpression::initTestCase()
{
    QVERIFY(m_dossier.isValid());
    forme::installerPolices();
    forme::installerTraductions();
    for (const char *outil : {"pdfinfo", "pdftotext", "pdftoppm"})
        QVERIFY2(!QStandardPaths::findExecutable(QString::fromLatin1(outil)).isEmpty(), outil);
}

void TestImpression::init()
{
    m_pdf = m_dossier.filePath(QStringLiteral("page%1.pdf").arg(++m_numéro));
    impression::redirigerVersPdf(m_pdf);
}

void TestImpression::cleanup()
{
    impression::redirigerVersPdf(QString());
}

void TestImpression::question()
{
    Torvel t;
    t.démarrer();
    Répondeur r({{QMessageBox::Cancel}});
    bouton(t, QStringLiteral("Command7"))->click();
    QCOMPARE(r.messages.size(), 1);
    const Message &m = r.messages[0];
    QCOMPARE(m.titre, QStringLiteral("Impression"));
    QCOMPARE(m.texte, Question);
    QCOMPARE(m.boutons, QMessageBox::Ok | QMessageBox::Cancel);
    QCOMPARE(m.parDéfaut, QMessageBox::Ok);
    QVERIFY(!m.icône);
}

void TestImpression::toucheDAcces()
{
    Torvel t;
    t.démarrer();
    QApplication::setActiveWindow(&t);
    QVERIFY(QTest::qWaitForWindowActive(&t));
    Répondeur r({{QMessageBox::Cancel}});
    QTest::keyClick(&t, Qt::Key_P, Qt::AltModifier);
    QTRY_COMPARE(r.messages.size(), 1);
    QCOMPARE(r.messages[0].texte, Question);
}

void TestImpression::autreReponseQueOk_data()
{
    QTest::addColumn<int>("geste");
    QTest::addColumn<int>("bouton");
    QTest::newRow("Annuler") << int(Répondeur::Bouton) << int(QMessageBox::Cancel);
    QTest::newRow("Échap") << int(Répondeur::Échap) << int(QMessageBox::NoButton);
    QTest::newRow("case de fermeture") << int(Répondeur::Fermer) << int(QMessageBox::NoButton);
}

void TestImpression::autreReponseQueOk()
{
    QFETCH(int, geste);
    QFETCH(int, bouton);
    Torvel t;
    t.démarrer();
    const QStringList avant = état(t);
    Répondeur r({{QMessageBox::StandardButton(bouton), Répondeur::Geste(geste)}});
    outils::bouton(t, QStringLiteral("Command7"))->click();
    QCOMPARE(r.titres(), QStringList{QStringLiteral("Impression")});
    QVERIFY(!QFileInfo::exists(m_pdf));
    // Nothing computed: no sheet yet, no result, the inputs still enabled.
    QVERIFY(!t.imprimante());
    QVERIFY(entréesLibres(t));
    QCOMPARE(état(t), avant);
}

void TestImpression::feuilleDeDepart()
{
    Torvel t;
    t.démarrer();
    Répondeur r;
    bouton(t, QStringLiteral("Command7"))->click();
    QCOMPARE(r.titres(), QStringList{QStringLiteral("Impression")});
    QVERIFY(QFileInfo::exists(m_pdf));
    QCOMPARE(pages(m_pdf), 1);
    QCOMPARE(infoPdf(m_pdf, QStringLiteral("Title")), NomDuDocument);

    // The calculation ran: results on both windows, the inputs locked.
    QCOMPARE(résultats(t), DépartAffiché);
    QCOMPARE(résultats(*t.imprimante()), DépartAffiché);
    QVERIFY(!saisie(t, 0)->isEnabled());
    QVERIFY(!spire(t)->isEnabled());

    const QString texte = textePdf(m_pdf);
    const QString écart = vérifierLignes(texte, {"1255", "8", "50", "2", "8"}, DépartAffiché);
    QVERIFY2(écart.isEmpty(), qPrintable(écart + QStringLiteral("\n") + texte));
    QVERIFY2(texte.contains(QStringLiteral("mégahertz")), qPrintable(texte));

    // Black on white: without anti-aliasing every pixel is one or the other, so there is no
    // grey ground behind the labels and no button.
    const QImage page = imagePdf(m_pdf, 150);
    QVERIFY(!page.isNull());
    int noirs = 0;
    const QRect gris = cadre(page, [&noirs](QRgb c) {
        noirs += noir(c);
        return !noir(c) && !blanc(c);
    });
    QVERIFY2(gris.isNull(), qPrintable(QStringLiteral("gris dans %1,%2 %3×%4").arg(gris.x()).arg(gris.y()).arg(gris.width()).arg(gris.height())));
    QVERIFY2(noirs > 2000, qPrintable(QString::number(noirs)));
    // The sheet at its own size inside the margins of 10 mm.
    const double marge = 10 / 25.4;
    const QString règleFausse = règleMalPlacée(page, 150, QMarginsF(marge, marge, marge, marge));
    QVERIFY2(règleFausse.isEmpty(), qPrintable(règleFausse));
}

void TestImpression::exemple1()
{
    Torvel t;
    t.démarrer();
    bouton(t, QStringLiteral("Command1(3)"))->click();
    Répondeur r;
    bouton(t, QStringLiteral("Command7"))->click();
    QCOMPARE(r.titres(), QStringList{QStringLiteral("Impression")});
    QCOMPARE(pages(m_pdf), 1);
    const QString texte = textePdf(m_pdf);
    const QString écart = vérifierLignes(texte, {"438,5", "10", "75", "6", "32"}, Exemple1Affiché);
    QVERIFY2(écart.isEmpty(), qPrintable(écart + QStringLiteral("\n") + texte));
}

// Under a point-decimal locale the page shows the locale's separator.
void TestImpression::localeAPoint()
{
    const QLocale avant;
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    const auto rétablir = qScopeGuard([&] { QLocale::setDefault(avant); });
    Torvel t;
    t.démarrer();
    Répondeur r;
    bouton(t, QStringLiteral("Command7"))->click();
    QCOMPARE(r.titres(), QStringList{QStringLiteral("Impression")});
    QStringList attendus = DépartAffiché;
    attendus.replaceInStrings(QStringLiteral(","), QStringLiteral("."));
    const QString texte = textePdf(m_pdf);
    const QString écart = vérifierLignes(texte, {"1255", "8", "50", "2", "8"}, attendus);
    QVERIFY2(écart.isEmpty(), qPrintable(écart + QStringLiteral("\n") + texte));
}

void TestImpression::apresNouveau()
{
    Torvel t;
    t.démarrer();
    bouton(t, QStringLiteral("Command1(1)"))->click(); // a calculation fills the sheet
    QVERIFY(t.imprimante());
    bouton(t, QStringLiteral("Command1(0)"))->click();
    const QStringList avant = état(t);

    Répondeur r({{QMessageBox::Ok}});
    bouton(t, QStringLiteral("Command7"))->click();
    // The failed calculation says so; nothing is printed and no label changes.
    QCOMPARE(r.titres(), (QStringList{QStringLiteral("Impression"), QStringLiteral("Erreur !")}));
    QVERIFY(!QFileInfo::exists(m_pdf));
    QCOMPARE(état(t), avant);
    QCOMPARE(résultats(*t.imprimante()), DépartAffiché);
}

void TestImpression::filNul()
{
    Torvel t;
    t.démarrer();
    bouton(t, QStringLiteral("Command1(3)"))->click(); // Example 1 fills the sheet
    bouton(t, QStringLiteral("Command1(0)"))->click();
    remplir(t, {"1255", "8", "50", "0", "8"});

    Répondeur r({{QMessageBox::Ok}});
    bouton(t, QStringLiteral("Command7"))->click();
    QCOMPARE(r.titres(), (QStringList{QStringLiteral("Impression"), QStringLiteral("Erreur !")}));
    QVERIFY(!QFileInfo::exists(m_pdf));
    // Results 1 to 11 were computed and written on both windows; the twelfth failed.
    const QStringList onze = DépartAffiché.mid(0, 11);
    QCOMPARE(résultats(t).mid(0, 11), onze);
    QCOMPARE(texte(t, QStringLiteral("ImpédLignCoax")), QString());
    QCOMPARE(résultats(*t.imprimante()).mid(0, 11), onze);
    QCOMPARE(texte(*t.imprimante(), QStringLiteral("ImpédLignCoax")), Exemple1Affiché[11]);
    QVERIFY(entréesLibres(t));
}

void TestImpression::deuxFois()
{
    Torvel t;
    t.démarrer();
    Répondeur r;
    bouton(t, QStringLiteral("Command7"))->click();
    const QString premier = m_pdf;
    m_pdf = m_dossier.filePath(QStringLiteral("page%1-bis.pdf").arg(m_numéro));
    impression::redirigerVersPdf(m_pdf);
    bouton(t, QStringLiteral("Command7"))->click();
    QCOMPARE(r.titres(), (QStringList{QStringLiteral("Impression"), QStringLiteral("Impression")}));
    QCOMPARE(pages(premier), 1);
    QCOMPARE(pages(m_pdf), 1);
    const QImage a = imagePdf(premier, 150);
    const QImage b = imagePdf(m_pdf, 150);
    QVERIFY(!a.isNull());
    QCOMPARE(a.size(), b.size());
    QVERIFY(a == b);
    QCOMPARE(textePdf(premier), textePdf(m_pdf));
}

void TestImpression::tailleEtPlace()
{
    Torvel t;
    t.démarrer();
    Répondeur r;
    bouton(t, QStringLiteral("Command1(1)"))->click();
    // Paint the sheet's ground red to see where it lands: the sheet is white on white.
    Imprimante *feuille = t.imprimante();
    QPalette p = feuille->palette();
    p.setColor(QPalette::Window, Qt::red);
    feuille->setPalette(p);
    bouton(t, QStringLiteral("Command7"))->click();
    QCOMPARE(pages(m_pdf), 1);

    // The page: A4 upright.
    const QString taille = infoPdf(m_pdf, QStringLiteral("Page size"));
    QVERIFY2(QRegularExpression(QStringLiteral("^595(\\.\\d+)? x 84[12](\\.\\d+)? pts")).match(taille).hasMatch(),
             qPrintable(taille));

    const int dpi = 192;
    const QImage page = imagePdf(m_pdf, dpi);
    QCOMPARE(page.width(), qRound(210 / 25.4 * dpi));
    const QRect feuilleImprimée = cadre(page, [](QRgb c) { return qRed(c) > 0xE0 && qGreen(c) < 0x20 && qBlue(c) < 0x20; });
    // 6300 × 7110 twips, that is 4.375 × 4.9375 inches, in the top left corner inside the
    // margins of 10 mm.
    const double marge = 10 / 25.4 * dpi;
    const auto près = [](double a, double b) { return qAbs(a - b) <= 2; };
    QVERIFY2(près(feuilleImprimée.left(), marge) && près(feuilleImprimée.top(), marge)
                 && près(feuilleImprimée.width(), 4.375 * dpi) && près(feuilleImprimée.height(), 4.9375 * dpi),
             qPrintable(QStringLiteral("%1,%2 %3×%4")
                            .arg(feuilleImprimée.left())
                            .arg(feuilleImprimée.top())
                            .arg(feuilleImprimée.width())
                            .arg(feuilleImprimée.height())));
    // Nothing else is printed outside the sheet.
    const QRect tout = cadre(page, [](QRgb c) { return !blanc(c); });
    QCOMPARE(tout, feuilleImprimée);
}

void TestImpression::pageNonEcrite_data()
{
    QTest::addColumn<QString>("chemin");
    // QPainter::begin() fails: the file cannot be opened.
    QTest::newRow("dossier absent") << QStringLiteral("/dossier-absent/page.pdf");
    // QPainter::end() is true although nothing could be written.
    QTest::newRow("disque plein") << QStringLiteral("/dev/full");
}

void TestImpression::pageNonEcrite()
{
    QFETCH(QString, chemin);
    impression::redirigerVersPdf(chemin);
    Répondeur r;
    imprimerSansPage(r);
    if (QTest::currentTestFailed())
        return;
    QVERIFY2(r.messages[1].texte.contains(QStringLiteral("n'a pas pu être enregistrée")), qPrintable(r.messages[1].texte));
    QVERIFY2(r.messages[1].texte.contains(chemin), qPrintable(r.messages[1].texte));
    QCOMPARE(r.messages[1].boutons, QMessageBox::Ok);
}

void TestImpression::sansServeur_data()
{
    QTest::addColumn<int>("réponse");
    QTest::addColumn<QString>("choisi");  // the answer to the save dialog; empty: Cancel
    QTest::addColumn<QString>("écrit");   // the file that must then exist
    QTest::newRow("Non") << int(QMessageBox::No) << QString() << QString();
    QTest::newRow("Oui, puis Annuler") << int(QMessageBox::Yes) << QString() << QString();
    QTest::newRow("Oui, puis un fichier") << int(QMessageBox::Yes) << "feuille.pdf" << "feuille.pdf";
    QTest::newRow("Oui, puis un nom sans extension") << int(QMessageBox::Yes) << "feuille" << "feuille.pdf";
}

// The real road, without the seam: no print service runs where libcups looks for one.
void TestImpression::sansServeur()
{
    QFETCH(int, réponse);
    QFETCH(QString, choisi);
    QFETCH(QString, écrit);
    impression::redirigerVersPdf(QString());
    QTemporaryDir dossier;
    Répondeur r({{QMessageBox::Ok}, {QMessageBox::StandardButton(réponse)}});
    if (!choisi.isEmpty())
        r.fichier = dossier.filePath(choisi);
    imprimerSansPage(r);
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(r.messages[1].texte, QStringLiteral("Aucun service d'impression n'est disponible : la page ne peut pas être imprimée.\n\n"
                                                 "Voulez-vous l'enregistrer dans un fichier PDF ?"));
    vérifierOffreDePdf(r, écrit.isEmpty() ? QString() : dossier.filePath(écrit));
    QCOMPARE(QDir(dossier.path()).entryList(QDir::Files), écrit.isEmpty() ? QStringList() : QStringList{écrit});
}

void TestImpression::fenetreAnnulee_data()
{
    autreReponseQueOk_data();
}

void TestImpression::fenetreAnnulee()
{
    QFETCH(int, geste);
    QFETCH(int, bouton);
    FenêtreDeTest f;
    f.show();
    Répondeur r({{QMessageBox::StandardButton(bouton), Répondeur::Geste(geste)}});
    ImprimerFenetre(&f);
    QCOMPARE(r.messages.size(), 1);
    QCOMPARE(r.messages[0].titre, QStringLiteral("Impression"));
    QCOMPARE(r.messages[0].texte, Question);
    QCOMPARE(r.messages[0].boutons, QMessageBox::Ok | QMessageBox::Cancel);
    QCOMPARE(r.messages[0].parDéfaut, QMessageBox::Ok);
    QVERIFY(!QFileInfo::exists(m_pdf));
    QVERIFY(f.command1()->isVisible());
    QVERIFY(f.isVisible());
}

void TestImpression::fenetreImprimee()
{
    FenêtreDeTest f;
    f.show();
    Répondeur r;
    ImprimerFenetre(&f);
    QCOMPARE(r.titres(), QStringList{QStringLiteral("Impression")});
    QCOMPARE(pages(m_pdf), 1);
    QCOMPARE(infoPdf(m_pdf, QStringLiteral("Title")), f.windowTitle());
    QVERIFY(f.command1()->isVisible());

    const QImage page = imagePdf(m_pdf, 96);
    const QRect dessin = cadre(page, [](QRgb c) { return !blanc(c); });
    const QRect attendu = surLaPage(FenêtreDeTest::Contenu);
    QVERIFY2(qAbs(dessin.left() - attendu.left()) <= 1 && qAbs(dessin.top() - attendu.top()) <= 1
                 && qAbs(dessin.width() - attendu.width()) <= 1 && qAbs(dessin.height() - attendu.height()) <= 1,
             qPrintable(QStringLiteral("%1,%2 %3×%4").arg(dessin.x()).arg(dessin.y()).arg(dessin.width()).arg(dessin.height())));
    const QString bouton = boutonImprimé(page, FenêtreDeTest::Bouton);
    QVERIFY2(bouton.isEmpty(), qPrintable(bouton));
}

void TestImpression::fenetreEnEchec_data()
{
    pageNonEcrite_data();
}

void TestImpression::fenetreEnEchec()
{
    QFETCH(QString, chemin);
    impression::redirigerVersPdf(chemin);
    FenêtreDeTest f;
    f.show();
    Répondeur r;
    bool boutonCachéPendantLeMessage = false;
    r.àLOuverture = [&](QMessageBox *box) {
        if (box->text() != Question)
            boutonCachéPendantLeMessage = !f.command1()->isVisible();
    };
    ImprimerFenetre(&f);
    QCOMPARE(r.titres(), (QStringList{QStringLiteral("Impression"), QStringLiteral("Impression")}));
    QVERIFY2(r.messages[1].texte.contains(chemin), qPrintable(r.messages[1].texte));
    QVERIFY(boutonCachéPendantLeMessage);
    QVERIFY(f.command1()->isVisible());
    QVERIFY(f.isVisible());
}

void TestImpression::fenetreDeuxFois()
{
    FenêtreDeTest f;
    f.show();
    Répondeur r;
    ImprimerFenetre(&f);
    const QString premier = m_pdf;
    m_pdf = m_dossier.filePath(QStringLiteral("fenetre%1-bis.pdf").arg(m_numéro));
    impression::redirigerVersPdf(m_pdf);
    ImprimerFenetre(&f);
    QCOMPARE(pages(premier), 1);
    QCOMPARE(pages(m_pdf), 1);
    QVERIFY(imagePdf(premier, 96) == imagePdf(m_pdf, 96));
    QVERIFY(f.command1()->isVisible());
}

// The same page as a PDF file where no printer can be had: without the button either.
void TestImpression::fenetreSansServeur()
{
    impression::redirigerVersPdf(QString());
    QTemporaryDir dossier;
    FenêtreDeTest f;
    f.show();
    Répondeur r({{QMessageBox::Ok}, {QMessageBox::Yes}});
    r.fichier = dossier.filePath(QStringLiteral("fenêtre.pdf"));
    bool boutonCaché = false;
    r.àLOuverture = [&](QMessageBox *) { boutonCaché = !f.command1()->isVisible(); };
    ImprimerFenetre(&f);
    QCOMPARE(r.titres(), (QStringList{QStringLiteral("Impression"), QStringLiteral("Impression")}));
    QVERIFY(boutonCaché);
    QCOMPARE(r.fichiersProposés.value(0).section(u'/', -1), f.windowTitle() + QStringLiteral(".pdf"));
    QCOMPARE(pages(r.fichier), 1);
    QCOMPARE(infoPdf(r.fichier, QStringLiteral("Title")), f.windowTitle());
    const QImage page = imagePdf(r.fichier, 96);
    const QRect dessin = cadre(page, [](QRgb c) { return !blanc(c); });
    const QRect attendu = surLaPage(FenêtreDeTest::Contenu);
    QVERIFY2((dessin.topLeft() - attendu.topLeft()).manhattanLength() <= 2
                 && qAbs(dessin.width() - attendu.width()) <= 1 && qAbs(dessin.height() - attendu.height()) <= 1,
             qPrintable(QStringLiteral("%1,%2 %3×%4").arg(dessin.x()).arg(dessin.y()).arg(dessin.width()).arg(dessin.height())));
    QVERIFY(f.command1()->isVisible());
}


void TestImpression::illustrationSansBouton_data()
{
    lignesDesIllustrations();
}

// Each real picture window prints its picture without its print button, wherever the button
// stands among its children (on three of them, inside the picture box).
void TestImpression::illustrationSansBouton()
{
    QFETCH(Illustration::Sorte, sorte);
    Illustration w(sorte, nullptr);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    auto *command1 = w.findChild<QPushButton *>(QStringLiteral("Command1"));
    QVERIFY(command1);
    Répondeur r;
    w.Command1_Click();
    QCOMPARE(r.titres(), QStringList{QStringLiteral("Impression")});
    QCOMPARE(pages(m_pdf), 1);
    QVERIFY(command1->isVisible());

    // Where the button stands on screen the picture is blank.
    const QImage page = imagePdf(m_pdf, 96);
    const QString bouton = boutonImprimé(page, QRect(command1->mapTo(&w, QPoint(0, 0)), command1->size()));
    QVERIFY2(bouton.isEmpty(), qPrintable(bouton));
    // Yet the picture itself is on the page.
    QVERIFY(!cadre(page, [](QRgb c) { return !blanc(c); }).isNull());
}
// The window closed while its print waits on a silent service: the print is given up at once,
// without a word.
void TestImpression::fenetreFermeePendantLAttente()
{
    impression::redirigerVersPdf(QString());
    ServiceMuet muet;
    QVERIFY(muet.prêt());
    const ServeurCups serveur(muet.adresse());
    FenêtreDeTest f;
    f.show();
    Répondeur r;
    QElapsedTimer chrono;
    qint64 fermée = -1;
    r.àLOuverture = [&](QMessageBox *) {
        chrono.start();
        QTimer::singleShot(500, &f, [&] {
            fermée = chrono.elapsed();
            f.close();
        });
    };
    ImprimerFenetre(&f);
    const qint64 fin = chrono.elapsed();
    QVERIFY(muet.connexions() > 0);
    QVERIFY(fermée >= 500);
    QVERIFY2(fin - fermée < 1500, qPrintable(QStringLiteral("%1 ms").arg(fin - fermée)));
    QCOMPARE(r.titres(), QStringList{QStringLiteral("Impression")});
    QVERIFY(!f.command1()->isHidden());
    QVERIFY(!QApplication::overrideCursor());
}

void TestImpression::pagesSousPaletteSombre_data()
{
    QTest::addColumn<int>("sorte"); // a picture window, or -1 for the result sheet
    QTest::newRow("feuille de résultats") << -1;
    QTest::newRow("InfoGain") << int(Illustration::Sorte::InfoGain);
    QTest::newRow("SchémaAdaptation") << int(Illustration::Sorte::SchémaAdaptation);
}

// Under a dark colour scheme a page prints as under a light one: black text on white, no
// light text lost on the white ground.
void TestImpression::pagesSousPaletteSombre()
{
    QFETCH(int, sorte);
    const auto imprimer = [&](const QString &chemin) {
        impression::redirigerVersPdf(chemin);
        Répondeur r;
        if (sorte < 0) {
            Torvel t;
            t.démarrer();
            bouton(t, QStringLiteral("Command7"))->click();
        } else {
            Illustration fenêtre(Illustration::Sorte(sorte), nullptr);
            fenêtre.show();
            ImprimerFenetre(&fenêtre);
        }
        return imagePdf(chemin, 96);
    };
    const QImage claire = imprimer(m_dossier.filePath(QStringLiteral("claire%1.pdf").arg(m_numéro)));

    const QPalette avant = QApplication::palette();
    const auto rétablir = qScopeGuard([&] { QApplication::setPalette(avant); });
    QPalette sombre(QColor(53, 53, 53), QColor(45, 45, 45));
    for (QPalette::ColorRole rôle : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        sombre.setColor(rôle, QColor(220, 220, 220));
    sombre.setColor(QPalette::Base, QColor(30, 30, 30));
    QApplication::setPalette(sombre);
    const QImage sous = imprimer(m_dossier.filePath(QStringLiteral("sombre%1.pdf").arg(m_numéro)));

    QVERIFY(!claire.isNull());
    QCOMPARE(sous.size(), claire.size());
    int noirs = 0;
    cadre(sous, [&noirs](QRgb c) { return noirs += noir(c), false; });
    QVERIFY2(noirs > 500, qPrintable(QString::number(noirs)));
    QVERIFY(sous == claire);
}

void TestImpression::deuxPressionsAccessibles_data()
{
    pagesSousPaletteSombre_data();
}

// A screen reader's "Press" reaches a button even under a modal box: pressed again while the
// print's question is open, the button starts no second print.
void TestImpression::deuxPressionsAccessibles()
{
    QFETCH(int, sorte);
    std::unique_ptr<Torvel> t;
    std::unique_ptr<Illustration> fenêtre;
    QPushButton *b = nullptr;
    if (sorte < 0) {
        t = std::make_unique<Torvel>();
        t->démarrer();
        b = bouton(*t, QStringLiteral("Command7"));
    } else {
        fenêtre = std::make_unique<Illustration>(Illustration::Sorte(sorte), nullptr);
        fenêtre->show();
        b = bouton(*fenêtre, QStringLiteral("Command1"));
    }
    QVERIFY(b);
    // Released just before each click, ahead of the click's own handler.
    int clics = 0;
    connect(b, &QPushButton::released, this, [&] { ++clics; });
    const auto presser = [b] {
        QAccessibleInterface *i = QAccessible::queryAccessibleInterface(b);
        QVERIFY(i && i->actionInterface());
        i->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    };
    // Each box is pressed through once it is open; it is answered only after the second
    // click, so that this click meets the box still open.
    QStringList boîtes;
    QTimer répondeur;
    connect(&répondeur, &QTimer::timeout, this, [&] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box)
            return;
        if (!box->property("vue").toBool()) {
            box->setProperty("vue", true);
            boîtes << box->text();
            if (boîtes.size() == 1)
                presser();
        }
        if (clics >= 2)
            box->button(QMessageBox::Ok)->click();
    });
    répondeur.start(5);
    presser();
    QTRY_VERIFY(QFileInfo::exists(m_pdf) && QApplication::activeModalWidget() == nullptr);
    QCOMPARE(clics, 2);
    QCOMPARE(boîtes, QStringList{Question});
    QCOMPARE(pages(m_pdf), 1);
}

QTEST_MAIN(TestImpression)
#include "tst_print.moc"
