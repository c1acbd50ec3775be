// SPDX-FileCopyrightText: 2026 N0CALL <n0call@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// The four picture windows and the about window: how the main window opens them, their frame,
// their controls, and that only the close box closes them.
#include "fenetre.h"
#include "print/impression.h"
#include "resources/images.h"
#include "ui/common/geometrie.h"
#include "ui/common/polices.h"
#include "ui/main/programme.h"
#include "ui/main/torvel.h"
#include "ui/windows/accueil.h"
#include "ui/windows/illustration.h"
#include "ui/windows/informations.h"

#include <QAccessible>
#include <QApplication>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QScreen>
#include <QSvgRenderer>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>

using forme::px;
using forme::rectTwips;

namespace {

// Runs `action` on the first modal window other than `hors` that opens, from the event loop
// that window runs; a window that never opens leaves `vu` false.
class Pendant : public QObject
{
public:
    Pendant(std::function<void(QWidget *)> action, QWidget *hors = nullptr) : m_action(std::move(action)), m_hors(hors)
    {
        connect(&m_minuterie, &QTimer::timeout, this, [this] {
            QWidget *w = QApplication::activeModalWidget();
            if (!w || w == m_hors || vu)
                return;
            vu = true;
            m_minuterie.stop();
            m_action(w);
        });
        m_minuterie.start(5);
    }
    bool vu = false;

private:
    std::function<void(QWidget *)> m_action;
    QWidget *m_hors;
    QTimer m_minuterie;
};

// Clicks through the window system, the road that modality blocks.
void cliquerFenetre(QWidget *w)
{
    QWindow *fenetre = w->window()->windowHandle();
    QTest::mouseClick(fenetre, Qt::LeftButton, {}, w->mapTo(w->window(), w->rect().center()));
}

QRect placeDansImage(QWidget *w, QWidget *image)
{
    // Positions inside a picture box count from its inner corner.
    return w->geometry().translated(-image->contentsRect().topLeft());
}

// The widget drawn into an image of that pixel ratio.
QImage rendu(QWidget *w, QWidget::RenderFlags drapeaux, qreal densite = 1)
{
    QImage img(w->size() * densite, QImage::Format_ARGB32_Premultiplied);
    img.setDevicePixelRatio(densite);
    img.fill(Qt::transparent);
    w->render(&img, QPoint(), QRegion(), drapeaux);
    return img;
}

// How many pixels of two images of the same size differ by more than `tolerance` in a channel.
int pixelsDifferents(const QImage &a, const QImage &b, int tolerance)
{
    if (a.size() != b.size())
        return -1;
    int n = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            n += std::abs(qRed(p) - qRed(q)) > tolerance || std::abs(qGreen(p) - qGreen(q)) > tolerance
                 || std::abs(qBlue(p) - qBlue(q)) > tolerance || std::abs(qAlpha(p) - qAlpha(q)) > tolerance;
        }
    return n;
}

} // namespace

class TestWindows : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void opening_data();
    void opening();
    void pictureWindow_data();
    void pictureWindow();
    void printButton_data();
    void printButton();
    void aboutWindow_data();
    void aboutWindow();
    void printButtonNames_data();
    void printButtonNames();
    void windowIcon();
    void focusAfterCalculation_data();
    void focusAfterCalculation();
    void welcomeIgnoresDelete();

private:
    Illustration *montrer(Illustration::Sorte sorte);

    std::unique_ptr<Torvel> m_torvel;
    std::unique_ptr<QWidget> m_fenetre;
};

void TestWindows::initTestCase()
{
    forme::installerPolices();
    // Run at a scale (tst_windows_echelle_2), the screen has its pixel ratio.
    if (qEnvironmentVariableIsSet("QT_SCALE_FACTOR"))
        QCOMPARE(QGuiApplication::primaryScreen()->devicePixelRatio(),
                 qEnvironmentVariable("QT_SCALE_FACTOR").toDouble());
}

void TestWindows::init()
{
    m_torvel = std::make_unique<Torvel>();
    m_torvel->demarrer();
    QVERIFY(QTest::qWaitForWindowActive(m_torvel.get()));
}

