// SPDX-FileCopyrightText: 2026 N0CALL <n0call@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// Every window on screens of 640 x 480, 800 x 600, 1024 x 768 and 1366 x 768 pixels, each at
// the scales 1, 1.25, 1.5 and 2: sixteen screens of the offscreen platform, side by side.
// Where the window does not fit the screen's available area, it lies within the area and each
// of its controls can be scrolled fully into view; where it fits, it keeps its size and shows
// no scroll bar.
#include "fenetre.h"
#include "ui/common/polices.h"
#include "ui/windows/accueil.h"
#include "ui/windows/informations.h"

#include <QDir>
#include <QFile>
#include <QPixmap>
#include <QScreen>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QWindow>

#include <memory>

using namespace fenetre;

namespace {

struct Ecran
{
    int largeur, hauteur;
    double echelle;
};
constexpr int Tailles[][2] = {{640, 480}, {800, 600}, {1024, 768}, {1366, 768}};
constexpr double Echelles[] = {1, 1.25, 1.5, 2};

// The windows and their own sizes, in pixels at the scale 1.
struct Fenetre
{
    const char *nom;
    QSize taille;
};
const Fenetre Fenetres[] = {
    {"Accueil", {406, 173}},       {"Torvel", {446, 424}},           {"Informations", {462, 118}},
    {"SchémaGénéral", {441, 249}}, {"SchémaAdaptation", {625, 385}}, {"InfoGain", {625, 473}},
    {"InfoAngle", {625, 481}},
};

std::unique_ptr<QWidget> creer(const QString &nom)
{
    if (nom == QLatin1String("Accueil"))
        return std::make_unique<Accueil>();
    if (nom == QLatin1String("Torvel"))
        return std::make_unique<Torvel>();
    if (nom == QLatin1String("Informations"))
        return std::make_unique<Informations>(nullptr);
    const QStringList illustrations{QStringLiteral("SchémaGénéral"), QStringLiteral("SchémaAdaptation"),
                                    QStringLiteral("InfoGain"), QStringLiteral("InfoAngle")};
    return std::make_unique<Illustration>(Illustration::Sorte(illustrations.indexOf(nom)), nullptr);
}

// The controls a user reads or uses.
QList<QWidget *> controles(QWidget *w)
{
    QList<QWidget *> l;
    for (QWidget *c : w->findChildren<QWidget *>())
        if (!qobject_cast<QScrollBar *>(c) && c->isVisibleTo(w)
            && (qobject_cast<QLabel *>(c) || qobject_cast<QAbstractButton *>(c) || qobject_cast<QLineEdit *>(c)
                || qobject_cast<QComboBox *>(c) || c->objectName() == QLatin1String("Picture1")))
            l << c;
    return l;
}

QScrollBar *barre(const QWidget *w, Qt::Orientation o)
{
    for (QScrollBar *b : w->findChildren<QScrollBar *>())
        if (b->orientation() == o && b->parentWidget() == w)
            return b;
    return nullptr;
}

QString nomDEcran(int largeur, int hauteur, double echelle)
{
    return QStringLiteral("%1x%2@%3").arg(largeur).arg(hauteur).arg(echelle);
}

} // namespace

class TestEcrans : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void fenetre_data();
    void fenetre();
};

void TestEcrans::initTestCase()
{
    forme::installerPolices();
    QCOMPARE(QGuiApplication::screens().size(), int(std::size(Tailles) * std::size(Echelles)));
}

void TestEcrans::fenetre_data()
{
    QTest::addColumn<QString>("ecran");
    QTest::addColumn<QString>("nom");
    QTest::addColumn<QSize>("taille");
    for (const auto &t : Tailles)
        for (double e : Echelles)
            for (const Fenetre &f : Fenetres)
                QTest::addRow("%dx%d à %g, %s", t[0], t[1], e, f.nom)
                    << nomDEcran(t[0], t[1], e) << QString::fromUtf8(f.nom) << f.taille;
}

