// SPDX-FileCopyrightText: 2026 N0CALL <n0call@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/common/placement.h"

#include <QApplication>
#include <QEvent>
#include <QMargins>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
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

// The available area of a screen, less a pixel along each edge where Qt scales: it rounds the
// area, the frame and the window each to whole pixels of the scale, and a window fitted to the
// whole area then comes out a device pixel past an edge (at 1.5 and 1.75 under openbox).
QRect zoneSure(const QScreen *ecran)
{
    const QRect zone = ecran->availableGeometry();
    return qFuzzyCompare(ecran->devicePixelRatio(), 1.0) ? zone : zone.adjusted(1, 1, -1, -1);
}

// Centred along an axis where the frame fits, else from the area's start (its top or left),
// so that the title bar stays on the screen.
int debut(int zone, int place, int taille)
{
    return taille <= place ? zone + (place - taille) / 2 : zone;
}

// A window larger than the available area of its screen, at the scale of that screen, is made
// as large as the area allows, frame included, and scroll bars along its right and bottom
// edges move its content: every control stays within reach, the title bar on the screen.
// Where the window fits, it keeps its own size and shows no scroll bar; the bars are made the
// first time the window does not fit, so that a window that always fits loads nothing of them.
class Defilement : public QObject
{
public:
    explicit Defilement(QWidget *fenetre)
        : QObject(fenetre),
          m_fenetre(fenetre),
          m_contenu(fenetre->size()),
          m_minimum(fenetre->minimumSize()),
          m_fixe(fenetre->minimumSize() == fenetre->maximumSize())
    {
        fenetre->installEventFilter(this);
    }

    // Fits the window into `place`, the available area less the frame.
    void ajuster(const QSize &place)
    {
        const auto [h, v] = barresNecessaires(place);
        const int e = epaisseur();
        const QSize taille = h || v ? QSize(std::min(m_contenu.width() + (v ? e : 0), place.width()),
                                            std::min(m_contenu.height() + (h ? e : 0), place.height()))
                                    : m_contenu;
        if (m_fixe) {
            m_fenetre->setFixedSize(taille);
        } else {
            m_fenetre->setMinimumSize(h || v ? m_minimum.boundedTo(taille) : m_minimum);
            if (h || v || m_fenetre->size().boundedTo(m_contenu) != m_contenu)
                m_fenetre->resize(taille);
        }
        disposer();
    }

protected:
    bool eventFilter(QObject *, QEvent *e) override
    {
        if (e->type() == QEvent::Resize)
            disposer();
        return false;
    }

private:
    int epaisseur() const { return m_fenetre->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, m_fenetre); }

    // Whether the content needs a horizontal and a vertical bar in a window of that size.
    std::pair<bool, bool> barresNecessaires(const QSize &place) const
    {
        const int e = epaisseur();
        bool h = m_contenu.width() > place.width();
        const bool v = m_contenu.height() > place.height() - (h ? e : 0);
        h = m_contenu.width() > place.width() - (v ? e : 0);
        return {h, v};
    }

    void creerBarres()
    {
        for (QScrollBar *&barre : m_barres) {
            barre = new QScrollBar(&barre == &m_barres[0] ? Qt::Horizontal : Qt::Vertical, m_fenetre);
            barre->setFocusPolicy(Qt::NoFocus);
            connect(barre, &QScrollBar::valueChanged, this, &Defilement::defiler);
        }
        m_barres[0]->setObjectName(QStringLiteral("défilementHorizontal"));
        m_barres[1]->setObjectName(QStringLiteral("défilementVertical"));
        // A control reached with Tab comes into view.
        connect(qApp, &QApplication::focusChanged, this, [this](QWidget *, QWidget *w) {
            if (w && w->window() == m_fenetre && w != m_fenetre)
                montrer(w);
        });
    }

    // The scroll bars for the window's size, along its edges, over the content.
    void disposer()
    {
        const auto [h, v] = barresNecessaires(m_fenetre->size());
        if (!m_barres[0]) {
            if (!h && !v)
                return;
            creerBarres();
        }
        const int e = epaisseur();
        const QSize vue = m_fenetre->size() - QSize(v ? e : 0, h ? e : 0);
        const bool besoin[] = {h, v};
        const int pas[] = {vue.width(), vue.height()};
        const int reste[] = {m_contenu.width() - vue.width(), m_contenu.height() - vue.height()};
        for (int i = 0; i < 2; ++i) {
            QScrollBar *barre = m_barres[i];
            barre->setRange(0, besoin[i] ? reste[i] : 0);
            barre->setPageStep(pas[i]);
            barre->setSingleStep(20);
            barre->setVisible(besoin[i]);
        }
        m_barres[0]->setGeometry(0, vue.height(), vue.width(), e);
        m_barres[1]->setGeometry(vue.width(), 0, e, vue.height());
        for (QScrollBar *barre : m_barres)
            barre->raise();
    }

    void defiler()
    {
        const QPoint position(m_barres[0]->value(), m_barres[1]->value());
        const QPoint ecart = m_decalage - position;
        m_decalage = position;
        // Moves every child, the bars too: they go back to their edges.
        m_fenetre->scroll(ecart.x(), ecart.y());
        disposer();
    }

    void montrer(const QWidget *w)
    {
        const QRect r(w->mapTo(m_fenetre, QPoint(0, 0)) + m_decalage, w->size());
        const int e = epaisseur();
        const int vue[] = {m_fenetre->width() - (m_barres[1]->isVisible() ? e : 0),
                           m_fenetre->height() - (m_barres[0]->isVisible() ? e : 0)};
        const int debuts[] = {r.left(), r.top()}, fins[] = {r.right() + 1, r.bottom() + 1};
        for (int i = 0; i < 2; ++i) {
            QScrollBar *barre = m_barres[i];
            // Its start first, where it is larger than the view.
            if (debuts[i] < barre->value() || fins[i] - debuts[i] > vue[i])
                barre->setValue(debuts[i]);
            else if (fins[i] > barre->value() + vue[i])
                barre->setValue(fins[i] - vue[i]);
        }
    }

    QWidget *m_fenetre;
    QSize m_contenu; // the window's own size, which its content fills
    QSize m_minimum;
    bool m_fixe;
    QScrollBar *m_barres[2]{};
    QPoint m_decalage; // how far the content is scrolled
};