void TestWindows::cleanup()
{
    m_fenetre.reset();
    m_torvel.reset();
}

void TestWindows::opening_data()
{
    QTest::addColumn<QString>("bouton");
    QTest::addColumn<int>("touche"); // Alt plus this key; 0: a click on the button
    QTest::addColumn<QString>("nom");
    QTest::addColumn<QString>("titre");
    QTest::addColumn<QSize>("client"); // twips

    const QString general = QStringLiteral("Schéma Général de l'antenne");
    const QString adaptation = QStringLiteral("Schéma de l'Adaptation d'impédance");
    const QString gain = QStringLiteral("Gain théorique d'une antenne hélice en fonction du nombre de spires");
    const QString angle
        = QStringLiteral("Angle d'ouverture à -3 dB d'une antenne hélice en fonction du nombre de spires");
    const QString info = QStringLiteral("Comment contacter l'auteur");
    QTest::newRow("SchémaGénéral click") << "Command2" << 0 << "SchémaGénéral" << general << QSize(6615, 3735);
    QTest::newRow("SchémaGénéral Alt+G") << "Command2" << int(Qt::Key_G) << "SchémaGénéral" << general
                                         << QSize(6615, 3735);
    QTest::newRow("SchémaAdaptation click") << "Command3" << 0 << "SchémaAdaptation" << adaptation << QSize(9375, 5775);
    QTest::newRow("SchémaAdaptation Alt+A")
        << "Command3" << int(Qt::Key_A) << "SchémaAdaptation" << adaptation << QSize(9375, 5775);
    QTest::newRow("InfoGain click") << "Command6" << 0 << "InfoGain" << gain << QSize(9375, 7095);
    QTest::newRow("InfoAngle click") << "Command4" << 0 << "InfoAngle" << angle << QSize(9375, 7215);
    QTest::newRow("Informations click") << "Command5" << 0 << "Informations" << info << QSize(6930, 1770);
    QTest::newRow("Informations Alt+I") << "Command5" << int(Qt::Key_I) << "Informations" << info << QSize(6930, 1770);
}

void TestWindows::opening()
{
    QFETCH(QString, bouton);
    QFETCH(int, touche);
    QFETCH(QString, nom);
    QFETCH(QString, titre);
    QFETCH(QSize, client);

    Torvel *torvel = m_torvel.get();
    auto *saisie0 = torvel->findChild<QLineEdit *>(QStringLiteral("Saisie(0)"));
    auto *nouveau = torvel->findChild<QPushButton *>(QStringLiteral("Command1(0)"));
    auto *commande = torvel->findChild<QPushButton *>(bouton);
    QVERIFY(saisie0 && nouveau && commande);
    QCOMPARE(saisie0->text(), QStringLiteral("1255"));

    QPointer<QWidget> ouverte;
    bool resteOuverte = false;
    bool fermee = false;
    Repondeur repondeur({QMessageBox::Cancel}); // an Enter that printed would ask first
    Pendant pendant(
        [&](QWidget *w) {
            ouverte = w;
            // What the close box does; a window it failed to close is ended so that the test goes on.
            const auto fermer = qScopeGuard([&fermee, w] {
                w->close();
                fermee = !w->isVisible();
                if (!fermee)
                    static_cast<QDialog *>(w)->done(QDialog::Rejected);
            });
            QCOMPARE(w->objectName(), nom);
            QCOMPARE(w->windowTitle(), titre);
            QCOMPARE(w->size(), QSize(px(client.width()), px(client.height())));
            QCOMPARE(w->minimumSize(), w->maximumSize());
            QVERIFY(qobject_cast<QDialog *>(w) && qobject_cast<QDialog *>(w)->isModal());
            // Owned by the main window: a transient dialog, out of the task bar.
            QCOMPARE(w->parentWidget(), torvel);
            QCOMPARE(w->windowType(), Qt::Dialog);
            const Qt::WindowFlags f = w->windowFlags();
            QVERIFY(f & Qt::WindowCloseButtonHint);
            QVERIFY(
                !(f & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint | Qt::WindowContextHelpButtonHint)));
            const QPoint centre = w->screen()->availableGeometry().center();
            QVERIFY2((w->frameGeometry().center() - centre).manhattanLength() <= 2, "centred on the screen");

            // The main window takes no click while this one is open.
            cliquerFenetre(nouveau);
            QCOMPARE(saisie0->text(), QStringLiteral("1255"));

            // Neither Escape nor Enter closes it, or prints, away from the print button;
            // Escape does nothing on it either (Enter presses it: printButton).
            w->setFocus();
            for (Qt::Key k : {Qt::Key_Escape, Qt::Key_Return, Qt::Key_Enter})
                QTest::keyClick(w, k);
            if (auto *b = w->findChild<QPushButton *>(QStringLiteral("Command1"))) {
                b->setFocus();
                QTest::keyClick(b, Qt::Key_Escape);
            }
            resteOuverte = w->isVisible() && QApplication::activeModalWidget() == w;
        },
        torvel);

    if (touche) {
        // An access key presses the button for a moment, then clicks it.
        QTest::keyClick(torvel, Qt::Key(touche), Qt::AltModifier);
        QTRY_VERIFY2(pendant.vu, "the window opened modally");
    } else {
        QTest::mouseClick(commande, Qt::LeftButton);
        QVERIFY2(pendant.vu, "the window opened modally");
    }
    QVERIFY(resteOuverte);
    QVERIFY2(fermee, "the close box closes it");
    QCOMPARE(repondeur.messages.size(), 0);
    QVERIFY2(ouverte.isNull(), "destroyed by its close box");
    QCOMPARE(QApplication::activeModalWidget(), nullptr);
    // The main window is unchanged and takes input again.
    QCOMPARE(saisie0->text(), QStringLiteral("1255"));
    cliquerFenetre(nouveau);
    QCOMPARE(saisie0->text(), QString());
}

