// SPDX-FileCopyrightText: 2026 N0CALL <n0call@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/windows/imprimerfenetre.h"

#include "ui/common/messages.h"
#include "ui/windows/imprimerpage.h"

#include <QScopeGuard>
#include <QWidget>

void ImprimerFenetre(QWidget *fenetre)
{
    if (!forme::confirmerImpression(fenetre))
        return;
    QWidget *bouton = fenetre->findChild<QWidget *>(QStringLiteral("Command1"));
    if (bouton)
        bouton->hide();
    // Visible again however printing ends. It stays hidden while a failure is told, so that
    // a page saved as PDF instead is the same image as the printed one.
    const auto remontrer = qScopeGuard([bouton] {
        if (bouton)
            bouton->show();
    });
    // The client area, with the picture and its labels, at its own size: a hidden child is
    // not drawn.
    imprimerPage(fenetre, fenetre->windowTitle(), fenetre);
}
