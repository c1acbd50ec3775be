// SPDX-FileCopyrightText: 2026 N0CALL <n0call@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// Every text of every window, read off the window's pixels, against what is behind it: a
// contrast of at least 4.5:1 under a light palette, a dark one set on the application, and
// (in a real X server) the desktop's: Qt's KDE theme reading a kdeglobals (Breeze Dark, a
// high-contrast black on white, a high-contrast white on black) or its GTK theme under
// GNOME's dark Adwaita, as HELIX_THEME says. A locked box stays as readable and still looks
// locked. Under an application style sheet that gives every widget and frame a ground, every
// window still shows its texts, its pictures and its rule.
#include "fenetre.h"
#include "ui/common/polices.h"
#include "ui/windows/accueil.h"
#include "ui/windows/informations.h"

#include <QAbstractItemView>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QImage>
#include <QScrollBar>
#include <QSet>
#include <QStyle>
#include <QTemporaryDir>

#include <cmath>
#include <memory>

using namespace fenetre;

namespace {

double luminance(const QColor &c)
{
    const auto lineaire = [](double v) { return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    return 0.2126 * lineaire(c.redF()) + 0.7152 * lineaire(c.greenF()) + 0.0722 * lineaire(c.blueF());
}

// The contrast ratio of two colours, from 1:1 to 21:1.
double contraste(const QColor &a, const QColor &b)
{
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// What is behind a text is the colour most of its area shows; the text is the pixel that
// stands out most from it.
struct Mesure
{
    QColor fond, encre;
    double rapport = 1;
};

Mesure mesurer(const QImage &image, const QRect &zone)
{
    QHash<QRgb, int> compte;
    for (int y = zone.top(); y <= zone.bottom(); ++y)
        for (int x = zone.left(); x <= zone.right(); ++x)
            ++compte[image.pixel(x, y)];
    Mesure m;
    int plus = 0;
    for (auto it = compte.cbegin(); it != compte.cend(); ++it)
        if (it.value() > plus) {
            plus = it.value();
            m.fond = QColor(it.key());
        }
    for (auto it = compte.cbegin(); it != compte.cend(); ++it)
        if (const double r = contraste(QColor(it.key()), m.fond); r > m.rapport) {
            m.rapport = r;
            m.encre = QColor(it.key());
        }
    return m;
}

// Where a label draws its text, in the window's coordinates: a pixel of margin for the
// antialiasing, inside its frame, without what lies over its edges.
QRect zoneDuTexte(const QLabel *l, const QWidget *fenetre)
{
    const QSize taille = l->fontMetrics().size(Qt::TextSingleLine, l->text()) + QSize(2, 2);
    const QRect r
        = QStyle::alignedRect(l->layoutDirection(), l->alignment(), taille, l->contentsRect()) & l->contentsRect();
    return QRect(l->mapTo(fenetre, r.topLeft()), r.size());
}

// A colour scheme as Plasma writes it into kdeglobals.
QByteArray kdeglobals(const char *fenetre, const char *vue, const char *texte, const char *selection,
                      const char *texteSelection)
{
    QByteArray k;
    for (const char *groupe : {"Button", "Tooltip", "View", "Window"}) {
        const bool v = qstrcmp(groupe, "View") == 0;
        k += QByteArray("[Colors:") + groupe + "]\nBackgroundNormal=" + (v ? vue : fenetre)
             + "\nForegroundNormal=" + texte + "\n";
    }
    k += QByteArray("[Colors:Selection]\nBackgroundNormal=") + selection + "\nForegroundNormal=" + texteSelection
         + "\n";
    return k;
}

// The desktops a test run can stand for (HELIX_THEME), and the window colour each gives.
struct Theme
{
    const char *nom;
    QByteArray kdeglobals; // empty: GNOME's dark Adwaita through Qt's GTK theme
    QColor fenetre;
};
const Theme Themes[] = {
    {"breeze-sombre", kdeglobals("49,54,59", "35,38,41", "239,240,241", "61,174,233", "239,240,241"),
     QColor(49, 54, 59)},
    {"contraste-noir-sur-blanc", kdeglobals("255,255,255", "255,255,255", "0,0,0", "0,0,0", "255,255,255"),
     QColor(255, 255, 255)},
    {"contraste-blanc-sur-noir", kdeglobals("0,0,0", "0,0,0", "255,255,255", "255,255,255", "0,0,0"), QColor(0, 0, 0)},
    // Qt 6.4's GTK theme gives Fusion's dark palette when GTK says the theme is dark.
    {"gnome-sombre", {}, QColor(0x32, 0x32, 0x32)},
};

const Theme &themeDuBureau()
{
    const QByteArray nom = qgetenv("HELIX_THEME");
    for (const Theme &t : Themes)
        if (nom == t.nom)
            return t;
    return Themes[0];
}
const QColor FenetreSombre(49, 54, 59);

// The same colours as a palette set on the application.
QPalette paletteSombre()
{
    QPalette p(FenetreSombre);
    for (QPalette::ColorGroup g : {QPalette::Active, QPalette::Inactive}) {
        for (QPalette::ColorRole r : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
            p.setColor(g, r, QColor(239, 240, 241));
        p.setColor(g, QPalette::Base, QColor(35, 38, 41));
    }
    return p;
}

// The style's own light palette, a dark one set on the application, the desktop's; then an
// application style sheet (-stylesheet) that gives every widget and every frame a ground.
enum Palette { Claire, Sombre, ThemeBureau, FeuilleDeStyle };
const char *const Feuille = "QWidget { background-color: #fafafa; } QFrame { background-color: #f0f0f0; }";

} // namespace

class TestContraste : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void fenetres_data();
    void fenetres();
    void boitesVerrouillees_data();
    void boitesVerrouillees();
    void listeOuverte_data();
    void listeOuverte();

private:
    // Puts the row's palette on the application; false if it is not there.
    bool palette(Palette p);
    QPalette m_avant;
};

void TestContraste::initTestCase()
{
    forme::installerPolices();
    m_avant = QApplication::palette();
}

bool TestContraste::palette(Palette p)
{

    if (p == Claire)
        QApplication::setPalette(QApplication::style()->standardPalette());
    else if (p == Sombre)
        QApplication::setPalette(paletteSombre());
    else if (p == FeuilleDeStyle) {
        // A light sheet on a light desktop: its grounds are the sheet's, the texts' colours the
        // desktop's or the program's.
        QApplication::setPalette(QPalette(QColor(239, 239, 239)));
        qApp->setStyleSheet(QString::fromLatin1(Feuille));
    }
    // The desktop's theme must have given its colours.
    return p != ThemeBureau || QApplication::palette().color(QPalette::Window).rgb() == themeDuBureau().fenetre.rgb();
}

// Every test's rows have a palette column: each row runs under its palette, or is skipped.
void TestContraste::init()
{
    QFETCH(int, palette);
    if (palette == ThemeBureau && QGuiApplication::platformName() != QLatin1String("xcb"))
        QSKIP("The desktop's themes need a real X server: the tst_contraste_* tests under X run these rows");
    QVERIFY2(this->palette(Palette(palette)), "the desktop's theme did not give its colours");
}

void TestContraste::cleanup()
{
    qApp->setStyleSheet(QString());
    QApplication::setPalette(m_avant);
}

void TestContraste::fenetres_data()
{
    QTest::addColumn<int>("palette");
    QTest::addColumn<QString>("fenetre");
    const QString palettes[] = {QStringLiteral("claire"), QStringLiteral("sombre"),
                                QString::fromLatin1(themeDuBureau().nom), QStringLiteral("feuille de style")};
    for (int p = Claire; p <= FeuilleDeStyle; ++p)
        for (const char *f :
             {"Accueil", "Torvel", "Informations", "SchémaGénéral", "SchémaAdaptation", "InfoGain", "InfoAngle"})
            QTest::addRow("%s, %s", qPrintable(palettes[p]), f) << p << QString::fromUtf8(f);
}

void TestContraste::fenetres()
{
    QFETCH(QString, fenetre);

    std::unique_ptr<QWidget> w;
    if (fenetre == QLatin1String("Accueil")) {
        w = std::make_unique<Accueil>();
    } else if (fenetre == QLatin1String("Torvel")) {
        auto *t = new Torvel;
        w.reset(t);
        t->demarrer();
        Repondeur r;
        bouton(*t, QStringLiteral("Command1(3)"))->click();
        QCOMPARE(resultats(*t), Exemple1Affiche);
    } else if (fenetre == QLatin1String("Informations")) {
        w = std::make_unique<Informations>(nullptr);
    } else {
        const QStringList illustrations{QStringLiteral("SchémaGénéral"), QStringLiteral("SchémaAdaptation"),
                                        QStringLiteral("InfoGain"), QStringLiteral("InfoAngle")};
        w = std::make_unique<Illustration>(Illustration::Sorte(illustrations.indexOf(fenetre)), nullptr);
    }
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w.get(), delaiFenetre));
    const QImage image = w->grab().toImage().convertToFormat(QImage::Format_RGB32);
    if (const QString dossier = qEnvironmentVariable("HELIX_CAPTURES"); !dossier.isEmpty())
        image.save(QDir(dossier).filePath(QStringLiteral("%1-%2.png")
                                              .arg(QTest::currentDataTag())
                                              .replace(u' ', u'_')
                                              .replace(u',', u'_')
                                              .arg(fenetre)));

