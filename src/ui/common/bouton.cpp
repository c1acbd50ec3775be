// SPDX-FileCopyrightText: 2026 N0CALL <n0call@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/common/bouton.h"

#include <QStyleOptionButton>
#include <QStylePainter>

// Paints in layers: the style's bevel, the picture, the caption centred in the height left under
// it, then the focus frame on top.
void Bouton::paintEvent(QPaintEvent *)
{
    QStylePainter p(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    option.text.clear();
    option.icon = QIcon();
    p.drawControl(QStyle::CE_PushButtonBevel, option);

    QRect zone = style()->subElementRect(QStyle::SE_PushButtonContents, &option, this);
    if (!icon().isNull()) {
        const QSize taille = iconSize();
        // center() rounds down, hence the + 1: in a zone 100 wide from x = 0, a 32-pixel picture
        // starts at 49 - 16 + 1 = 34, leaving 34 pixels on each side.
        const QRect cadre(QPoint(zone.center().x() - taille.width() / 2 + 1, zone.top() + 4), taille);
        icon().paint(&p, cadre, Qt::AlignCenter, isEnabled() ? QIcon::Normal : QIcon::Disabled);
        // bottom() is the picture's last row, so one blank row stays above the caption.
        zone.setTop(cadre.bottom() + 2);
    }
    const int drapeaux = Qt::AlignCenter | Qt::TextWordWrap | Qt::TextShowMnemonic;
    p.drawItemText(zone, drapeaux, option.palette, isEnabled(), text(), QPalette::ButtonText);
    if (hasFocus()) {
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        focus.rect = style()->subElementRect(QStyle::SE_PushButtonFocusRect, &option, this);
        p.drawPrimitive(QStyle::PE_FrameFocusRect, focus);
    }
}
