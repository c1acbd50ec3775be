// SPDX-FileCopyrightText: 2026 N0CALL <n0call@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// Every text of every window, read off the window's pixels, against what is behind it: a
// contrast of at least 4.5:1 under a light palette, a dark one set on the application, and
// (in a real X server) Qt's KDE theme reading a Breeze Dark kdeglobals. A locked box still
// looks locked.
#include "fenetre.h"
#include "ui/common/polices.h"
#include "ui/windows/accueil.h"
#include "ui/windows/informations.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QImage>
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

// The inside of a widget (its frame left out), in the window's coordinates.
QRect zone(const QWidget *w, const QWidget *fenetre)
{
    const QRect r = w->contentsRect();
    return QRect(w->mapTo(fenetre, r.topLeft()), r.size());
}

// Breeze Dark, as Plasma writes it into kdeglobals.
const char *const KdeglobalsSombre = R"([Colors:Button]
BackgroundNormal=49,54,59
ForegroundNormal=239,240,241
[Colors:Selection]
BackgroundNormal=61,174,233
ForegroundNormal=239,240,241
[Colors:Tooltip]
BackgroundNormal=49,54,59
ForegroundNormal=239,240,241
[Colors:View]
BackgroundNormal=35,38,41
BackgroundAlternate=49,54,59
ForegroundNormal=239,240,241
ForegroundLink=41,128,185
ForegroundVisited=127,140,141
[Colors:Window]
BackgroundNormal=49,54,59
ForegroundNormal=239,240,241
[General]
ColorScheme=BreezeDark
)";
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

// The style's own light palette, a dark one set on the application, the desktop's.
enum Palette { Claire, Sombre, ThemeKde };

} // namespace

class TestContraste : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanup();
    void fenetres_data();
    void fenetres();
    void boitesVerrouillees_data();
    void boitesVerrouillees();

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
    // The KDE theme must have read the kdeglobals that main() wrote.
    return p != ThemeKde || QApplication::palette().color(QPalette::Window).rgb() == FenetreSombre.rgb();
}

void TestContraste::cleanup()
{
    QApplication::setPalette(m_avant);
}

void TestContraste::fenetres_data()
{
    QTest::addColumn<int>("palette");
    QTest::addColumn<QString>("fenetre");
    const char *const palettes[] = {"claire", "sombre", "thème KDE"};
    for (int p = Claire; p <= ThemeKde; ++p)
        for (const char *f : {"Accueil", "Torvel", "Informations", "InfoGain", "InfoAngle"})
            QTest::addRow("%s, %s", palettes[p], f) << p << QString::fromLatin1(f);
}

void TestContraste::fenetres()
{
    QFETCH(int, palette);
    QFETCH(QString, fenetre);
    if (palette == ThemeKde && QGuiApplication::platformName() != QLatin1String("xcb"))
        QSKIP("Qt's KDE theme needs a real X server: tst_contraste_x11 runs these rows");
    QVERIFY2(this->palette(Palette(palette)), "Qt's KDE theme did not give the Breeze Dark palette of kdeglobals");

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
        w = std::make_unique<Illustration>(fenetre == QLatin1String("InfoGain") ? Illustration::Sorte::InfoGain
                                                                                : Illustration::Sorte::InfoAngle,
                                           nullptr);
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
    QVERIFY(lus > 0);
}

void TestContraste::boitesVerrouillees_data()
{
    QTest::addColumn<int>("palette");
    QTest::newRow("claire") << int(Claire);
    QTest::newRow("sombre") << int(Sombre);
    QTest::newRow("thème KDE") << int(ThemeKde);
}

void TestContraste::boitesVerrouillees()
{
    // A locked box shows its text greyed: its text stands out less than in an open box.
    QFETCH(int, palette);
    if (palette == ThemeKde && QGuiApplication::platformName() != QLatin1String("xcb"))
        QSKIP("Qt's KDE theme needs a real X server: tst_contraste_x11 runs these rows");
    QVERIFY2(this->palette(Palette(palette)), "Qt's KDE theme did not give the Breeze Dark palette of kdeglobals");
    Torvel t;
    t.demarrer();
    QVERIFY(QTest::qWaitForWindowExposed(&t, delaiFenetre));
    QLineEdit *frequence = saisie(t, 0);
    const Mesure ouverte = mesurer(t.grab().toImage(), zone(frequence, &t));
    Repondeur r;
    bouton(t, QStringLiteral("Command1(1)"))->click();
    QVERIFY(!frequence->isEnabled());
    const Mesure verrouillee = mesurer(t.grab().toImage(), zone(frequence, &t));
    QVERIFY2(ouverte.rapport >= 4.5, qPrintable(QString::number(ouverte.rapport)));
    QVERIFY2(
        verrouillee.rapport < ouverte.rapport / 1.5,
        qPrintable(QStringLiteral("ouverte %1:1, verrouillée %2:1").arg(ouverte.rapport).arg(verrouillee.rapport)));
}

int main(int argc, char **argv)
{
    // Where the platform has it (xcb), Qt's KDE theme takes the desktop's colours from
    // kdeglobals: a Plasma session with Breeze Dark.
    QTemporaryDir configuration;
    QFile kdeglobals(QDir(configuration.path()).filePath(QStringLiteral("kdeglobals")));
    if (!kdeglobals.open(QIODevice::WriteOnly) || kdeglobals.write(KdeglobalsSombre) < 0)
        return 2;
    kdeglobals.close();
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(configuration.path()));
    qputenv("XDG_CURRENT_DESKTOP", "KDE");
    qputenv("KDE_SESSION_VERSION", "5");
    QApplication app(argc, argv);
    TestContraste test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_contraste.moc"
