#include "imprimerfenetre.h"

#include "forme.h"
#include "impression.h"

#include <QScopeGuard>
#include <QWidget>

void ImprimerFenetre(QWidget *fenêtre)
{
    if (!forme::confirmerImpression(fenêtre))
        return;
    QWidget *bouton = fenêtre->findChild<QWidget *>(QStringLiteral("Command1"));
    if (bouton)
        bouton->hide();
    const auto remontrer = qScopeGuard([bouton] {
        if (bouton)
            bouton->show();
    });
    impression::imprimer(fenêtre, fenêtre->windowTitle(), fenêtre);
}