Illustration *TestWindows::montrer(Illustration::Sorte sorte)
{
    auto *w = new Illustration(sorte, m_torvel.get());
    m_fenetre.reset(w);
    w->show();
    w->activateWindow();
    // A dialog counts as active as soon as its parent is; wait for the window itself.
    return QTest::qWaitFor([w] { return QApplication::activeWindow() == w; }) ? w : nullptr;
}

void TestWindows::pictureWindow_data()
{
    QTest::addColumn<Illustration::Sorte>("sorte");
    QTest::addColumn<QSize>("taille"); // of the picture, pixels
    QTest::addColumn<QRect>("bouton"); // twips
    QTest::addColumn<bool>("dansImage");
    QTest::addColumn<QString>("infobulle");
    QTest::addColumn<bool>("credit");

    const QString imprimer = QStringLiteral("Imprimer le schéma !");
    QTest::newRow("SchémaGénéral") << Illustration::Sorte::SchemaGeneral << QSize(437, 245)
                                   << QRect(6000, 120, 495, 495) << false << imprimer << false;
    QTest::newRow("SchémaAdaptation") << Illustration::Sorte::SchemaAdaptation << QSize(621, 381)
                                      << QRect(8760, 120, 495, 495) << true << imprimer << false;
    // The gain's curve ends in the top right corner: its button stands on the blank right edge.
    QTest::newRow("InfoGain") << Illustration::Sorte::InfoGain << QSize(622, 469) << QRect(8760, 4950, 495, 495) << true
                              << QString() << true;
    QTest::newRow("InfoAngle") << Illustration::Sorte::InfoAngle << QSize(622, 478) << QRect(8760, 120, 495, 495)
                               << true << QString() << true;
}

