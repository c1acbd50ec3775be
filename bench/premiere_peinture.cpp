// SPDX-FileCopyrightText: 2026 N0CALL <n0call@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// Linked into the start-up programs: ends the program right after its first complete frame,
// so that one run measures the start-up and nothing more. When the launcher gives its
// CLOCK_MONOTONIC time in HELIX_T0 (nanoseconds), the time from there to that frame is
// written on the standard output; at its exit, the process writes its peak resident memory
// (VmHWM, in KiB), which counts nothing of the launcher. When HELIX_CARTES names a file, what
// the process had loaded at that frame is written there: each file it had mapped
// ("objet <path>"), then the family of each caption shown ("police <family>") and the family
// that caption's font asks for ("demandee <family>"). When HELIX_IMAGE names a file, the
// window's first frame as the window system holds it is written there (PPM), once the time is
// taken: the benchmark checks that the floor shows the very same pixels.
#include <QAbstractButton>
#include <QApplication>
#include <QEvent>
#include <QFile>
#include <QFontInfo>
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QPointer>
#include <QScreen>
#include <QSet>
#include <QWidget>

#include <chrono>
#include <cstdio>
#include <cstdlib>

namespace {

void ecrireCartes(const QString &chemin)
{
    QFile cartes(QStringLiteral("/proc/self/maps"));
    QFile sortie(chemin);
    if (!cartes.open(QIODevice::ReadOnly) || !sortie.open(QIODevice::WriteOnly))
        std::exit(3);
    // Read in full before anything below can load more.
    const QList<QByteArray> lignes = cartes.readAll().split('\n');
    QSet<QByteArray> vus;
    for (const QByteArray &ligne : lignes) {
        // address perms offset dev inode path
        const QList<QByteArray> champs = ligne.simplified().split(' ');
        if (champs.size() >= 6 && champs[5].startsWith('/') && !vus.contains(champs[5])) {
            vus.insert(champs[5]);
            sortie.write("objet " + champs[5] + '\n');
        }
    }
    // Asked only now: resolving a font loads it.
    QSet<QString> familles, demandees;
    for (QWidget *fenetre : QApplication::topLevelWidgets()) {
        if (!fenetre->isVisible())
            continue;
        for (QWidget *w : fenetre->findChildren<QWidget *>()) {
            const auto *l = qobject_cast<QLabel *>(w);
            const auto *b = qobject_cast<QAbstractButton *>(w);
            if (w->isVisible() && ((l && !l->text().isEmpty()) || (b && !b->text().isEmpty()))) {
                familles.insert(QFontInfo(w->font()).family());
                demandees.insert(w->font().family());
            }
        }
    }
    for (const QString &f : familles)
        sortie.write("police " + f.toUtf8() + '\n');
    for (const QString &f : demandees)
        sortie.write("demandee " + f.toUtf8() + '\n');
    if (!sortie.flush())
        std::exit(3);
}

// The window whose first frame ends the run.
QPointer<QWidget> premiere;

void ecrireImage(const QString &chemin)
{
    if (!premiere || !premiere->screen()->grabWindow(premiere->winId()).toImage().save(chemin, "PPM"))
        std::exit(3);
}

void finir()
{
    // The window system has the frame once a round trip to it has come back.
    QGuiApplication::sync();
    if (const char *t0 = std::getenv("HELIX_T0")) {
        // steady_clock is CLOCK_MONOTONIC, the launcher's clock.
        const long long ns
            = std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
                  .count();
        std::printf("premiere_peinture_ns %lld\n", ns - std::atoll(t0));
        std::fflush(stdout);
    }
    if (const char *cartes = std::getenv("HELIX_CARTES"))
        ecrireCartes(QString::fromLocal8Bit(cartes));
    if (const char *image = std::getenv("HELIX_IMAGE"))
        ecrireImage(QString::fromLocal8Bit(image));
    // Not quit(): that first asks every window to close, and a window may refuse.
    QCoreApplication::exit(0);
}

void ecrirePointeMemoire()
{
    QFile etat(QStringLiteral("/proc/self/status"));
    if (!etat.open(QIODevice::ReadOnly))
        return;
    for (const QByteArray &ligne : etat.readAll().split('\n'))
        if (ligne.startsWith("VmHWM:"))
            std::printf("vmhwm_kib %s\n", ligne.mid(6).trimmed().split(' ').value(0).constData());
    std::fflush(stdout);
}

class PremierePeinture : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (e->type() == QEvent::Paint && o->isWidgetType() && static_cast<QWidget *>(o)->isWindow()) {
            QCoreApplication::instance()->removeEventFilter(this);
            premiere = static_cast<QWidget *>(o);
            // Queued: the window's children are painted and the picture is sent first.
            QMetaObject::invokeMethod(QCoreApplication::instance(), &finir, Qt::QueuedConnection);
        }
        return false;
    }
};

void installer()
{
    QCoreApplication::instance()->installEventFilter(new PremierePeinture(QCoreApplication::instance()));
    // After main() has returned: the application object and its windows are gone by then.
    std::atexit(&ecrirePointeMemoire);
}

} // namespace

// Runs as soon as the application object exists, before main() goes on.
Q_COREAPP_STARTUP_FUNCTION(installer)
