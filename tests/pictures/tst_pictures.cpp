// SPDX-FileCopyrightText: 2026 N0CALL <n0call@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// Checks the pictures compiled into the resources: every SVG loads at its
// stated size, and the two charts are read back pixel by pixel to make sure
// their axes and curves lie where the scales of the charts put them.

#include "resources/images.h"

#include <QColor>
#include <QHash>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <QtTest>

#include <cmath>

namespace {

// Scale of a chart: x = x6 + (turns - 6) * perTurn; y = yRef - (value - vRef) * perUnit.
struct Scale
{
    double x6;
    double perTurn;
    double yRef;
    double vRef;
    double perUnit;

    QPointF at(double turns, double value) const
    {
        return {x6 + (turns - 6.0) * perTurn, yRef - (value - vRef) * perUnit};
    }
};

Scale scaleOf(const QString &chart)
{
    if (chart == QLatin1String("info_gain.svg"))
        return {111.0, 74.5, 440.0, 10.0, 95.0};
    return {118.0, 75.8, 180.0, 40.0, 25.55};
}

// The points the curves are drawn through (turns, value), in order.
QList<QPointF> tableOf(const QString &chart)
{
    if (chart == QLatin1String("info_gain.svg"))
        return {{5, 10.0},   {5.5, 10.44},  {6, 10.83},  {6.5, 11.18}, {7, 11.53},  {7.5, 11.84},
                {8, 12.14},  {8.5, 12.43},  {9, 12.70},  {9.5, 12.95}, {10, 13.20}, {10.5, 13.44},
                {11, 13.67}, {11.5, 13.90}, {12, 14.11}, {12.3, 14.22}};
    return {{5.65, 45.9}, {6, 44.8},  {6.5, 43.4},  {7, 42.0},  {7.5, 40.7},  {8, 39.4},  {8.5, 38.2}, {9, 37.1},
            {9.5, 36.1},  {10, 35.1}, {10.5, 34.2}, {11, 33.4}, {11.5, 32.7}, {12, 32.0}, {12.3, 31.6}};
}

// Value of the curve at a number of turns, linear between the table points.
double valueAt(const QString &chart, double turns)
{
    const QList<QPointF> t = tableOf(chart);
    for (qsizetype i = 1; i < t.size(); ++i) {
        if (turns <= t[i].x()) {
            const double f = (turns - t[i - 1].x()) / (t[i].x() - t[i - 1].x());
            return t[i - 1].y() + f * (t[i].y() - t[i - 1].y());
        }
    }
    return t.last().y();
}

bool isDark(const QImage &img, int x, int y)
{
    if (x < 0 || y < 0 || x >= img.width() || y >= img.height())
        return false;
    return qGray(img.pixel(x, y)) < 100;
}

// Is there a dark pixel whose centre lies within `radius` of p?
bool darkNear(const QImage &img, QPointF p, double radius)
{
    const int r = int(std::ceil(radius)) + 1;
    for (int y = int(p.y()) - r; y <= int(p.y()) + r; ++y)
        for (int x = int(p.x()) - r; x <= int(p.x()) + r; ++x)
            if (std::hypot(x + 0.5 - p.x(), y + 0.5 - p.y()) <= radius && isDark(img, x, y))
                return true;
    return false;
}

QImage render(const QString &name, QColor fill)
{
    QSvgRenderer renderer(QStringLiteral(":/") + name);
    QImage img(renderer.defaultSize(), QImage::Format_ARGB32);
    img.fill(fill);
    QPainter painter(&img);
    renderer.render(&painter);
    painter.end();
    return img;
}

const QImage &chartImage(const QString &chart)
{
    static QHash<QString, QImage> cache;
    auto it = cache.find(chart);
    if (it == cache.end())
        it = cache.insert(chart, render(chart, Qt::white));
    return *it;
}

// Columns between two numbers of turns where the curve does / does not leave ink
// within `tolerance` pixels (vertically) of its expected height.
struct Coverage
{
    int inked = 0;
    int blank = 0;
};

Coverage coverage(const QString &chart, double fromTurns, double toTurns, int tolerance)
{
    const Scale s = scaleOf(chart);
    const QImage &img = chartImage(chart);
    Coverage c;
    const int x0 = int(std::ceil(s.at(fromTurns, 0).x()));
    const int x1 = int(std::floor(s.at(toTurns, 0).x()));
    for (int x = x0; x <= x1; ++x) {
        const double turns = 6.0 + (x + 0.5 - s.x6) / s.perTurn;
        const int y = int(s.at(turns, valueAt(chart, turns)).y());
        bool ink = false;
        for (int dy = -tolerance; dy <= tolerance && !ink; ++dy)
            ink = isDark(img, x, y + dy);
        ++(ink ? c.inked : c.blank);
    }
    return c;
}

// The 16-pixel icon as drawn, a character a pixel: k black, g silver grey, c cyan, w white,
// s the grey shadow, . transparent.
const char *const Icone16[16] = {
    "................", "................", "kkkkkkkkkkkkkkk.", "kgggkccccckgggks",
    "kgkgkccccckgkgks", "kgggkccccckkkkks", "kwkkwkkwwwwwwwks", "kkkkkkkkkkkkkkks",
    "kwwwwwwwwwwwwwks", "kwwwwwwwwwwwwwks", "kwwwwwwwwwwwwwks", "kwwwwwwwwwwwwwks",
    "kwwwwwwwwwwwwwks", "kwwwwwwwwwwwwwks", "kkkkkkkkkkkkkkks", ".sssssssssssssss",
};

// The first pixel of `image` that differs from the drawing above, or an empty string.
QString ecartALIcone16(const QImage &image)
{
    if (image.size() != QSize(16, 16))
        return QStringLiteral("%1×%2 pixels").arg(image.width()).arg(image.height());
    const QHash<char, QRgb> couleurs
        = {{'k', qRgb(0, 0, 0)},       {'g', qRgb(192, 192, 192)}, {'c', qRgb(0, 255, 255)},
           {'w', qRgb(255, 255, 255)}, {'s', qRgb(128, 128, 128)}, {'.', qRgba(0, 0, 0, 0)}};
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            const QRgb attendu = couleurs.value(Icone16[y][x]);
            const QRgb vu = argb.pixel(x, y);
            if (vu != attendu && !(qAlpha(vu) == 0 && qAlpha(attendu) == 0))
                return QStringLiteral("pixel %1,%2 : %3 au lieu de %4")
                    .arg(x)
                    .arg(y)
                    .arg(vu, 8, 16, QLatin1Char('0'))
                    .arg(attendu, 8, 16, QLatin1Char('0'));
        }
    return {};
}

