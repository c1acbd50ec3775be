// SPDX-FileCopyrightText: 2026 N0CALL <n0call@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/common/placement.h"

#include <QApplication>
#include <QEvent>
#include <QMargins>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <algorithm>

namespace forme {

bool cadreAcheve(const QMargins &m)
{
    return m.top() > 0 && std::min({m.left(), m.right(), m.bottom()}) >= 0
           && m.top() >= std::max({m.left(), m.right(), m.bottom()});
}

namespace {

// The frame that the window manager has put around a top-level window; none before it has,
// nor without a window manager.
QMargins cadre(const QWidget *fenetre)
{
    const QWindow *w = fenetre->windowHandle();
    return w ? w->frameMargins() : QMargins();
}

bool sansCadre(const QWidget *fenetre)
{
    return fenetre->windowFlags() & Qt::FramelessWindowHint;
}

// Before the window manager has framed a window, the frame of another window of the program
// is the best guess of its own.
QMargins cadreProbable(const QWidget *fenetre)
{
    if (sansCadre(fenetre))
        return {};
    if (const QMargins m = cadre(fenetre); cadreAcheve(m))
        return m;
    for (const QWidget *autre : QApplication::topLevelWidgets())
        if (autre != fenetre && autre->isVisible() && !sansCadre(autre))
            if (const QMargins m = cadre(autre); cadreAcheve(m))
                return m;
    return {};
}

// Centred along an axis where the frame fits, else from the area's start (its top or left),
// so that the title bar stays on the screen.
int debut(int zone, int place, int taille)
{
    return taille <= place ? zone + (place - taille) / 2 : zone;
}

// Places its window each time it is shown, with the frame it is likely to get, then again
// each time the window manager reports another finished frame, until the user moves the
// window. Nothing tells the program when its frame changes: the frame is looked at
// 20 times a second for a moment after each change, then twice a second.
class Placement : public QObject
{
public:
    explicit Placement(QWidget *fenetre) : QObject(fenetre), m_fenetre(fenetre)
    {
        fenetre->installEventFilter(this);
        connect(&m_attente, &QTimer::timeout, this, &Placement::regarder);
    }

protected:
    bool eventFilter(QObject *, QEvent *e) override
    {
        // A spontaneous show is the window coming back from the task bar, where the user
        // may have moved it before.
        if (e->type() == QEvent::Show && !e->spontaneous()) {
            placer(cadreProbable(m_fenetre));
            m_lecture = {};
            vite();
        } else if (e->type() == QEvent::Move && m_fenetre->geometry().topLeft() == m_cible) {
            // Seen as it comes: the user may move the window away before the next look.
            m_arrivee = true;
        } else if (e->type() == QEvent::Hide) {
            m_attente.stop();
        }
        return false;
    }

private:
    struct Lecture
    {
        QPoint position;
        QMargins marges;
        bool operator==(const Lecture &) const = default;
    };

    void placer(const QMargins &marges)
    {
        m_marges = marges;
        m_arrivee = false;
        const QScreen *ecran = m_fenetre->screen();
        if (!ecran)
            return;
        const QRect zone = ecran->availableGeometry();
        const QSize taille = m_fenetre->size().grownBy(marges);
        const QPoint coin(debut(zone.x(), zone.width(), taille.width()),
                          debut(zone.y(), zone.height(), taille.height()));
        // The position of the client area, which the window manager keeps as it is.
        m_cible = coin + QPoint(marges.left(), marges.top());
        m_fenetre->setGeometry(QRect(m_cible, m_fenetre->size()));
    }

    void vite()
    {
        m_calmes = 0;
        m_attente.start(50);
    }

    void regarder()
    {
        // A reading is trusted once it has not changed for a whole interval: Qt learns a new
        // position and the new frame that goes with it one after the other.
        const Lecture l{m_fenetre->geometry().topLeft(), cadre(m_fenetre)};
        if (l.position == m_cible)
            m_arrivee = true;
        if (l != m_lecture) {
            m_lecture = l;
            vite();
            return;
        }
        if (++m_calmes == 60)
            m_attente.start(500);
        if (!sansCadre(m_fenetre) && !cadreAcheve(l.marges))
            return;
        if (l.marges != m_marges) {
            placer(l.marges);
            vite();
        } else if (l.position != m_cible && m_arrivee) {
            // Moved with the same frame, after it was where the program put it: the user's
            // move, which stays.
            m_attente.stop();
        }
    }

    QWidget *m_fenetre;
    QTimer m_attente;
    QMargins m_marges; // the frame it was last placed with
    QPoint m_cible; // where its client area was put then
    bool m_arrivee = false;
    Lecture m_lecture;
    int m_calmes = 0;
};

// Takes a window out of the maximised state as soon as it is put there: some window managers
// offer to maximise a window that does not ask for it, and Qt's own title bars on Wayland
// offer it to every window.
class SansAgrandissement : public QObject
{
public:
    explicit SansAgrandissement(QWidget *fenetre) : QObject(fenetre), m_fenetre(fenetre)
    {
        fenetre->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *, QEvent *e) override
    {
        if (e->type() == QEvent::WindowStateChange && m_fenetre->isMaximized())
            // Not from inside the change itself.
            QMetaObject::invokeMethod(
                this, [this] { m_fenetre->setWindowState(m_fenetre->windowState() & ~Qt::WindowMaximized); },
                Qt::QueuedConnection);
        return false;
    }

private:
    QWidget *m_fenetre;
};

} // namespace

void refuserAgrandissement(QWidget *fenetre)
{
    new SansAgrandissement(fenetre);
}

void centrer(QWidget *fenetre)
{
    if (QGuiApplication::platformName().startsWith(QLatin1String("wayland")))
        return;
    // Not where QDialog would put it first.
    fenetre->setAttribute(Qt::WA_Moved);
    new Placement(fenetre);
}

} // namespace forme