    int lus = 0;
    for (QLabel *l : w->findChildren<QLabel *>()) {
        if (l->text().isEmpty() || !l->isVisible())
            continue;
        const Mesure m = mesurer(image, zoneDuTexte(l, w.get()));
        qInfo("%s « %s » : %s sur %s, %.2f:1", qPrintable(l->objectName()), qPrintable(l->text()),
              qPrintable(m.encre.name()), qPrintable(m.fond.name()), m.rapport);
        QVERIFY2(m.rapport >= 4.5, qPrintable(QStringLiteral("%1 « %2 » : %3 sur %4, %5:1")
                                                  .arg(l->objectName(), l->text(), m.encre.name(), m.fond.name())
                                                  .arg(m.rapport, 0, 'f', 2)));
        ++lus;
    }
    // The pictures are drawn too, not covered: a photograph or a drawing has many shades.
    for (const QWidget *photo : w->findChildren<QWidget *>(QStringLiteral("Picture1"))) {
        const QRect r(photo->mapTo(w.get(), photo->contentsRect().topLeft()), photo->contentsRect().size());
        QSet<QRgb> teintes;
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x)
                teintes.insert(image.pixel(x, y));
        QVERIFY2(teintes.size() >= 16, qPrintable(QString::number(teintes.size())));
        ++lus;
    }
    // And the blue rule under the inputs.
    if (const QWidget *trait = w->findChild<QWidget *>(QStringLiteral("Line1")))
        QCOMPARE(QColor(image.pixel(trait->mapTo(w.get(), trait->rect().center()))), QColor(0, 0, 255));
    QVERIFY(lus > 0);
}

