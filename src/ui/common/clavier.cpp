// SPDX-FileCopyrightText: 2026 N0CALL <n0call@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/common/clavier.h"

#include <QAbstractNativeEventFilter>
#include <QGuiApplication>
#include <QWindow>

#include <xcb/xcb.h>

#include <cstdlib>
#include <memory>

namespace {

template<typename T> using Reponse = std::unique_ptr<T, decltype(&std::free)>;

class RepriseDuClavier : public QObject, public QAbstractNativeEventFilter
{
public:
    RepriseDuClavier(xcb_connection_t *x, QObject *parent) : QObject(parent), m_x(x)
    {
        const Reponse<xcb_intern_atom_reply_t> r(
            xcb_intern_atom_reply(m_x, xcb_intern_atom(m_x, false, 8, "WM_STATE"), nullptr), &std::free);
        if (r)
            m_wmState = r->atom;
    }

    bool nativeEventFilter(const QByteArray &sorte, void *message, qintptr *) override
    {
        if (sorte != "xcb_generic_event_t")
            return false;
        const auto *e = static_cast<const xcb_generic_event_t *>(message);
        switch (e->response_type & 0x7f) {
        case XCB_FOCUS_OUT: {
            const auto *f = reinterpret_cast<const xcb_focus_out_event_t *>(e);
            // A grab (a menu, the window manager's window switcher) only lends the keyboard.
            if (f->mode == XCB_NOTIFY_MODE_NORMAL && f->detail != XCB_NOTIFY_DETAIL_INFERIOR
                && f->detail != XCB_NOTIFY_DETAIL_POINTER && fenetre(f->event))
                m_delaissee = personne() ? f->event : XCB_NONE;
            break;
        }
        case XCB_FOCUS_IN: {
            const auto *f = reinterpret_cast<const xcb_focus_in_event_t *>(e);
            if (f->detail != XCB_NOTIFY_DETAIL_POINTER && fenetre(f->event))
                m_delaissee = XCB_NONE;
            break;
        }
        case XCB_PROPERTY_NOTIFY: {
            // A window manager sets WM_STATE on each window it takes charge of.
            const auto *p = reinterpret_cast<const xcb_property_notify_event_t *>(e);
            if (p->window != m_delaissee || p->atom != m_wmState || p->state != XCB_PROPERTY_NEW_VALUE
                || !normale(p->window))
                break;
            m_delaissee = XCB_NONE;
            QWindow *w = fenetre(p->window);
            if (w && w->isVisible() && personne())
                // Once Qt has read this event: its time is the one the request must carry.
                QMetaObject::invokeMethod(
                    w, [w] { w->requestActivate(); }, Qt::QueuedConnection);
            break;
        }
        default:
            break;
        }
        return false;
    }

private:
    static QWindow *fenetre(xcb_window_t id)
    {
        for (QWindow *w : QGuiApplication::topLevelWindows())
            if (w->handle() && w->winId() == id)
                return w;
        return nullptr;
    }

    // Whether no application has the keyboard: it is nowhere, follows the pointer, is on a
    // root window, or on a window that no window manager manages (override-redirect), as the
    // one a window manager keeps for itself to give the keyboard to no window.
    bool personne() const
    {
        const Reponse<xcb_get_input_focus_reply_t> f(xcb_get_input_focus_reply(m_x, xcb_get_input_focus(m_x), nullptr),
                                                     &std::free);
        if (!f)
            return false;
        if (f->focus == XCB_NONE || f->focus == XCB_INPUT_FOCUS_POINTER_ROOT)
            return true;
        for (auto e = xcb_setup_roots_iterator(xcb_get_setup(m_x)); e.rem; xcb_screen_next(&e))
            if (e.data->root == f->focus)
                return true;
        const Reponse<xcb_get_window_attributes_reply_t> a(
            xcb_get_window_attributes_reply(m_x, xcb_get_window_attributes(m_x, f->focus), nullptr), &std::free);
        return a && a->override_redirect;
    }

    // Whether the window's WM_STATE says it is shown (NormalState), not iconic nor withdrawn.
    bool normale(xcb_window_t w) const
    {
        const Reponse<xcb_get_property_reply_t> r(
            xcb_get_property_reply(m_x, xcb_get_property(m_x, false, w, m_wmState, m_wmState, 0, 1), nullptr),
            &std::free);
        return r && r->format == 32 && xcb_get_property_value_length(r.get()) >= 4
               && *static_cast<const quint32 *>(xcb_get_property_value(r.get())) == 1;
    }

    xcb_connection_t *m_x;
    xcb_atom_t m_wmState = XCB_ATOM_NONE;
    // The window that had the keyboard when it went to no window.
    xcb_window_t m_delaissee = XCB_NONE;
};

} // namespace

namespace forme {

void reprendreLeClavier()
{
    auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11)
        return;
    qGuiApp->installNativeEventFilter(new RepriseDuClavier(x11->connection(), qGuiApp));
}

} // namespace forme
