// SPDX-FileCopyrightText: 2026 N0CALL <n0call@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/common/couleurs.h"

#include <QPainter>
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

void peindreVerrouille(QWidget *w, const QString &texte, const QRect &zoneTexte, Qt::Alignment alignement)
{
    // The active colours: a palette's disabled ones can be as dark as its ground.
    const QColor fond = w->palette().color(QPalette::Active, QPalette::Window);
    const QColor encre = w->palette().color(QPalette::Active, QPalette::WindowText);
    QPainter p(w);
    p.fillRect(w->rect(), fond);
    p.setPen(QPen(encre, 1, Qt::DashLine));
    p.drawRect(w->rect().adjusted(0, 0, -1, -1));
    p.setPen(encre);
    p.setFont(w->font());
    p.drawText(zoneTexte, int(alignement) | Qt::TextSingleLine, texte);
}

} // namespace forme