void TestContraste::boitesVerrouillees_data()
{
    QTest::addColumn<int>("palette");
    QTest::newRow("claire") << int(Claire);
    QTest::newRow("sombre") << int(Sombre);
    QTest::newRow(themeDuBureau().nom) << int(ThemeBureau);
}

void TestContraste::boitesVerrouillees()
{
    // After a calculation the locked inputs are the record of what was calculated: their
    // texts read as well as any caption, and a dashed frame shows them locked.
    Torvel t;
    t.demarrer();
    QVERIFY(QTest::qWaitForWindowExposed(&t, delaiFenetre));
    Repondeur r;
    bouton(t, QStringLiteral("Command1(3)"))->click();
    QCOMPARE(resultats(t), Exemple1Affiche);
    const QImage image = t.grab().toImage().convertToFormat(QImage::Format_RGB32);
    if (const QString dossier = qEnvironmentVariable("HELIX_CAPTURES"); !dossier.isEmpty())
        image.save(QDir(dossier).filePath(
            QStringLiteral("verrouillees-%1.png").arg(QString::fromUtf8(QTest::currentDataTag()).replace(u' ', u'_'))));
    QList<QWidget *> entrees{saisie(t, 0), spire(t), saisie(t, 1), saisie(t, 2), saisie(t, 3)};
    for (QWidget *w : entrees) {
        QVERIFY(!w->isEnabled());
        const QRect boite(w->mapTo(&t, QPoint(0, 0)), w->size());
        // The text, inside the frame.
        const Mesure m = mesurer(image, boite.adjusted(3, 3, -3, -3));
        qInfo("%s verrouillée : %s sur %s, %.2f:1", qPrintable(w->objectName()), qPrintable(m.encre.name()),
              qPrintable(m.fond.name()), m.rapport);
        QVERIFY2(m.rapport >= 4.5, qPrintable(QStringLiteral("%1 : %2 sur %3, %4:1")
                                                  .arg(w->objectName(), m.encre.name(), m.fond.name())
                                                  .arg(m.rapport, 0, 'f', 2)));
        // The frame: along the top edge, dashes that stand out from the ground.
        int tirets = 0;
        bool encre = false;
        for (int x = boite.left(); x <= boite.right(); ++x) {
            const bool ici = contraste(QColor(image.pixel(x, boite.top())), m.fond) >= 3;
            tirets += ici && !encre;
            encre = ici;
        }
        QVERIFY2(tirets >= 5, qPrintable(QStringLiteral("%1 : %2 tirets").arg(w->objectName()).arg(tirets)));
    }
    // An open box has no such frame.
    bouton(t, QStringLiteral("Command1(0)"))->click();
    QLineEdit *frequence = saisie(t, 0);
    QVERIFY(frequence->isEnabled());
    const QImage ouverte = t.grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QRect boite(frequence->mapTo(&t, QPoint(0, 0)), frequence->size());
    const Mesure fond = mesurer(ouverte, boite.adjusted(3, 3, -3, -3));
    int changements = 0;
    for (int x = boite.left() + 4; x < boite.right() - 4; ++x)
        changements += (contraste(QColor(ouverte.pixel(x, boite.top())), fond.fond) >= 3)
                       != (contraste(QColor(ouverte.pixel(x + 1, boite.top())), fond.fond) >= 3);
    QVERIFY2(changements < 2, qPrintable(QString::number(changements)));
}