QImage rendu(const QString &svg, int taille)
{
    QImage image(taille, taille, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter p(&image);
    QSvgRenderer(svg).render(&p);
    return image;
}

} // namespace

class TestPictures : public QObject
{
    Q_OBJECT

private slots:
    void loadsAtItsSize_data();
    void loadsAtItsSize();

    void background_data();
    void background();

    void printButtonCornerIsBlank_data();
    void printButtonCornerIsBlank();

    void welcomePictureIsGrey();

    void curvePassesThroughTable_data();
    void curvePassesThroughTable();

    void curveSolidThenDotted_data();
    void curveSolidThenDotted();

    void offCurvePointsAreEmpty_data();
    void offCurvePointsAreEmpty();

    void axesWhereStated_data();
    void axesWhereStated();

    void smallIconIsItsDrawing();
    void programIconSizes();
};

void TestPictures::loadsAtItsSize_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QSize>("size");
    QTest::newRow("icon") << "icon.svg" << QSize(32, 32);
    QTest::newRow("icon16") << "icon16.svg" << QSize(16, 16);
    QTest::newRow("nouveau") << "nouveau.svg" << QSize(32, 32);
    QTest::newRow("calculer") << "calculer.svg" << QSize(32, 32);
    QTest::newRow("quitter") << "quitter.svg" << QSize(32, 32);
    QTest::newRow("imprimante") << "imprimante.svg" << QSize(24, 23);
    QTest::newRow("accueil") << "accueil.svg" << QSize(150, 91);
    QTest::newRow("schema_general") << "schema_general.svg" << QSize(437, 245);
    QTest::newRow("schema_adaptation") << "schema_adaptation.svg" << QSize(621, 381);
    QTest::newRow("info_gain") << "info_gain.svg" << QSize(622, 469);
    QTest::newRow("info_angle") << "info_angle.svg" << QSize(622, 478);
}

void TestPictures::loadsAtItsSize()
{
    QFETCH(QString, name);
    QFETCH(QSize, size);
    QVERIFY2(QFile::exists(QStringLiteral(":/") + name), qPrintable(name));
    QSvgRenderer renderer(QStringLiteral(":/") + name);
    QVERIFY(renderer.isValid());
    QCOMPARE(renderer.defaultSize(), size);
}

