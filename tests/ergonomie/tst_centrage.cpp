// SPDX-FileCopyrightText: 2026 N0CALL <n0call@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// Where a window opens: centred, frame included, on the available area of its screen; along
// an axis where it does not fit, from the area's top or left edge, never above or left of it.
// Which frames reported by a window manager are finished ones; a window without a maximise
// button does not stay maximised.

#include "ui/common/messages.h"
#include "ui/common/placement.h"

#include <QMargins>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QWidget>

class TestCentrage : public QObject
{
    Q_OBJECT
private slots:
    void placement_data();
    void placement();
    void cadreAcheve_data();
    void cadreAcheve();
    void sansAgrandissement();
    void message();
};

void TestCentrage::placement_data()
{
    QTest::addColumn<bool>("tropLarge");
    QTest::addColumn<bool>("tropHaute");
    // A window fitted to the area fills it along an axis where it was too large; one left at
    // its size (a message box) overflows it.
    QTest::addColumn<bool>("ajustee");
    QTest::newRow("tient") << false << false << true;
    QTest::newRow("trop haute") << false << true << true;
    QTest::newRow("trop large") << true << false << true;
    QTest::newRow("trop grande") << true << true << true;
    QTest::newRow("trop haute, à sa taille") << false << true << false;
    QTest::newRow("trop large, à sa taille") << true << false << false;
    QTest::newRow("trop grande, à sa taille") << true << true << false;
}

void TestCentrage::placement()
{
    QFETCH(bool, tropLarge);
    QFETCH(bool, tropHaute);
    QFETCH(bool, ajustee);
    const QRect zone = QGuiApplication::primaryScreen()->availableGeometry();
    QWidget fenetre;
    fenetre.resize(tropLarge ? zone.width() + 50 : zone.width() / 2,
                   tropHaute ? zone.height() + 50 : zone.height() / 2);
    forme::centrer(&fenetre, ajustee ? forme::Ajustement::Defiler : forme::Ajustement::Aucun);
    fenetre.show();
    QVERIFY(QTest::qWaitForWindowExposed(&fenetre));

    const QRect f = fenetre.frameGeometry();
    // Centred within a pixel: as much room on either side.
    const auto centre = [](int avant, int apres) { return std::abs(avant - apres) <= 1; };
    if (tropLarge)
        QCOMPARE(f.left(), zone.left());
    else
        QVERIFY2(centre(f.left() - zone.left(), zone.right() - f.right()),
                 qPrintable(QStringLiteral("%1 x").arg(f.left())));
    if (tropHaute)
        QCOMPARE(f.top(), zone.top());
    else
        QVERIFY2(centre(f.top() - zone.top(), zone.bottom() - f.bottom()),
                 qPrintable(QStringLiteral("%1 y").arg(f.top())));
}

void TestCentrage::cadreAcheve_data()
{
    QTest::addColumn<QMargins>("marges");
    QTest::addColumn<bool>("acheve");
    QTest::newRow("titre et bords") << QMargins(1, 20, 1, 5) << true;
    QTest::newRow("titre seul") << QMargins(0, 22, 0, 0) << true;
    QTest::newRow("bords égaux, sans titre") << QMargins(4, 4, 4, 4) << true;
    QTest::newRow("pas encore de cadre") << QMargins() << false;
    // Seen from openbox while it framed a window under load.
    QTest::newRow("titre pas encore en haut") << QMargins(0, 0, 2, 25) << false;
    QTest::newRow("cadre plus petit que la fenêtre") << QMargins(0, 0, -445, -423) << false;
    QTest::newRow("un bord négatif") << QMargins(-1, 20, 1, 5) << false;
}

void TestCentrage::cadreAcheve()
{
    QFETCH(QMargins, marges);
    QFETCH(bool, acheve);
    QCOMPARE(forme::cadreAcheve(marges), acheve);
}

void TestCentrage::sansAgrandissement()
{
    QWidget fenetre(nullptr,
                    Qt::Window | Qt::WindowTitleHint | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    fenetre.resize(300, 200);
    forme::refuserAgrandissement(&fenetre);
    fenetre.show();
    QVERIFY(QTest::qWaitForWindowExposed(&fenetre));
    fenetre.setWindowState(Qt::WindowMaximized);
    QTRY_VERIFY(!fenetre.isMaximized());
    QTRY_COMPARE(fenetre.size(), QSize(300, 200));
}

void TestCentrage::message()
{
    // A message box on the centre of the screen, as every window, not over its parent's top
    // left: once shown it sizes itself to its text, and is placed anew.
    QWidget parent;
    parent.setGeometry(
        QRect(QGuiApplication::primaryScreen()->availableGeometry().topLeft() + QPoint(10, 10), QSize(300, 200)));
    parent.show();
    QVERIFY(QTest::qWaitForWindowExposed(&parent));
    QRect vue;
    QTimer::singleShot(0, &parent, [&] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box)
            return;
        const QPoint centre = QGuiApplication::primaryScreen()->availableGeometry().center();
        // Centred within a pixel, frame included: checked below, on where it was seen.
        (void)QTest::qWaitFor([&] { return (box->frameGeometry().center() - centre).manhattanLength() <= 2; }, 5000);
        vue = box->frameGeometry();
        box->accept();
    });
    forme::message(&parent, QStringLiteral("Erreur !"),
                   QStringLiteral("La valeur ne doit pas être égale à zéro ! Et un texte assez long pour que la boîte "
                                  "prenne sa largeur en s'ouvrant."));
    const QPoint centre = QGuiApplication::primaryScreen()->availableGeometry().center();
    QVERIFY2((vue.center() - centre).manhattanLength() <= 2,
             qPrintable(QStringLiteral("%1,%2 %3x%4 : centre %5,%6 au lieu de %7,%8")
                            .arg(vue.x())
                            .arg(vue.y())
                            .arg(vue.width())
                            .arg(vue.height())
                            .arg(vue.center().x())
                            .arg(vue.center().y())
                            .arg(centre.x())
                            .arg(centre.y())));
}

QTEST_MAIN(TestCentrage)
#include "tst_centrage.moc"