void TestWindows::pictureWindow()
{
    QFETCH(Illustration::Sorte, sorte);
    QFETCH(QSize, taille);
    QFETCH(QRect, bouton);
    QFETCH(bool, dansImage);
    QFETCH(QString, infobulle);
    QFETCH(bool, credit);

    Illustration *w = montrer(sorte);
    QVERIFY(w);
    auto *image = w->findChild<QFrame *>(QStringLiteral("Picture1"));
    auto *command1 = w->findChild<QPushButton *>(QStringLiteral("Command1"));
    QVERIFY(image && command1);

    // The picture box fills the window with a sunken border.
    QCOMPARE(image->geometry(), w->rect());
    QCOMPARE(image->frameShadow(), QFrame::Sunken);
    QVERIFY(image->frameWidth() > 0);

    // The print button: no caption, the printer picture, at its place, on the window or inside
    // the picture box, and on top where it lies on the window.
    QVERIFY(command1->text().isEmpty());
    QVERIFY(!command1->icon().isNull());
    QCOMPARE(command1->iconSize(), QSize(24, 23));
    QVERIFY(!command1->autoDefault() && !command1->isDefault());
    QCOMPARE(command1->toolTip(), infobulle);
    const QRect attendu = rectTwips(bouton.x(), bouton.y(), bouton.width(), bouton.height());
    if (dansImage) {
        QCOMPARE(command1->parentWidget(), image);
        QCOMPARE(placeDansImage(command1, image), attendu);
    } else {
        QCOMPARE(command1->parentWidget(), w);
        QCOMPARE(command1->geometry(), attendu);
        QCOMPARE(w->childAt(attendu.center()), command1);
    }
    QVERIFY(command1->isVisible());

    // The credit on the charts lies inside the picture, just left of the button.
    auto *label1 = w->findChild<QLabel *>(QStringLiteral("Label1"));
    QCOMPARE(label1 != nullptr, credit);
    if (label1) {
        QCOMPARE(label1->parentWidget(), image);
        QCOMPARE(placeDansImage(label1, image), rectTwips(6000, 120, 2655, 255));
        QVERIFY(!label1->text().isEmpty());
        QVERIFY(QFontMetrics(label1->font()).horizontalAdvance(label1->text()) <= label1->width());
        QCOMPARE(label1->palette().color(QPalette::WindowText), label1->palette().color(QPalette::ButtonText));
    }

    // The picture loads at its size and stands at the inner top left corner of the box, drawn
    // for the screen's pixel ratio: on a screen at a scale of 2 (tst_windows_echelle_2) it is
    // as sharp as the screen, and no larger.
    QSvgRenderer svg(ressources::image(Illustration::fichierImage(sorte)));
    QVERIFY(svg.isValid());
    QCOMPARE(svg.defaultSize(), taille);
    const qreal densite = image->devicePixelRatioF();
    const QRect interieur = image->contentsRect();
    QImage attendue(interieur.size() * densite, QImage::Format_ARGB32_Premultiplied);
    attendue.setDevicePixelRatio(densite);
    attendue.fill(image->palette().color(QPalette::Window));
    {
        QPainter p(&attendue);
        svg.render(&p, QRectF(QPointF(0, 0), taille));
    }
    const QImage aLEcran = rendu(image, QWidget::DrawWindowBackground, densite);
    const QRect pixelsInterieurs(interieur.topLeft() * densite, interieur.size() * densite);
    // Antialiasing may differ by a shade where the drawing is shifted by the border.
    QCOMPARE(pixelsDifferents(aLEcran.copy(pixelsInterieurs), attendue, 8), 0);
    // The checks below count in points.
    const QImage seule = rendu(image, QWidget::DrawWindowBackground);

    // The button covers nothing of the picture: around it, 8 pixels wide, the picture is blank.
    const QRect autour = (dansImage ? command1->geometry() : command1->geometry().translated(-image->pos()))
                             .adjusted(-8, -8, 8, 8)
                             .intersected(interieur);
    const QRgb fond = seule.pixel(autour.center());
    int couverts = 0;
    for (int y = autour.top(); y <= autour.bottom(); ++y)
        for (int x = autour.left(); x <= autour.right(); ++x)
            couverts += seule.pixel(x, y) != fond;
    QCOMPARE(couverts, 0);

    // The credit is transparent: the chart shows around its letters.
    if (label1) {
        const QImage avecEnfants = rendu(image, QWidget::DrawWindowBackground | QWidget::DrawChildren);
        int memes = 0;
        const QRect zone = label1->geometry();
        for (int y = zone.top(); y <= zone.bottom(); ++y)
            for (int x = zone.left(); x <= zone.right(); ++x)
                memes += avecEnfants.pixel(x, y) == seule.pixel(x, y);
        QVERIFY2(memes > zone.width() * zone.height() / 2, "chart visible through the credit");
        QVERIFY2(avecEnfants.copy(zone) != seule.copy(zone), "credit text drawn");
    }

    // Tab order: the picture box, then the print button (then the credit, which takes no focus).
    QCOMPARE(image->nextInFocusChain(), static_cast<QWidget *>(command1));
    if (label1)
        QCOMPARE(command1->nextInFocusChain(), static_cast<QWidget *>(label1));
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(image));
    QTest::keyClick(image, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(command1));
}