// Icons keep a transparent background; the other pictures paint their own paper.
void TestPictures::background_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QColor>("corner"); // invalid colour: transparent
    QTest::newRow("icon") << "icon.svg" << QColor();
    QTest::newRow("nouveau") << "nouveau.svg" << QColor();
    QTest::newRow("calculer") << "calculer.svg" << QColor();
    QTest::newRow("quitter") << "quitter.svg" << QColor();
    QTest::newRow("imprimante") << "imprimante.svg" << QColor(192, 192, 192);
    QTest::newRow("accueil") << "accueil.svg" << QColor(255, 255, 255);
    QTest::newRow("schema_general") << "schema_general.svg" << QColor(255, 255, 255);
    QTest::newRow("schema_adaptation") << "schema_adaptation.svg" << QColor(255, 255, 255);
    QTest::newRow("info_gain") << "info_gain.svg" << QColor(0xd8, 0xd8, 0xd8);
    QTest::newRow("info_angle") << "info_angle.svg" << QColor(0xd8, 0xd8, 0xd8);
}

void TestPictures::background()
{
    QFETCH(QString, name);
    QFETCH(QColor, corner);
    const QImage img = render(name, Qt::transparent);
    const QList<QPoint> corners
        = {{0, 0}, {img.width() - 1, 0}, {0, img.height() - 1}, {img.width() - 1, img.height() - 1}};
    for (const QPoint &p : corners) {
        const QColor c = img.pixelColor(p);
        if (!corner.isValid())
            QCOMPARE(c.alpha(), 0);
        else
            QCOMPARE(c.rgba(), corner.rgba());
    }
}

// A print button (and on the charts a credit label) is laid over these regions.
void TestPictures::printButtonCornerIsBlank_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("region");
    QTest::newRow("schema_general") << "schema_general.svg" << QRect(QPoint(395, 0), QPoint(436, 45));
    QTest::newRow("schema_adaptation") << "schema_adaptation.svg" << QRect(QPoint(575, 0), QPoint(620, 45));
    // The last point of the gain curve (12.3 turns, 14.22 dBd) is at y 39.1; its dot
    // reaches y 37.6, so the region checked stops just above it.
    QTest::newRow("info_gain") << "info_gain.svg" << QRect(QPoint(395, 0), QPoint(621, 36));
    QTest::newRow("info_angle") << "info_angle.svg" << QRect(QPoint(395, 0), QPoint(621, 40));
}

void TestPictures::printButtonCornerIsBlank()
{
    QFETCH(QString, name);
    QFETCH(QRect, region);
    const QImage img = render(name, Qt::white);
    const QRgb paper = img.pixel(region.topRight());
    for (int y = region.top(); y <= region.bottom(); ++y)
        for (int x = region.left(); x <= region.right(); ++x)
            if (img.pixel(x, y) != paper)
                QFAIL(qPrintable(QStringLiteral("ink at %1,%2").arg(x).arg(y)));
}

void TestPictures::welcomePictureIsGrey()
{
    const QImage img = render(QStringLiteral("accueil.svg"), Qt::white);
    int inked = 0;
    for (int y = 0; y < img.height(); ++y) {
        for (int x = 0; x < img.width(); ++x) {
            const QRgb c = img.pixel(x, y);
            if (qRed(c) != qGreen(c) || qGreen(c) != qBlue(c))
                QFAIL(qPrintable(QStringLiteral("colour at %1,%2").arg(x).arg(y)));
            inked += qGray(c) < 128;
        }
    }
    QVERIFY2(inked > img.width() * img.height() / 10, "the photograph is nearly empty");
}

void TestPictures::curvePassesThroughTable_data()
{
    QTest::addColumn<QString>("chart");
    QTest::addColumn<double>("turns");
    QTest::addColumn<double>("value");
    // The gain curve's origin (5 turns, 10 dBd) is left out: the axes cross there.
    for (const char *chart : {"info_gain.svg", "info_angle.svg"}) {
        for (const QPointF &p : tableOf(QLatin1String(chart))) {
            if (p.x() > 11.0 || (p.x() == 5.0))
                continue;
            QTest::addRow("%s %.2f", chart, p.x()) << QString::fromLatin1(chart) << p.x() << p.y();
        }
    }
    // The dotted part ends on a dot at its last point.
    QTest::newRow("info_gain end") << "info_gain.svg" << 12.3 << 14.22;
    QTest::newRow("info_angle end") << "info_angle.svg" << 12.3 << 31.6;
}

void TestPictures::curvePassesThroughTable()
{
    QFETCH(QString, chart);
    QFETCH(double, turns);
    QFETCH(double, value);
    const QPointF p = scaleOf(chart).at(turns, value);
    QVERIFY2(darkNear(chartImage(chart), p, 2.0),
             qPrintable(QStringLiteral("no curve near %1,%2").arg(p.x()).arg(p.y())));
}

