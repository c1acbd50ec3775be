// SPDX-FileCopyrightText: 2026 N0CALL <n0call@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/windows/fenetrefixe.h"

#include "ui/common/geometrie.h"
#include "ui/common/placement.h"
#include "ui/common/polices.h"

#include <QAbstractButton>
#include <QCloseEvent>
#include <QKeyEvent>

FenetreFixe::FenetreFixe(const QString &nom, const QString &titre, int largeurTwips, int hauteurTwips, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                          | Qt::WindowCloseButtonHint)
{
    setObjectName(nom);
    setWindowTitle(titre);
    setFont(forme::sansSerif());
    setFixedSize(forme::px(largeurTwips), forme::px(hauteurTwips));
    forme::centrer(this);
    forme::refuserAgrandissement(this);
}

void FenetreFixe::reject()
{
    // Escape and every other road to "cancel" leave the window open.
}

void FenetreFixe::keyPressEvent(QKeyEvent *e)
{
    // QDialog would click its default button on Enter and close on Escape. Enter presses the
    // focused button, as Space does, and nothing else.
    switch (e->key()) {
    case Qt::Key_Enter:
    case Qt::Key_Return:
        if (auto *bouton = qobject_cast<QAbstractButton *>(focusWidget()))
            bouton->click();
        e->accept();
        return;
    case Qt::Key_Escape:
        e->accept();
        return;
    default:
        QDialog::keyPressEvent(e);
    }
}

void FenetreFixe::closeEvent(QCloseEvent *e)
{
    // QDialog closes through reject(), which does nothing here: the close box ends exec() itself.
    done(QDialog::Rejected);
    e->accept();
    // The keyboard back to the window that opened this one: Qt leaves that to the window
    // manager, and without one (or on Wayland) no window has it any more.
    if (QWidget *p = parentWidget())
        p->activateWindow();
}
