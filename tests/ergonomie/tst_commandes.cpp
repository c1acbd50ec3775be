// SPDX-FileCopyrightText: 2026 N0CALL <n0call@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// One command of the main window at a time: quick sequences of keys, clicks and screen-reader
// presses open one window or question, and nothing changes behind it.
//
// Each gesture goes where the real one would: keys to the window that has the focus, clicks
// through the main window's platform window (so that a modal window blocks them), "Press"
// through the button's accessible interface (which no modal window blocks).

#include "fenetre.h"
#include "ui/common/polices.h"
#include "ui/common/traductions.h"
#include "ui/main/torvel.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QElapsedTimer>
#include <QHash>
#include <QTest>
#include <QWindow>

using namespace fenetre;

namespace {

// What the user can see and change of the main window: the inputs, their lock state and the
// results.
QStringList vue(const Torvel &t)
{
    QStringList l;
    for (int i = 0; i < 4; ++i)
        l << saisie(t, i)->text() + (saisie(t, i)->isEnabled() ? "" : " (verrouillée)");
    l << spire(t)->currentText() + (spire(t)->isEnabled() ? "" : " (verrouillée)");
    return l + resultats(t);
}

// The modal windows and boxes open now: a box by its title, a window by its name.
QList<QWidget *> modales()
{
    QList<QWidget *> l;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->isVisible() && w->isModal())
            l << w;
    return l;
}

QString nom(const QWidget *w)
{
    return qobject_cast<const QMessageBox *>(w) ? w->windowTitle() : w->objectName();
}

} // namespace

class TestCommandes : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void uneALaFois_data();
    void uneALaFois();
};

void TestCommandes::initTestCase()
{
    forme::installerPolices();
    forme::installerTraductions();
}

void TestCommandes::uneALaFois_data()
{
    // Gestures 40 ms apart: "alt+x", "entrée", "échap", "clic:<button>", "press:<button>",
    // "fermer" (the close box); "ouverte" waits until a window or box is open before the next.
    QTest::addColumn<QStringList>("gestes");
    QTest::addColumn<QString>("ouverte");
    QTest::newRow("Alt+G Alt+A") << QStringList{"alt+g", "alt+a"} << "SchémaGénéral";
    QTest::newRow("Alt+Q Alt+I") << QStringList{"alt+q", "alt+i"} << "Fin du programme";
    QTest::newRow("Alt+I Alt+N") << QStringList{"alt+i", "alt+n"} << "Informations";
    QTest::newRow("Alt+P Entrée") << QStringList{"alt+p", "entrée"} << "Impression";
    QTest::newRow("Alt+G Échap") << QStringList{"alt+g", "échap"} << "SchémaGénéral";
    QTest::newRow("Alt+I fermer") << QStringList{"alt+i", "fermer"} << "Informations";
    QTest::newRow("Alt+I clic Nouveau") << QStringList{"alt+i", "clic:Command1(0)"} << "Informations";
    QTest::newRow("Press Informations, Press Schéma")
        << QStringList{"press:Command5", "press:Command2"} << "Informations";
    QTest::newRow("Press Quitter, Alt+A") << QStringList{"press:Command1(2)", "alt+a"} << "Fin du programme";
    // A screen reader presses buttons of a window that a modal window blocks.
    QTest::newRow("Alt+I, ouverte, Press Nouveau")
        << QStringList{"alt+i", "ouverte", "press:Command1(0)"} << "Informations";
    QTest::newRow("Alt+P, ouverte, Press Exemple 1, Press ?")
        << QStringList{"alt+p", "ouverte", "press:Command1(3)", "press:Command6"} << "Impression";
}

