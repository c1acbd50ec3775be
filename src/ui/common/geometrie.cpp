// SPDX-FileCopyrightText: 2026 N0CALL <n0call@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/common/geometrie.h"

#include "ui/common/polices.h"

#include <QColor>
#include <QLabel>
#include <QPainter>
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

namespace {

// Painted in its own colour: a ground filled from the palette would take the one that a style
// sheet gives every widget.
class Trait : public QWidget
{
public:
    Trait(const QColor &couleur, QWidget *parent) : QWidget(parent), m_couleur(couleur) { }

protected:
    void paintEvent(QPaintEvent *) override { QPainter(this).fillRect(rect(), m_couleur); }

private:
    QColor m_couleur;
};

} // namespace

QWidget *ligne(QWidget *parent, const QString &nom, const QColor &couleur, int x1, int y1, int x2, int y2)
{
    auto *l = new Trait(couleur, parent);
    l->setObjectName(nom);
    l->setGeometry(QRect(QPoint(px(x1), px(y1)), QPoint(px(x2), px(y2))));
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
