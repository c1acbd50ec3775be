// SPDX-FileCopyrightText: 2026 N0CALL <n0call@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/common/remarque.h"

#include "ui/common/polices.h"

#include <QEvent>
#include <QToolTip>

Remarque::Remarque(QWidget *fenetre) : QLabel(fenetre, Qt::ToolTip | Qt::BypassGraphicsProxyWidget)
{
    setObjectName(QStringLiteral("Remarque"));
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFocusPolicy(Qt::NoFocus);
    setFont(forme::sansSerif());
    // The desktop's tooltip colours, text and ground together.
    QPalette p = QToolTip::palette();
    // A QLabel paints with Window and WindowText, so the tooltip roles are copied into those two.
    p.setColor(QPalette::Window, p.color(QPalette::ToolTipBase));
    p.setColor(QPalette::WindowText, p.color(QPalette::ToolTipText));
    setPalette(p);
    setAutoFillBackground(true);
    setFrameStyle(QFrame::Box | QFrame::Plain);
    setMargin(2);
    m_delai.setSingleShot(true);
    m_delai.setInterval(5000);
    connect(&m_delai, &QTimer::timeout, this, &QWidget::hide);
    fenetre->installEventFilter(this);
}

void Remarque::montrer(QWidget *cible, const QString &texte)
{
    if (m_cible && m_cible != cible)
        m_cible->removeEventFilter(this);
    m_cible = cible;
    cible->installEventFilter(this);
    setText(texte);
    adjustSize();
    // The note is a top-level window, placed in screen coordinates: under a control 20 pixels
    // high, its top goes 22 pixels below the control's own top.
    move(cible->mapToGlobal(QPoint(0, cible->height() + 2)));
    show();
    raise();
    // Starting a running timer restarts it: a text shown 3 seconds after another still gets its
    // full 5.
    m_delai.start();
}

bool Remarque::eventFilter(QObject *objet, QEvent *e)
{
    switch (e->type()) {
    case QEvent::FocusOut:
    case QEvent::Hide:
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::WindowDeactivate:
        if (objet == m_cible || objet == parent())
            hide();
        break;
    default:
        break;
    }
    // False lets the control and the window go on to handle these events; true would swallow them.
    return false;
}