void TestEcrans::fenetre()
{
    QFETCH(QString, ecran);
    QFETCH(QString, nom);
    QFETCH(QSize, taille);
    const QList<QScreen *> ecrans = QGuiApplication::screens();
    const auto trouve = std::find_if(ecrans.begin(), ecrans.end(), [&](QScreen *e) { return e->name() == ecran; });
    QVERIFY(trouve != ecrans.end());
    QScreen *s = *trouve;
    const QRect zone = s->availableGeometry();

    std::unique_ptr<QWidget> w = creer(nom);
    // Made on that screen, at its scale, as a window opening there is: Qt takes the screen from
    // the position. A window made on another screen and then moved to one of another scale
    // keeps its size in device pixels on Qt 6.8 (its own size over the scale, until resized),
    // which no window of the program goes through.
    w->move(zone.topLeft());
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w.get(), delaiFenetre));
    QCOMPARE(w->screen(), s);
    const QRect f = w->frameGeometry();
    QVERIFY2(zone.contains(f), qPrintable(QStringLiteral("%1,%2 %3x%4 hors de %5,%6 %7x%8")
                                              .arg(f.x())
                                              .arg(f.y())
                                              .arg(f.width())
                                              .arg(f.height())
                                              .arg(zone.x())
                                              .arg(zone.y())
                                              .arg(zone.width())
                                              .arg(zone.height())));

    if (const QString dossier = qEnvironmentVariable("HELIX_CAPTURES"); !dossier.isEmpty())
        w->grab().save(QDir(dossier).filePath(QStringLiteral("%1-%2.png").arg(ecran, nom)));
    QScrollBar *h = barre(w.get(), Qt::Horizontal), *v = barre(w.get(), Qt::Vertical);
    const bool tient = taille.width() <= zone.width() && taille.height() <= zone.height();
    qInfo("zone %dx%d : %s %dx%d, barres %s%s", zone.width(), zone.height(), qPrintable(nom), w->width(), w->height(),
          h && h->isVisible() ? "horizontale " : "", v && v->isVisible() ? "verticale" : "");
    if (tient) {
        QCOMPARE(w->size(), taille);
        // Not even hidden ones: a window that fits loads nothing of the scroll bars.
        QVERIFY(!h && !v);
        return;
    }
    QVERIFY(h && v);
    // The part of the window that the bars leave to the content.
    const QRect vue(0, 0, w->width() - (v->isVisible() ? v->width() : 0),
                    w->height() - (h->isVisible() ? h->height() : 0));
    const QList<QWidget *> liste = controles(w.get());
    QVERIFY(!liste.isEmpty());
    const auto dans = [&](QWidget *c, const QRect &partie) {
        const QRect vu(c->mapTo(w.get(), partie.topLeft()), partie.size());
        return vue.contains(vu) ? QString()
                                : QStringLiteral("%1 : %2,%3 %4x%5 hors de la vue %6x%7")
                                      .arg(c->objectName())
                                      .arg(vu.x())
                                      .arg(vu.y())
                                      .arg(vu.width())
                                      .arg(vu.height())
                                      .arg(vue.width())
                                      .arg(vue.height());
    };
    for (QWidget *c : liste) {
        // Each control scrolled into view as a user would, by the bars: whole where it is
        // smaller than the view, else its top left corner, then its bottom right one.
        h->setValue(0);
        v->setValue(0);
        // Of the control, what lies within the window's own size (a caption of the welcome
        // window runs a few pixels past its edge).
        const QRect r = QRect(c->mapTo(w.get(), QPoint(0, 0)), c->size()) & QRect(QPoint(0, 0), taille);
        const QRect partie = r.translated(-c->mapTo(w.get(), QPoint(0, 0)));
        const bool entier = r.width() <= vue.width() && r.height() <= vue.height();
        if (!entier) {
            h->setValue(r.left());
            v->setValue(r.top());
            const QString erreur = dans(c, QRect(partie.topLeft(), QSize(1, 1)));
            QVERIFY2(erreur.isEmpty(), qPrintable(erreur));
        }
        h->setValue(r.right() + 1 - vue.width());
        v->setValue(r.bottom() + 1 - vue.height());
        const QString erreur = dans(c, entier ? partie : QRect(partie.bottomRight(), QSize(1, 1)));
        QVERIFY2(erreur.isEmpty(), qPrintable(erreur));
    }
    // A control that takes the focus, by Tab or otherwise, comes into view.
    w->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(w.get(), delaiFenetre));
    for (QWidget *c : liste) {
        if (!(c->focusPolicy() & Qt::TabFocus) || !c->isEnabled())
            continue;
        // From either end of the scrolling.
        for (const bool fin : {false, true}) {
            c->clearFocus();
            h->setValue(fin ? h->maximum() : 0);
            v->setValue(fin ? v->maximum() : 0);
            c->setFocus(Qt::TabFocusReason);
            QVERIFY(c->hasFocus());
            const QString erreur = dans(c, c->rect().intersected(QRect(QPoint(0, 0), vue.size())));
            QVERIFY2(erreur.isEmpty(), qPrintable(erreur));
        }
    }
}

int main(int argc, char **argv)
{
    // Sixteen screens, each at its scale: logicalDpi over logicalBaseDpi.
    QTemporaryDir dossier;
    QByteArray ecrans = "{\"screens\": [";
    int x = 0;
    for (const auto &t : Tailles)
        for (double e : Echelles) {
            ecrans += QStringLiteral("%1{\"name\": \"%2\", \"x\": %3, \"y\": 0, \"width\": %4, \"height\": %5, "
                                     "\"logicalDpi\": %6, \"logicalBaseDpi\": 96}")
                          .arg(x ? QStringLiteral(",") : QString(), nomDEcran(t[0], t[1], e))
                          .arg(x)
                          .arg(t[0])
                          .arg(t[1])
                          .arg(96 * e)
                          .toUtf8();
            x += 2000;
        }
    ecrans += "]}";
    const QString chemin = QDir(dossier.path()).filePath(QStringLiteral("ecrans.json"));
    QFile f(chemin);
    if (!f.open(QIODevice::WriteOnly) || f.write(ecrans) != ecrans.size())
        return 2;
    f.close();
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + QFile::encodeName(chemin));
    QApplication app(argc, argv);
    TestEcrans test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_ecrans.moc"