void TestCommandes::uneALaFois()
{
    QFETCH(QStringList, gestes);
    QFETCH(QString, ouverte);

    Torvel t;
    t.demarrer();
    QVERIFY(QTest::qWaitForWindowActive(&t));
    const QStringList avant = vue(t);

    const auto geste = [&t](const QString &g) {
        static const QHash<QString, std::pair<Qt::Key, Qt::KeyboardModifiers>> touches = {
            {"alt+g", {Qt::Key_G, Qt::AltModifier}},      {"alt+a", {Qt::Key_A, Qt::AltModifier}},
            {"alt+q", {Qt::Key_Q, Qt::AltModifier}},      {"alt+i", {Qt::Key_I, Qt::AltModifier}},
            {"alt+n", {Qt::Key_N, Qt::AltModifier}},      {"alt+p", {Qt::Key_P, Qt::AltModifier}},
            {"entrée", {Qt::Key_Return, Qt::NoModifier}}, {"échap", {Qt::Key_Escape, Qt::NoModifier}},
        };
        const QString cible = g.section(QLatin1Char(':'), 1);
        if (g.startsWith(QLatin1String("clic:"))) {
            QPushButton *b = bouton(t, cible);
            QTest::mouseClick(t.windowHandle(), Qt::LeftButton, {}, b->mapTo(&t, b->rect().center()));
        } else if (g == QLatin1String("fermer")) {
            // As the window manager asks: through the platform window, which a modal window blocks.
            t.windowHandle()->close();
        } else if (g.startsWith(QLatin1String("press:"))) {
            QAccessibleInterface *a = QAccessible::queryAccessibleInterface(bouton(t, cible));
            a->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        } else {
            const auto [touche, modificateurs] = touches.value(g);
            QTest::keyClick(QGuiApplication::focusWindow(), touche, modificateurs);
        }
    };

    // Gestures sent from the event loop, so that they also arrive while a modal window runs
    // its own; everything seen is noted on the way.
    QStringList ouvertes; // every window or box that opened, in order
    int auPlus = 0; // the most open at the same time
    QStringList changements; // states of the main window seen behind an open one
    QList<QWidget *> connues;
    qsizetype suivant = 0, faits = 0; // gestures sent, gestures done
    QElapsedTimer depuis; // since the last gesture
    depuis.start();
    const auto enAttente = [&t] {
        for (QPushButton *b : t.findChildren<QPushButton *>())
            if (b->isDown())
                return true;
        return false;
    };
    QTimer observateur;
    connect(&observateur, &QTimer::timeout, this, [&] {
        const QList<QWidget *> m = modales();
        auPlus = std::max(auPlus, int(m.size()));
        for (QWidget *w : m)
            if (!connues.contains(w)) {
                connues << w;
                ouvertes << nom(w);
            }
        if (!m.isEmpty() && vue(t) != avant && !changements.contains(vue(t).join(' ')))
            changements << vue(t).join(' ');
        if (suivant < gestes.size()) {
            if (depuis.elapsed() < 40 || (gestes[suivant] == QLatin1String("ouverte") && m.isEmpty()))
                return;
            // From a timer of its own: a gesture may open a modal window at once, and this
            // timer must go on observing in that window's event loop.
            if (gestes[suivant] != QLatin1String("ouverte"))
                QTimer::singleShot(0, this, [&faits, geste, g = gestes[suivant]] {
                    ++faits;
                    geste(g);
                });
            else
                ++faits;
            ++suivant;
            depuis.restart();
        } else if (faits == gestes.size() && !enAttente()) {
            // Every gesture sent and no click still to come: close the last window opened,
            // with Cancel, No or its close box.
            for (auto i = connues.size() - 1; i >= 0; --i) {
                if (!m.contains(connues[i]))
                    continue;
                if (auto *box = qobject_cast<QMessageBox *>(connues[i]))
                    box->button(box->standardButtons() & QMessageBox::No ? QMessageBox::No : QMessageBox::Cancel)
                        ->click();
                else
                    connues[i]->close();
                break;
            }
        }
    });
    observateur.start(2);

    const auto fini
        = [&] { return faits == gestes.size() && !enAttente() && modales().isEmpty() && !ouvertes.isEmpty(); };
    QVERIFY2(QTest::qWaitFor(fini, 10000),
             qPrintable(QStringLiteral("%1 gestes sur %2 ; ouvertes : %3 ; encore ouvertes : %4 ; clic à venir : %5")
                            .arg(faits)
                            .arg(gestes.size())
                            .arg(ouvertes.join(", "))
                            .arg(modales().size())
                            .arg(enAttente())));
    QCOMPARE(ouvertes, QStringList{ouverte});
    QCOMPARE(auPlus, 1);
    QCOMPARE(changements, QStringList());
    QCOMPARE(vue(t), avant);
}

QTEST_MAIN(TestCommandes)
#include "tst_commandes.moc"
