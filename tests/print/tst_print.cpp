// SPDX-FileCopyrightText: 2026 N0CALL <n0call@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// Printing through the PDF seam: Print (Command7) and ImprimerFenetre write their page into a
// PDF file, read back with pdfinfo, pdftotext, pdftoppm and pdfimages. No printer is needed:
// CUPS_SERVER names a socket that does not exist (tests/CMakeLists.txt), so that the cases that
// leave the seam meet a print service that does not answer.

#include "outils.h"

#include "print/impression.h"
#include "resources/images.h"
#include "ui/windows/illustration.h"
#include "ui/windows/imprimante.h"
#include "ui/windows/imprimerfenetre.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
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
    // The user's home and configuration folders, empty: the program writes nothing there. The
    // cache folder is apart: fontconfig caches there the font folders the system's cache lacks.
    QTemporaryDir m_maison, m_configuration, m_cache;
    QString m_pdf;
    int m_numero = 0;
};

void TestImpression::initTestCase()
{
    QVERIFY(m_dossier.isValid() && m_maison.isValid() && m_configuration.isValid() && m_cache.isValid());
    qputenv("HOME", QFile::encodeName(m_maison.path()));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_configuration.path()));
    qputenv("XDG_CACHE_HOME", QFile::encodeName(m_cache.path()));
    forme::installerPolices();
    forme::installerTraductions();
    for (const char *outil : {"pdfinfo", "pdftotext", "pdftoppm"})
        QVERIFY2(!QStandardPaths::findExecutable(QString::fromLatin1(outil)).isEmpty(), outil);
}

void TestImpression::init()
{
    m_pdf = m_dossier.filePath(QStringLiteral("page%1.pdf").arg(++m_numero));
    impression::redirigerVersPdf(m_pdf);
}

void TestImpression::cleanup()
{
    impression::redirigerVersPdf(QString());
}

void TestImpression::question()
{
    Torvel t;
    t.demarrer();
    Repondeur r({{QMessageBox::Cancel}});
    bouton(t, QStringLiteral("Command7"))->click();
    QCOMPARE(r.messages.size(), 1);
    const Message &m = r.messages[0];
    QCOMPARE(m.titre, QStringLiteral("Impression"));
    QCOMPARE(m.texte, Question);
    QCOMPARE(m.boutons, QMessageBox::Ok | QMessageBox::Cancel);
    QCOMPARE(m.parDefaut, QMessageBox::Ok);
    QVERIFY(!m.icone);
}

void TestImpression::toucheDAcces()
{
    Torvel t;
    t.demarrer();
    t.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&t));
    Repondeur r({{QMessageBox::Cancel}});
    QTest::keyClick(&t, Qt::Key_P, Qt::AltModifier);
    QTRY_COMPARE(r.messages.size(), 1);
    QCOMPARE(r.messages[0].texte, Question);
}

void TestImpression::autreReponseQueOk_data()
{
    QTest::addColumn<int>("geste");
    QTest::addColumn<int>("bouton");
    QTest::newRow("Annuler") << int(Repondeur::Bouton) << int(QMessageBox::Cancel);
    QTest::newRow("Échap") << int(Repondeur::Echap) << int(QMessageBox::NoButton);
    QTest::newRow("case de fermeture") << int(Repondeur::Fermer) << int(QMessageBox::NoButton);
}

void TestImpression::autreReponseQueOk()
{
    QFETCH(int, geste);
    QFETCH(int, bouton);
    Torvel t;
    t.demarrer();
    const QStringList avant = etat(t);
    Repondeur r({{QMessageBox::StandardButton(bouton), Repondeur::Geste(geste)}});
    outils::bouton(t, QStringLiteral("Command7"))->click();
    QCOMPARE(r.titres(), QStringList{QStringLiteral("Impression")});
    QVERIFY(!QFileInfo::exists(m_pdf));
    // Nothing computed: no sheet yet, no result, the inputs still enabled.
    QVERIFY(!t.imprimante());
    QVERIFY(entreesLibres(t));
    QCOMPARE(etat(t), avant);
}

