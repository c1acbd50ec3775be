// SPDX-FileCopyrightText: 2026 N0CALL <n0call@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/common/couleurs.h"

#include <QWidget>

namespace forme {

void colorerSurFondClair(QWidget *w, const QColor &couleur)
{
    QPalette p = w->palette();
    p.setColor(QPalette::Window, FondClair);
    p.setColor(QPalette::WindowText, couleur);
    p.setColor(QPalette::Text, couleur);
    w->setPalette(p);
    w->setAutoFillBackground(true);
}

QPalette paletteClaire()
{
    return QPalette(FondClair);
}

} // namespace forme
