// SPDX-FileCopyrightText: 2026 N0CALL <n0call@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/common/acces.h"

#include <QAccessibleWidget>
#include <QHash>
#include <QLabel>
#include <QRegularExpression>

namespace {

QHash<QString, QAccessible::Role> &roles()
{
    static QHash<QString, QAccessible::Role> r;
    return r;
}

QAccessibleInterface *fabrique(const QString &classe, QObject *objet)
{
    const auto r = roles().constFind(classe);
    if (r == roles().cend() || !objet || !objet->isWidgetType())
        return nullptr;
    return new QAccessibleWidget(static_cast<QWidget *>(objet), *r);
}

} // namespace

namespace acces {

void exposer(const QMetaObject &classe, QAccessible::Role role)
{
    static const bool installee = (QAccessible::installFactory(fabrique), true);
    Q_UNUSED(installee);
    roles().insert(QString::fromLatin1(classe.className()), role);
}

QString prononcable(const QString &texte)
{
    static const QRegularExpression decimale(QStringLiteral("(\\d),(?=\\d)"));
    return QString(texte).replace(decimale, QStringLiteral("\\1 virgule "));
}

void afficher(QLabel *etiquette, const QString &texte)
{
    if (etiquette->text() == texte)
        return;
    // A label whose accessible name is set tells no change of its text: the one event sent
    // is the name's.
    if (texte.isEmpty()) {
        etiquette->setText(texte);
        etiquette->setAccessibleName(QString());
    } else {
        etiquette->setAccessibleName(prononcable(texte));
        etiquette->setText(texte);
    }
}

} // namespace acces

Annonce::Annonce(QWidget *parent) : QWidget(parent)
{
    acces::exposer(staticMetaObject, QAccessible::Notification);
    setObjectName(QStringLiteral("Annonce"));
    setFocusPolicy(Qt::NoFocus);
    // Heard, not seen.
    hide();
}

void Annonce::dire(const QString &texte)
{
    setAccessibleName(acces::prononcable(texte));
    // A notification is spoken when it shows; the same text said twice is still said.
    QAccessibleEvent evenement(this, QAccessible::ObjectShow);
    QAccessible::updateAccessibility(&evenement);
}

Annonce *Annonce::de(QWidget *widget)
{
    QWidget *fenetre = widget->window();
    auto *annonce = fenetre->findChild<Annonce *>(QString(), Qt::FindDirectChildrenOnly);
    return annonce ? annonce : new Annonce(fenetre);
}
