// SPDX-FileCopyrightText: 2026 N0CALL <n0call@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/common/messages.h"

#include "ui/common/acces.h"
#include "ui/common/placement.h"

#include <QPushButton>

namespace forme {

QMessageBox::StandardButton message(QWidget *parent, const QString &titre, const QString &texte,
                                    QMessageBox::StandardButtons boutons, QMessageBox::StandardButton parDefaut)
{
    QMessageBox box(QMessageBox::NoIcon, titre, texte, boutons, parent);
    box.setDefaultButton(parDefaut);
    box.setTextFormat(Qt::PlainText);
    // A screen reader reads the text as the box opens, but cuts that reading short when it
    // handles the key that opened the box only once the box is up (a busy machine): the
    // button that has the focus, said after that key, carries the text too.
    if (QPushButton *bouton = box.defaultButton())
        bouton->setAccessibleDescription(acces::prononcable(texte));
    // On the screen's centre, as every window, not where Qt puts it over its parent.
    centrer(&box, Ajustement::Aucun);
    return QMessageBox::StandardButton(box.exec());
}

bool confirmerImpression(QWidget *parent)
{
    return message(parent, QStringLiteral("Impression"), QStringLiteral("Veuillez préparer l'imprimante."),
                   QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::Ok)
           == QMessageBox::Ok;
}

} // namespace forme