void TestWindows::printButton_data()
{
    fenetre::lignesDesIllustrations();
}

void TestWindows::printButton()
{
    QFETCH(Illustration::Sorte, sorte);
    Illustration *w = montrer(sorte);
    QVERIFY(w);
    auto *command1 = w->findChild<QPushButton *>(QStringLiteral("Command1"));
    QVERIFY(command1);

    Repondeur repondeur({QMessageBox::Cancel});
    QTest::mouseClick(command1, Qt::LeftButton);
    QCOMPARE(repondeur.messages.size(), 1);
    QCOMPARE(repondeur.messages[0].titre, QStringLiteral("Impression"));
    QCOMPARE(repondeur.messages[0].texte, QStringLiteral("Veuillez préparer l'imprimante."));
    // Cancel leaves the window as it was.
    QVERIFY(w->isVisible());
    QVERIFY(command1->isVisible());

    // Twice in a row: it asks each time.
    QTest::mouseClick(command1, Qt::LeftButton);
    QCOMPARE(repondeur.messages.size(), 2);

    // Enter presses the button once it has the focus, and only then.
    auto *image = w->findChild<QWidget *>(QStringLiteral("Picture1"));
    image->setFocus();
    QTest::keyClick(image, Qt::Key_Return);
    QCOMPARE(repondeur.messages.size(), 2);
    QTest::keyClick(image, Qt::Key_Tab);
    QCOMPARE(w->focusWidget(), command1);
    QTest::keyClick(command1, Qt::Key_Return);
    QCOMPARE(repondeur.messages.size(), 3);
    QTest::keyClick(command1, Qt::Key_Enter, Qt::KeypadModifier);
    QCOMPARE(repondeur.messages.size(), 4);
    QVERIFY(w->isVisible());
}

void TestWindows::aboutWindow_data()
{
    QTest::addColumn<QString>("nom");
    QTest::addColumn<bool>("dansCadre");
    QTest::addColumn<QRect>("place"); // twips
    QTest::addColumn<QString>("debut"); // the fixed text, or the fixed start of it
    QTest::addColumn<bool>("exact");
    QTest::addColumn<QColor>("couleur"); // invalid: the button-text colour
    QTest::addColumn<double>("points");

    // Red darkened from 255, 0, 0 to keep 4.5:1 on the light ground it stands on.
    const QColor bleu(0, 0, 255), rouge(212, 0, 0), systeme;
    const auto ligne = [](const char *nom, bool cadre, QRect r, const char *texte, bool exact, QColor c, double pt) {
        QTest::newRow(nom) << QString::fromUtf8(nom) << cadre << r << QString::fromUtf8(texte) << exact << c << pt;
    };
    ligne("Label8", false, {120, 120, 1095, 255}, "Packet Radio :", true, bleu, 8.25);
    ligne("Label6", false, {1320, 120, 2295, 255}, "N0CALL@", false, systeme, 8.25);
    ligne("Label9", false, {120, 360, 615, 255}, "E-mail :", true, bleu, 8.25);
    ligne("Label7", false, {720, 360, 1815, 255}, "", false, systeme, 8.25);
    ligne("Label12", false, {120, 600, 855, 255}, "Site Web :", true, bleu, 8.25);
    ligne("Label13", false, {960, 600, 2895, 255}, "http://", false, systeme, 8.25);
    ligne("Label2", false, {120, 960, 4455, 255}, "Qth : Exempleville (00), 10 km N de Exemple-Cité, France", true,
          systeme, 8.25);
    ligne("Label3", false, {120, 1200, 2055, 255}, "Locator : ", false, systeme, 8.25);
    ligne("Label1", false, {2400, 1200, 735, 255}, "Zone : ", false, systeme, 8.25);
    ligne("Label16", false, {3600, 1200, 615, 255}, "ITU : ", false, systeme, 8.25);
    ligne("Label4", false, {120, 1440, 2055, 255}, "Latitude : 00° 00' 00'' Nord", true, systeme, 8.25);
    ligne("Label5", false, {2400, 1440, 1935, 255}, "Longitude : 00° 00' 00'' Est", true, systeme, 8.25);
    // The people thanked, their names as they write them, accents and all.
    ligne("Label11", true, {120, 240, 1695, 255}, "Alice, N0AAA", true, rouge, 9.75);
    ligne("Label18", true, {120, 480, 1695, 255}, "Bruno, N0BBB", true, rouge, 9.75);
    ligne("Label19", true, {120, 720, 1695, 255}, "Chloé, N0CCC", true, rouge, 9.75);
    ligne("Label20", true, {120, 960, 1935, 255}, "Denis, N0DDD", true, rouge, 9.75);
    ligne("Label10", true, {120, 1200, 1935, 255}, "Estelle, N0EEE", true, rouge, 9.75);
}

