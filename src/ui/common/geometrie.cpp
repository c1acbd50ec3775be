// SPDX-FileCopyrightText: 2026 N0CALL <n0call@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/common/geometrie.h"

#include "ui/common/polices.h"

#include <QColor>
#include <QLabel>
#include <QPalette>

namespace forme {

QLabel *etiquette(QWidget *parent, const QString &nom, const QString &texte, int left, int top, int width, int height)
{
    auto *l = new QLabel(texte, parent);
    l->setObjectName(nom);
    l->setGeometry(rectTwips(left, top, width, height));
    l->setFont(sansSerif());
    l->setTextFormat(Qt::PlainText);
    l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return l;
}

QWidget *ligne(QWidget *parent, const QString &nom, const QColor &couleur, int x1, int y1, int x2, int y2)
{
    auto *l = new QWidget(parent);
    l->setObjectName(nom);
    l->setGeometry(QRect(QPoint(px(x1), px(y1)), QPoint(px(x2), px(y2))));
    QPalette p = l->palette();
    p.setColor(QPalette::Window, couleur);
    l->setPalette(p);
    l->setAutoFillBackground(true);
    return l;
}

void colorerTexte(QWidget *w, const QColor &couleur)
{
    QPalette p = w->palette();
    p.setColor(QPalette::WindowText, couleur);
    p.setColor(QPalette::Text, couleur);
    w->setPalette(p);
}

} // namespace forme