// Solid up to 11 turns, dotted beyond: a solid stretch has ink in every column,
// the dotted stretch has ink in some columns and gaps in others.
void TestPictures::curveSolidThenDotted_data()
{
    QTest::addColumn<QString>("chart");
    QTest::addColumn<double>("solidFrom");
    QTest::addColumn<double>("solidTo"); // the solid line ends here, the dots begin
    QTest::newRow("info_gain") << "info_gain.svg" << 5.3 << 11.2;
    QTest::newRow("info_angle") << "info_angle.svg" << 5.7 << 11.1;
}
void TestPictures::curveSolidThenDotted()
{
    QFETCH(QString, chart);
    QFETCH(double, solidFrom);
    QFETCH(double, solidTo);
    // A pixel column either side of the joint, where the dots begin with a dot.
    const Coverage solid = coverage(chart, solidFrom, solidTo - 0.03, 3);
    QCOMPARE(solid.blank, 0);
    QVERIFY(solid.inked > 300);

    const Coverage dotted = coverage(chart, solidTo + 0.03, 12.25, 3);
    QVERIFY2(dotted.inked >= 10, qPrintable(QString::number(dotted.inked)));
    QVERIFY2(dotted.blank >= 25, qPrintable(QString::number(dotted.blank)));
    // Where the solid line would have gone on, a gap comes soon.
    const Coverage apres = coverage(chart, solidTo + 0.03, solidTo + 0.2, 3);
    QVERIFY2(apres.blank > 0, qPrintable(QString::number(apres.blank)));
}

void TestPictures::offCurvePointsAreEmpty_data()
{
    QTest::addColumn<QString>("chart");
    QTest::addColumn<double>("turns");
    QTest::addColumn<double>("value");
    QTest::newRow("gain 8 turns 13.5 dBd") << "info_gain.svg" << 8.0 << 13.5;
    QTest::newRow("gain 11 turns 12 dBd") << "info_gain.svg" << 11.0 << 12.0;
    QTest::newRow("angle 7 turns 35 deg") << "info_angle.svg" << 7.0 << 35.0;
    QTest::newRow("angle 11 turns 38 deg") << "info_angle.svg" << 11.0 << 38.0;
}

void TestPictures::offCurvePointsAreEmpty()
{
    QFETCH(QString, chart);
    QFETCH(double, turns);
    QFETCH(double, value);
    QVERIFY(!darkNear(chartImage(chart), scaleOf(chart).at(turns, value), 2.0));
}

void TestPictures::axesWhereStated_data()
{
    QTest::addColumn<QString>("chart");
    QTest::addColumn<QLine>("axis"); // pixel row or column, with its extent
    QTest::newRow("gain horizontal") << "info_gain.svg" << QLine(40, 440, 550, 440);
    QTest::newRow("gain vertical") << "info_gain.svg" << QLine(37, 70, 37, 430);
    QTest::newRow("angle horizontal") << "info_angle.svg" << QLine(46, 447, 560, 447);
    QTest::newRow("angle vertical") << "info_angle.svg" << QLine(43, 60, 43, 440);
}

void TestPictures::axesWhereStated()
{
    QFETCH(QString, chart);
    QFETCH(QLine, axis);
    const QImage &img = chartImage(chart);
    const bool horizontal = axis.dy() == 0;
    const int from = horizontal ? axis.x1() : axis.y1();
    const int to = horizontal ? axis.x2() : axis.y2();
    for (int i = from; i <= to; ++i) {
        // The line is centred on the stated coordinate, so it inks the pixel
        // before it or the pixel at it.
        const bool ink = horizontal ? isDark(img, i, axis.y1() - 1) || isDark(img, i, axis.y1())
                                    : isDark(img, axis.x1() - 1, i) || isDark(img, axis.x1(), i);
        if (!ink)
            QFAIL(qPrintable(QStringLiteral("axis missing at %1").arg(i)));
    }
}

// Rendered at 16 pixels, the small icon is its drawing, pixel for pixel: no blurred line.
void TestPictures::smallIconIsItsDrawing()
{
    const QString ecart = ecartALIcone16(rendu(QStringLiteral(":/icon16.svg"), 16));
    QVERIFY2(ecart.isEmpty(), qPrintable(ecart));
}

// The window's icon offers 16 pixels from the small drawing and the larger sizes from the
// 32-pixel one.
void TestPictures::programIconSizes()
{
    const QIcon icone = ressources::iconeDuProgramme();
    QCOMPARE(icone.availableSizes(), (QList<QSize>{{16, 16}, {32, 32}, {64, 64}, {128, 128}}));
    const QString ecart = ecartALIcone16(icone.pixmap(QSize(16, 16), 1.0).toImage());
    QVERIFY2(ecart.isEmpty(), qPrintable(ecart));
    for (int taille : {32, 64, 128})
        QCOMPARE(icone.pixmap(QSize(taille, taille), 1.0).toImage().convertToFormat(QImage::Format_ARGB32),
                 rendu(QStringLiteral(":/icon.svg"), taille));
}

QTEST_MAIN(TestPictures)
#include "tst_pictures.moc"