void TestWindows::aboutWindow()
{
    QFETCH(QString, nom);
    QFETCH(bool, dansCadre);
    QFETCH(QRect, place);
    QFETCH(QString, debut);
    QFETCH(bool, exact);
    QFETCH(QColor, couleur);
    QFETCH(double, points);

    Informations w(m_torvel.get());
    auto *cadre = w.findChild<QGroupBox *>(QStringLiteral("Frame1"));
    QVERIFY(cadre);
    QCOMPARE(cadre->geometry(), rectTwips(4680, 120, 2175, 1575));
    QCOMPARE(cadre->title(), QStringLiteral("Remerciements à :"));
    QVERIFY(QFontMetrics(cadre->font()).horizontalAdvance(cadre->title()) < cadre->width());

    auto *l = w.findChild<QLabel *>(nom);
    QVERIFY(l);
    QCOMPARE(l->parentWidget(), dansCadre ? static_cast<QWidget *>(cadre) : &w);
    QCOMPARE(l->geometry(), rectTwips(place.x(), place.y(), place.width(), place.height()));
    if (exact)
        QCOMPARE(l->text(), debut);
    else
        QVERIFY2(l->text().startsWith(debut) && l->text().size() > debut.size(), qPrintable(l->text()));
    if (dansCadre)
        QVERIFY2(QRegularExpression(QStringLiteral("^\\w+, \\w+$"), QRegularExpression::UseUnicodePropertiesOption)
                     .match(l->text())
                     .hasMatch(),
                 "a first name, a comma, a space, a call sign");
    QCOMPARE(l->palette().color(QPalette::WindowText),
             couleur.isValid() ? couleur : w.palette().color(QPalette::ButtonText));
    QCOMPARE(l->font().pixelSize(), forme::sansSerif(points).pixelSize());
    QVERIFY(l->autoFillBackground());
    QVERIFY(l->alignment() & Qt::AlignLeft);
    QVERIFY2(QFontMetrics(l->font()).horizontalAdvance(l->text()) <= l->width(), "the text fits in its label");
}

void TestWindows::printButtonNames_data()
{
    QTest::addColumn<int>("sorte"); // a picture window, or -1 for the main window
    QTest::addColumn<QString>("sujet"); // what the description names
    QTest::newRow("Torvel") << -1 << "feuille des résultats";
    QTest::newRow("SchémaGénéral") << int(Illustration::Sorte::SchemaGeneral) << "schéma général";
    QTest::newRow("SchémaAdaptation") << int(Illustration::Sorte::SchemaAdaptation) << "adaptation d'impédance";
    QTest::newRow("InfoGain") << int(Illustration::Sorte::InfoGain) << "gain";
    QTest::newRow("InfoAngle") << int(Illustration::Sorte::InfoAngle) << "angle d'ouverture";
}

