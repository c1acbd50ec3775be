// SPDX-License-Identifier: GPL-3.0-or-later
// Linked into the two start-up programs: ends the program right after the first paint of
// its first window, so that one run measures the start-up and nothing more. When the
// launcher gives its CLOCK_MONOTONIC time in HELIX_T0 (nanoseconds), the time from there to
// the painted window is written on the standard output.
#include <QCoreApplication>
#include <QEvent>
#include <QWidget>

#include <cstdio>
#include <cstdlib>
#include <chrono>

namespace {

void finir()
{
    if (const char *t0 = std::getenv("HELIX_T0")) {
        // steady_clock is CLOCK_MONOTONIC, the launcher's clock.
        const long long ns = std::chrono::duration_cast<std::chrono::nanoseconds>(
                                 std::chrono::steady_clock::now().time_since_epoch())
                                 .count();
        std::printf("premiere_peinture_ns %lld\n", ns - std::atoll(t0));
        std::fflush(stdout);
    }
    QCoreApplication::quit();
}

class PremièrePeinture : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (e->type() == QEvent::Paint && o->isWidgetType() && static_cast<QWidget *>(o)->isWindow()) {
            QCoreApplication::instance()->removeEventFilter(this);
            // Queued: the window's children are painted and the picture reaches the screen first.
            QMetaObject::invokeMethod(QCoreApplication::instance(), &finir, Qt::QueuedConnection);
        }
        return false;
    }
};

void installer()
{
    QCoreApplication::instance()->installEventFilter(new PremièrePeinture(QCoreApplication::instance()));
}

} // namespace

// Runs as soon as the application object exists, before main() goes on.
Q_COREAPP_STARTUP_FUNCTION(installer)