// Places its window each time it is shown, with the frame it is likely to get, then again
// each time the window manager reports another finished frame, until the user moves the
// window. Nothing tells the program when its frame changes: the frame is looked at
// 20 times a second for a moment after each change, then twice a second.
class Placement : public QObject
{
public:
    Placement(QWidget *fenetre, Defilement *defilement) : QObject(fenetre), m_fenetre(fenetre), m_defilement(defilement)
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
        const QRect zone = zoneSure(ecran);
        if (m_defilement)
            m_defilement->ajuster(zone.size().shrunkBy(marges));
        m_taille = m_fenetre->size();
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
        // A fixed size set once shown (a message box sizes itself to its text then) is placed
        // anew; a size the user gives a sizable window is not.
        const bool fixe = m_fenetre->minimumSize() == m_fenetre->maximumSize();
        if (l.marges != m_marges || (fixe && m_fenetre->size() != m_taille && l.position == m_cible)) {
            placer(l.marges);
            vite();
        } else if (l.position != m_cible && m_arrivee) {
            // Moved with the same frame, after it was where the program put it: the user's
            // move, which stays.
            m_attente.stop();
        }
    }

    QWidget *m_fenetre;
    Defilement *m_defilement;
    QTimer m_attente;
    QMargins m_marges; // the frame it was last placed with
    QPoint m_cible; // where its client area was put then
    QSize m_taille; // and its size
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

void centrer(QWidget *fenetre, Ajustement sorte)
{
    if (QGuiApplication::platformName().startsWith(QLatin1String("wayland")))
        return;
    // The placement fits the window to the area before it places it there.
    auto *defilement = sorte == Ajustement::Defiler ? new Defilement(fenetre) : nullptr;
    // Not where QDialog would put it first.
    fenetre->setAttribute(Qt::WA_Moved);
    new Placement(fenetre, defilement);
}

} // namespace forme