void TestImpression::feuilleDeDepart()
{
    Torvel t;
    t.demarrer();
    Repondeur r;
    bouton(t, QStringLiteral("Command7"))->click();
    QCOMPARE(r.titres(), QStringList{QStringLiteral("Impression")});
    QVERIFY(QFileInfo::exists(m_pdf));
    QCOMPARE(pages(m_pdf), 1);
    QCOMPARE(infoPdf(m_pdf, QStringLiteral("Title")), NomDuDocument);

    // The calculation ran: results on both windows, the inputs locked.
    QCOMPARE(resultats(t), DepartAffiche);
    QCOMPARE(resultats(*t.imprimante()), DepartAffiche);
    QVERIFY(!saisie(t, 0)->isEnabled());
    QVERIFY(!spire(t)->isEnabled());

    const QString texte = textePdf(m_pdf);
    const QString ecart = verifierLignes(texte, {"1255", "8", "50", "2", "8"}, DepartAffiche);
    QVERIFY2(ecart.isEmpty(), qPrintable(ecart + QStringLiteral("\n") + texte));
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
    QVERIFY2(
        gris.isNull(),
        qPrintable(
            QStringLiteral("gris dans %1,%2 %3×%4").arg(gris.x()).arg(gris.y()).arg(gris.width()).arg(gris.height())));
    QVERIFY2(noirs > 2000, qPrintable(QString::number(noirs)));
    // The sheet at its own size inside the margins of 10 mm.
    const double marge = 10 / 25.4;
    const QString regleFausse = regleMalPlacee(page, 150, QMarginsF(marge, marge, marge, marge));
    QVERIFY2(regleFausse.isEmpty(), qPrintable(regleFausse));
}

void TestImpression::exemple1()
{
    Torvel t;
    t.demarrer();
    bouton(t, QStringLiteral("Command1(3)"))->click();
    Repondeur r;
    bouton(t, QStringLiteral("Command7"))->click();
    QCOMPARE(r.titres(), QStringList{QStringLiteral("Impression")});
    QCOMPARE(pages(m_pdf), 1);
    const QString texte = textePdf(m_pdf);
    const QString ecart = verifierLignes(texte, {"438,5", "10", "75", "6", "32"}, Exemple1Affiche);
    QVERIFY2(ecart.isEmpty(), qPrintable(ecart + QStringLiteral("\n") + texte));
}

// Under a point-decimal locale the page shows the locale's separator.
void TestImpression::localeAPoint()
{
    const QLocale avant;
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    const auto retablir = qScopeGuard([&] { QLocale::setDefault(avant); });
    Torvel t;
    t.demarrer();
    Repondeur r;
    bouton(t, QStringLiteral("Command7"))->click();
    QCOMPARE(r.titres(), QStringList{QStringLiteral("Impression")});
    QStringList attendus = DepartAffiche;
    attendus.replaceInStrings(QStringLiteral(","), QStringLiteral("."));
    const QString texte = textePdf(m_pdf);
    const QString ecart = verifierLignes(texte, {"1255", "8", "50", "2", "8"}, attendus);
    QVERIFY2(ecart.isEmpty(), qPrintable(ecart + QStringLiteral("\n") + texte));
}

void TestImpression::apresNouveau()
{
    Torvel t;
    t.demarrer();
    bouton(t, QStringLiteral("Command1(1)"))->click(); // a calculation fills the sheet
    QVERIFY(t.imprimante());
    bouton(t, QStringLiteral("Command1(0)"))->click();
    const QStringList avant = etat(t);

    Repondeur r({{QMessageBox::Ok}});
    bouton(t, QStringLiteral("Command7"))->click();
    // The failed calculation says so; nothing is printed and no label changes.
    QCOMPARE(r.titres(), (QStringList{QStringLiteral("Impression"), QStringLiteral("Erreur !")}));
    QVERIFY(!QFileInfo::exists(m_pdf));
    QCOMPARE(etat(t), avant);
    QCOMPARE(resultats(*t.imprimante()), DepartAffiche);
}

void TestImpression::filNul()
{
    Torvel t;
    t.demarrer();
    bouton(t, QStringLiteral("Command1(3)"))->click(); // Example 1 fills the sheet
    bouton(t, QStringLiteral("Command1(0)"))->click();
    remplir(t, {"1255", "8", "50", "0", "8"});

    Repondeur r({{QMessageBox::Ok}});
    bouton(t, QStringLiteral("Command7"))->click();
    QCOMPARE(r.titres(), (QStringList{QStringLiteral("Impression"), QStringLiteral("Erreur !")}));
    QVERIFY(!QFileInfo::exists(m_pdf));
    // Results 1 to 11 were computed and written on both windows; the twelfth failed.
    const QStringList onze = DepartAffiche.mid(0, 11);
    QCOMPARE(resultats(t).mid(0, 11), onze);
    QCOMPARE(texte(t, QStringLiteral("ImpédLignCoax")), QString());
    QCOMPARE(resultats(*t.imprimante()).mid(0, 11), onze);
    QCOMPARE(texte(*t.imprimante(), QStringLiteral("ImpédLignCoax")), Exemple1Affiche[11]);
    QVERIFY(entreesLibres(t));
}