// What a screen reader says of each print button: its name, and what it prints.
void TestWindows::printButtonNames()
{
    QFETCH(int, sorte);
    QFETCH(QString, sujet);
    QPushButton *b = nullptr;
    if (sorte < 0) {
        b = m_torvel->findChild<QPushButton *>(QStringLiteral("Command7"));
    } else {
        m_fenetre = std::make_unique<Illustration>(Illustration::Sorte(sorte), m_torvel.get());
        b = m_fenetre->findChild<QPushButton *>(QStringLiteral("Command1"));
    }
    QVERIFY(b);
    QAccessibleInterface *i = QAccessible::queryAccessibleInterface(b);
    QVERIFY(i);
    QCOMPARE(i->role(), QAccessible::Button);
    QCOMPARE(i->text(QAccessible::Name), QStringLiteral("Imprimer"));
    const QString description = i->text(QAccessible::Description);
    QVERIFY2(description.startsWith(QStringLiteral("Imprime ")) && description.contains(sujet),
             qPrintable(description));
}

// The main window carries the program's icon with its own 16-pixel drawing.
void TestWindows::windowIcon()
{
    const QIcon icone = m_torvel->windowIcon();
    QCOMPARE(icone.availableSizes(), ressources::iconeDuProgramme().availableSizes());
    QCOMPARE(icone.pixmap(QSize(16, 16), 1.0).toImage(),
             ressources::iconeDuProgramme().pixmap(QSize(16, 16), 1.0).toImage());
}

void TestWindows::focusAfterCalculation_data()
{
    QTest::addColumn<QString>("commande");
    QTest::newRow("Entrée dans la fréquence") << QString();
    QTest::newRow("Exemple 1") << "Command1(3)";
    QTest::newRow("Exemple 2") << "Command1(4)";
    QTest::newRow("Imprimer") << "Command7";
}

// After a calculation the focus is on "&Calculer !", so that the next Enter calculates again
// (the inputs locked, the checks run on the same texts) and never asks to print.
void TestWindows::focusAfterCalculation()
{
    QFETCH(QString, commande);
    QTemporaryDir dossier;
    impression::redirigerVersPdf(dossier.filePath(QStringLiteral("page.pdf")));
    const auto retablir = qScopeGuard([] { impression::redirigerVersPdf(QString()); });
    Torvel &t = *m_torvel;
    Repondeur r;
    if (commande.isEmpty())
        QTest::keyClick(fenetre::saisie(t, 0), Qt::Key_Return);
    else
        fenetre::bouton(t, commande)->click();
    QVERIFY(!fenetre::saisie(t, 0)->isEnabled());
    QPushButton *calculer = fenetre::bouton(t, QStringLiteral("Command1(1)"));
    QCOMPARE(t.focusWidget(), calculer);

    const QStringList resultats = fenetre::resultats(t);
    t.findChild<QLabel *>(QStringLiteral("Gain"))->clear();
    const int boites = int(r.messages.size());
    QTest::keyClick(t.focusWidget(), Qt::Key_Return);
    QCOMPARE(r.messages.size(), boites);
    QCOMPARE(fenetre::resultats(t), resultats);
    QCOMPARE(t.focusWidget(), calculer);
}

// Delete brings no character: like the arrows, it leaves the welcome window up.
void TestWindows::welcomeIgnoresDelete()
{
    m_torvel.reset();
    Programme p(ouvrirTorvel);
    p.demarrer();
    QVERIFY(QTest::qWaitForWindowActive(p.accueil()));
    // As X11 delivers it.
    QKeyEvent suppr(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier, QStringLiteral("\x7f"));
    QApplication::sendEvent(p.accueil(), &suppr);
    QTest::keyClick(p.accueil(), Qt::Key_Delete);
    QVERIFY(p.accueil()->isVisible());
    QVERIFY(!p.torvel());
    QTest::keyClick(p.accueil(), Qt::Key_A);
    QVERIFY(p.torvel());
}

QTEST_MAIN(TestWindows)
#include "tst_windows.moc"
