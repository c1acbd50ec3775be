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
    if (const QMargins m = cadre(fenetre); !m.isNull())
        return m;
    for (const QWidget *autre : QApplication::topLevelWidgets())
        if (autre != fenetre && autre->isVisible() && !sansCadre(autre))
            if (const QMargins m = cadre(autre); !m.isNull())
                return m;
    return {};
}

// Centred along an axis where the frame fits, else from the area's start (its top or left),
// so that the title bar stays on the screen.
int debut(int zone, int place, int taille)
{
    return taille <= place ? zone + (place - taille) / 2 : zone;
}

void placer(QWidget *fenetre, const QMargins &marges)
{
    const QScreen *ecran = fenetre->screen();
    if (!ecran)
        return;
    const QRect zone = ecran->availableGeometry();
    const QSize taille = fenetre->size().grownBy(marges);
    const QPoint coin(debut(zone.x(), zone.width(), taille.width()), debut(zone.y(), zone.height(), taille.height()));
    // The position of the client area, which the window manager keeps as it is.
    fenetre->setGeometry(QRect(coin + QPoint(marges.left(), marges.top()), fenetre->size()));
}

// Places its window each time it is shown, then once more when the window manager has framed
// it, if the frame is not the one it was placed with. Nothing tells the program when that
// happens: the frame is looked for a few times a second for a moment.
class Placement : public QObject
{
public:
    explicit Placement(QWidget *fenetre) : QObject(fenetre), m_fenetre(fenetre)
    {
        fenetre->installEventFilter(this);
        m_attente.setInterval(50);
        connect(&m_attente, &QTimer::timeout, this, &Placement::chercherCadre);
    }

protected:
    bool eventFilter(QObject *, QEvent *e) override
    {
        // A spontaneous show is the window coming back from the task bar, where the user
        // may have moved it before.
        if (e->type() == QEvent::Show && !e->spontaneous()) {
            m_marges = cadreProbable(m_fenetre);
            placer(m_fenetre, m_marges);
            if (!sansCadre(m_fenetre) && cadre(m_fenetre).isNull()) {
                m_essais = 0;
                m_attente.start();
            }
        } else if (e->type() == QEvent::Hide) {
            m_attente.stop();
        }
        return false;
    }

private:
    void chercherCadre()
    {
        const QMargins m = cadre(m_fenetre);
        if (m.isNull() && ++m_essais < 40)
            return;
        m_attente.stop();
        if (!m.isNull() && m != m_marges)
            placer(m_fenetre, m);
    }

    QWidget *m_fenetre;
    QMargins m_marges;
    QTimer m_attente;
    int m_essais = 0;
};

} // namespace

void centrer(QWidget *fenetre)
{
    // Not where QDialog would put it first.
    fenetre->setAttribute(Qt::WA_Moved);
    new Placement(fenetre);
}

} // namespace forme