void TestImpression::deuxFois()
{
    Torvel t;
    t.demarrer();
    Repondeur r;
    bouton(t, QStringLiteral("Command7"))->click();
    const QString premier = m_pdf;
    m_pdf = m_dossier.filePath(QStringLiteral("page%1-bis.pdf").arg(m_numero));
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
    t.demarrer();
    Repondeur r;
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
    const QRect feuilleImprimee
        = cadre(page, [](QRgb c) { return qRed(c) > 0xE0 && qGreen(c) < 0x20 && qBlue(c) < 0x20; });
    // 6300 × 7110 twips, that is 4.375 × 4.9375 inches, in the top left corner inside the
    // margins of 10 mm.
    const double marge = 10 / 25.4 * dpi;
    const auto pres = [](double a, double b) { return qAbs(a - b) <= 2; };
    QVERIFY2(pres(feuilleImprimee.left(), marge) && pres(feuilleImprimee.top(), marge)
                 && pres(feuilleImprimee.width(), 4.375 * dpi) && pres(feuilleImprimee.height(), 4.9375 * dpi),
             qPrintable(QStringLiteral("%1,%2 %3×%4")
                            .arg(feuilleImprimee.left())
                            .arg(feuilleImprimee.top())
                            .arg(feuilleImprimee.width())
                            .arg(feuilleImprimee.height())));
    // Nothing else is printed outside the sheet.
    const QRect tout = cadre(page, [](QRgb c) { return !blanc(c); });
    QCOMPARE(tout, feuilleImprimee);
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
    Repondeur r;
    imprimerSansPage(r);
    if (QTest::currentTestFailed())
        return;
    QVERIFY2(r.messages[1].texte.contains(QStringLiteral("n'a pas pu être enregistrée")),
             qPrintable(r.messages[1].texte));
    QVERIFY2(r.messages[1].texte.contains(chemin), qPrintable(r.messages[1].texte));
    QCOMPARE(r.messages[1].boutons, QMessageBox::Ok);
}

void TestImpression::sansServeur_data()
{
    QTest::addColumn<int>("reponse");
    QTest::addColumn<QString>("choisi"); // the answer to the save dialog; empty: Cancel
    QTest::addColumn<QString>("ecrit"); // the file that must then exist
    QTest::newRow("Non") << int(QMessageBox::No) << QString() << QString();
    QTest::newRow("Oui, puis Annuler") << int(QMessageBox::Yes) << QString() << QString();
    QTest::newRow("Oui, puis un fichier") << int(QMessageBox::Yes) << "feuille.pdf"
                                          << "feuille.pdf";
    QTest::newRow("Oui, puis un nom sans extension") << int(QMessageBox::Yes) << "feuille"
                                                     << "feuille.pdf";
}