void TestContraste::listeOuverte_data()
{
    boitesVerrouillees_data();
}

void TestContraste::listeOuverte()
{
    // The open list of turns: ten rows or so that scroll, its current item readable.
    Torvel t;
    t.demarrer();
    QVERIFY(QTest::qWaitForWindowExposed(&t, delaiFenetre));
    QComboBox *liste = spire(t);
    liste->showPopup();
    QAbstractItemView *vue = liste->view();
    QVERIFY(QTest::qWaitForWindowExposed(vue->window(), delaiFenetre));
    const int ligne = vue->sizeHintForRow(0);
    QVERIFY2(vue->window()->height() <= 12 * ligne,
             qPrintable(QStringLiteral("%1 pixels, %2 par ligne").arg(vue->window()->height()).arg(ligne)));
    QVERIFY(vue->verticalScrollBar()->isVisible());
    QVERIFY(vue->verticalScrollBar()->maximum() > 0);

    QCOMPARE(vue->currentIndex().data().toString(), QStringLiteral("8"));
    const QImage image = vue->viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    if (const QString dossier = qEnvironmentVariable("HELIX_CAPTURES"); !dossier.isEmpty())
        image.save(QDir(dossier).filePath(
            QStringLiteral("liste-%1.png").arg(QString::fromUtf8(QTest::currentDataTag()).replace(u' ', u'_'))));
    const QRect element = vue->visualRect(vue->currentIndex()) & vue->viewport()->rect();
    QVERIFY(!element.isEmpty());
    const Mesure m = mesurer(image, element);
    qInfo("élément courant : %s sur %s, %.2f:1", qPrintable(m.encre.name()), qPrintable(m.fond.name()), m.rapport);
    QVERIFY2(
        m.rapport >= 4.5,
        qPrintable(QStringLiteral("%1 sur %2, %3:1").arg(m.encre.name(), m.fond.name()).arg(m.rapport, 0, 'f', 2)));
    liste->hidePopup();
}

int main(int argc, char **argv)
{
    // Where the platform has it (xcb), the desktop's colours: Qt's KDE theme reads them from
    // kdeglobals (a Plasma session), its GTK theme follows GTK_THEME (a GNOME one).
    const Theme &theme = themeDuBureau();
    QTemporaryDir configuration;
    if (theme.kdeglobals.isEmpty()) {
        qputenv("QT_QPA_PLATFORMTHEME", "gtk3");
        qputenv("GTK_THEME", "Adwaita:dark");
    } else {
        QFile kdeglobals(QDir(configuration.path()).filePath(QStringLiteral("kdeglobals")));
        if (!kdeglobals.open(QIODevice::WriteOnly) || kdeglobals.write(theme.kdeglobals) < 0)
            return 2;
        kdeglobals.close();
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(configuration.path()));
        qputenv("XDG_CURRENT_DESKTOP", "KDE");
        qputenv("KDE_SESSION_VERSION", "5");
    }
    QApplication app(argc, argv);
    TestContraste test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_contraste.moc"
