// SPDX-FileCopyrightText: 2026 N0CALL <n0call@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// The welcome photograph: the pixels prepared at build time are those that drawing its SVG
// gives, and they are what the welcome window shows.
#include "resources/images.h"
#include "ui/windows/accueil.h"
#include "ui/windows/photo_accueil.h"

#include <QLabel>
#include <QPainter>
#include <QSvgRenderer>
#include <QTest>

namespace {

// The photograph as the welcome window drew it from its SVG at start-up.
QImage depuisSvg(int densite)
{
    QImage image(QSize(150, 91) * densite, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(densite);
    image.fill(Qt::white);
    QPainter peintre(&image);
    QSvgRenderer(ressources::image(QStringLiteral("accueil.svg"))).render(&peintre, QRectF(0, 0, 150, 91));
    peintre.end();
    return image;
}

QImage comparable(const QImage &image)
{
    return image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

} // namespace

class TestPhoto : public QObject
{
    Q_OBJECT
private slots:
    void prepares_data();
    void prepares();
    void montres();
};

void TestPhoto::prepares_data()
{
    QTest::addColumn<int>("densite");
    QTest::newRow("1x") << 1;
    QTest::newRow("2x") << 2;
}

void TestPhoto::prepares()
{
    QFETCH(int, densite);
    const QImage preparee = photoAccueilPreparee(densite);
    QVERIFY2(!preparee.isNull(), qPrintable(nomPhotoAccueilPreparee(densite)));
    QCOMPARE(preparee.size(), QSize(150, 91) * densite);
    QCOMPARE(preparee.devicePixelRatio(), densite);
    QCOMPARE(comparable(preparee), depuisSvg(densite));
}

void TestPhoto::montres()
{
    Accueil a;
    const QPixmap photo = a.findChild<QLabel *>(QStringLiteral("Picture1"))->pixmap();
    QCOMPARE(photo.devicePixelRatio(), a.devicePixelRatioF());
    QCOMPARE(photo.deviceIndependentSize(), QSizeF(150, 91));
    QCOMPARE(comparable(photo.toImage()), depuisSvg(1));
}

QTEST_MAIN(TestPhoto)
#include "tst_photo.moc"