// The real road, without the seam: no print service runs where libcups looks for one.
void TestImpression::sansServeur()
{
    QFETCH(int, reponse);
    QFETCH(QString, choisi);
    QFETCH(QString, ecrit);
    impression::redirigerVersPdf(QString());
    QTemporaryDir dossier;
    Repondeur r({{QMessageBox::Ok}, {QMessageBox::StandardButton(reponse)}});
    if (!choisi.isEmpty())
        r.fichier = dossier.filePath(choisi);
    imprimerSansPage(r);
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(r.messages[1].texte,
             QStringLiteral("Aucun service d'impression n'est disponible : la page ne peut pas être imprimée.\n\n"
                            "Voulez-vous l'enregistrer dans un fichier PDF ?"));
    verifierOffreDePdf(r, ecrit.isEmpty() ? QString() : dossier.filePath(ecrit));
    QCOMPARE(QDir(dossier.path()).entryList(QDir::Files), ecrit.isEmpty() ? QStringList() : QStringList{ecrit});
    // The save dialog leaves no settings file behind (Qt's own, QtProject.conf).
    for (const QTemporaryDir *d : {&m_maison, &m_configuration})
        QCOMPARE(QDir(d->path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList());
}

void TestImpression::fenetreAnnulee_data()
{
    autreReponseQueOk_data();
}

void TestImpression::fenetreAnnulee()
{
    QFETCH(int, geste);
    QFETCH(int, bouton);
    FenetreDeTest f;
    f.show();
    Repondeur r({{QMessageBox::StandardButton(bouton), Repondeur::Geste(geste)}});
    ImprimerFenetre(&f);
    QCOMPARE(r.messages.size(), 1);
    QCOMPARE(r.messages[0].titre, QStringLiteral("Impression"));
    QCOMPARE(r.messages[0].texte, Question);
    QCOMPARE(r.messages[0].boutons, QMessageBox::Ok | QMessageBox::Cancel);
    QCOMPARE(r.messages[0].parDefaut, QMessageBox::Ok);
    QVERIFY(!QFileInfo::exists(m_pdf));
    QVERIFY(f.command1()->isVisible());
    QVERIFY(f.isVisible());
}

void TestImpression::fenetreImprimee()
{
    FenetreDeTest f;
    f.show();
    Repondeur r;
    ImprimerFenetre(&f);
    QCOMPARE(r.titres(), QStringList{QStringLiteral("Impression")});
    QCOMPARE(pages(m_pdf), 1);
    QCOMPARE(infoPdf(m_pdf, QStringLiteral("Title")), f.windowTitle());
    QVERIFY(f.command1()->isVisible());

    const QImage page = imagePdf(m_pdf, 96);
    const QRect dessin = cadre(page, [](QRgb c) { return !blanc(c); });
    const QRect attendu = surLaPage(FenetreDeTest::Contenu);
    QVERIFY2(
        qAbs(dessin.left() - attendu.left()) <= 1 && qAbs(dessin.top() - attendu.top()) <= 1
            && qAbs(dessin.width() - attendu.width()) <= 1 && qAbs(dessin.height() - attendu.height()) <= 1,
        qPrintable(
            QStringLiteral("%1,%2 %3×%4").arg(dessin.x()).arg(dessin.y()).arg(dessin.width()).arg(dessin.height())));
    const QString bouton = boutonImprime(page, FenetreDeTest::Bouton);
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
    FenetreDeTest f;
    f.show();
    Repondeur r;
    bool boutonCachePendantLeMessage = false;
    r.aLOuverture = [&](QMessageBox *box) {
        if (box->text() != Question)
            boutonCachePendantLeMessage = !f.command1()->isVisible();
    };
    ImprimerFenetre(&f);
    QCOMPARE(r.titres(), (QStringList{QStringLiteral("Impression"), QStringLiteral("Impression")}));
    QVERIFY2(r.messages[1].texte.contains(chemin), qPrintable(r.messages[1].texte));
    QVERIFY(boutonCachePendantLeMessage);
    QVERIFY(f.command1()->isVisible());
    QVERIFY(f.isVisible());
}

void TestImpression::fenetreDeuxFois()
{
    FenetreDeTest f;
    f.show();
    Repondeur r;
    ImprimerFenetre(&f);
    const QString premier = m_pdf;
    m_pdf = m_dossier.filePath(QStringLiteral("fenetre%1-bis.pdf").arg(m_numero));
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
    FenetreDeTest f;
    f.show();
    Repondeur r({{QMessageBox::Ok}, {QMessageBox::Yes}});
    r.fichier = dossier.filePath(QStringLiteral("fenêtre.pdf"));
    bool boutonCache = false;
    r.aLOuverture = [&](QMessageBox *) { boutonCache = !f.command1()->isVisible(); };
    ImprimerFenetre(&f);
    QCOMPARE(r.titres(), (QStringList{QStringLiteral("Impression"), QStringLiteral("Impression")}));
    QVERIFY(boutonCache);
    QCOMPARE(r.fichiersProposes.value(0).section(u'/', -1), f.windowTitle() + QStringLiteral(".pdf"));
    QCOMPARE(pages(r.fichier), 1);
    QCOMPARE(infoPdf(r.fichier, QStringLiteral("Title")), f.windowTitle());
    const QImage page = imagePdf(r.fichier, 96);
    const QRect dessin = cadre(page, [](QRgb c) { return !blanc(c); });
    const QRect attendu = surLaPage(FenetreDeTest::Contenu);
    QVERIFY2(
        (dessin.topLeft() - attendu.topLeft()).manhattanLength() <= 2 && qAbs(dessin.width() - attendu.width()) <= 1
            && qAbs(dessin.height() - attendu.height()) <= 1,
        qPrintable(
            QStringLiteral("%1,%2 %3×%4").arg(dessin.x()).arg(dessin.y()).arg(dessin.width()).arg(dessin.height())));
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
    Repondeur r;
    w.Command1_Click();
    QCOMPARE(r.titres(), QStringList{QStringLiteral("Impression")});
    QCOMPARE(pages(m_pdf), 1);
    QVERIFY(command1->isVisible());

    // Where the button stands on screen the picture is blank.
    const QImage page = imagePdf(m_pdf, 96);
    const QString bouton = boutonImprime(page, QRect(command1->mapTo(&w, QPoint(0, 0)), command1->size()));
    QVERIFY2(bouton.isEmpty(), qPrintable(bouton));
    // Yet the picture itself is on the page, whole and sharp: drawn from its SVG at three
    // times its size on screen, which puts 288 of its pixels in an inch of paper.
    QVERIFY(!cadre(page, [](QRgb c) { return !blanc(c); }).isNull());
    const QSize taille = QImageReader(ressources::image(Illustration::fichierImage(sorte))).size();
    QCOMPARE(imagesPdf(m_pdf),
             QStringList{QStringLiteral("%1×%2 pixels, 288×288 ppp").arg(3 * taille.width()).arg(3 * taille.height())});
}
// The window closed while its print waits on a silent service: the print is given up at once,
// without a word.
void TestImpression::fenetreFermeePendantLAttente()
{
    impression::redirigerVersPdf(QString());
    ServiceMuet muet;
    QVERIFY(muet.pret());
    const ServeurCups serveur(muet.adresse());
    FenetreDeTest f;
    f.show();
    Repondeur r;
    QElapsedTimer chrono;
    qint64 fermee = -1;
    r.aLOuverture = [&](QMessageBox *) {
        chrono.start();
        QTimer::singleShot(500, &f, [&] {
            fermee = chrono.elapsed();
            f.close();
        });
    };
    ImprimerFenetre(&f);
    const qint64 fin = chrono.elapsed();
    QVERIFY(muet.connexions() > 0);
    QVERIFY(fermee >= 500);
    QVERIFY2(fin - fermee < 1500, qPrintable(QStringLiteral("%1 ms").arg(fin - fermee)));
    QCOMPARE(r.titres(), QStringList{QStringLiteral("Impression")});
    QVERIFY(!f.command1()->isHidden());
    QVERIFY(!QApplication::overrideCursor());
}

void TestImpression::pagesSousPaletteSombre_data()
{
    QTest::addColumn<int>("sorte"); // a picture window, or -1 for the result sheet
    QTest::newRow("feuille de résultats") << -1;
    QTest::newRow("InfoGain") << int(Illustration::Sorte::InfoGain);
    QTest::newRow("SchémaAdaptation") << int(Illustration::Sorte::SchemaAdaptation);
}

// Under a dark colour scheme a page prints as under a light one: black text on white, no
// light text lost on the white ground.
void TestImpression::pagesSousPaletteSombre()
{
    QFETCH(int, sorte);
    const auto imprimer = [&](const QString &chemin) {
        impression::redirigerVersPdf(chemin);
        Repondeur r;
        if (sorte < 0) {
            Torvel t;
            t.demarrer();
            bouton(t, QStringLiteral("Command7"))->click();
        } else {
            Illustration fenetre(Illustration::Sorte(sorte), nullptr);
            fenetre.show();
            ImprimerFenetre(&fenetre);
        }
        return imagePdf(chemin, 96);
    };
    const QImage claire = imprimer(m_dossier.filePath(QStringLiteral("claire%1.pdf").arg(m_numero)));

    const QPalette avant = QApplication::palette();
    const auto retablir = qScopeGuard([&] { QApplication::setPalette(avant); });
    QPalette sombre(QColor(53, 53, 53), QColor(45, 45, 45));
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        sombre.setColor(role, QColor(220, 220, 220));
    sombre.setColor(QPalette::Base, QColor(30, 30, 30));
    QApplication::setPalette(sombre);
    const QImage sous = imprimer(m_dossier.filePath(QStringLiteral("sombre%1.pdf").arg(m_numero)));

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
    std::unique_ptr<Illustration> fenetre;
    QPushButton *b = nullptr;
    if (sorte < 0) {
        t = std::make_unique<Torvel>();
        t->demarrer();
        b = bouton(*t, QStringLiteral("Command7"));
    } else {
        fenetre = std::make_unique<Illustration>(Illustration::Sorte(sorte), nullptr);
        fenetre->show();
        b = bouton(*fenetre, QStringLiteral("Command1"));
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
    QStringList boites;
    QTimer repondeur;
    connect(&repondeur, &QTimer::timeout, this, [&] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box)
            return;
        if (!box->property("vue").toBool()) {
            box->setProperty("vue", true);
            boites << box->text();
            if (boites.size() == 1)
                presser();
        }
        if (clics >= 2)
            box->button(QMessageBox::Ok)->click();
    });
    repondeur.start(5);
    presser();
    QTRY_VERIFY(QFileInfo::exists(m_pdf) && QApplication::activeModalWidget() == nullptr);
    QCOMPARE(clics, 2);
    QCOMPARE(boites, QStringList{Question});
    QCOMPARE(pages(m_pdf), 1);
}

QTEST_MAIN(TestImpression)
#include "tst_print.moc"
