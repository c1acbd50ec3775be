// SPDX-License-Identifier: GPL-3.0-or-later
#include "saisie.h"

#include <QAction>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>

Saisie::Saisie(int index, Filtre filtre, QWidget *parent)
    : QLineEdit(parent), m_index(index), m_filtre(std::move(filtre))
{
}

bool Saisie::passe(const QString &texte) const
{
    for (QChar c : texte) {
        int code = c.unicode();
        m_filtre(m_index, code);
        if (code == 0)
            return false;
    }
    return true;
}

bool Saisie::insérerSiPermis(const QString &texte)
{
    if (texte.isEmpty() || !passe(texte) || texte.contains(QChar(8)))
        return false;
    if (text().size() - selectedText().size() + texte.size() > maxLength())
        return false;
    insert(texte);
    return true;
}

void Saisie::keyPressEvent(QKeyEvent *e)
{
    if (e->matches(QKeySequence::Paste)) {
        if (!isReadOnly())
            insérerSiPermis(QGuiApplication::clipboard()->text());
        return;
    }
    const QString t = e->text();
    const bool raccourci = e->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    // Enter and Escape belong to the window's default and cancel buttons.
    const bool boutonDeFenêtre = e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter
        || e->key() == Qt::Key_Escape;
    if (t.size() == 1 && !raccourci && !boutonDeFenêtre) {
        int code = t.at(0).unicode();
        m_filtre(m_index, code);
        if (code == 0) {
            e->accept();
            return;
        }
    }
    QLineEdit::keyPressEvent(e);
}

void Saisie::contextMenuEvent(QContextMenuEvent *e)
{
    QMenu *menu = createStandardContextMenu();
    if (QAction *coller = menu->findChild<QAction *>(QStringLiteral("edit-paste"))) {
        disconnect(coller, &QAction::triggered, nullptr, nullptr);
        connect(coller, &QAction::triggered, this,
                [this] { insérerSiPermis(QGuiApplication::clipboard()->text()); });
    }
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(e->globalPos());
}

void Saisie::dragEnterEvent(QDragEnterEvent *e)
{
    if (e->mimeData()->hasText() && passe(e->mimeData()->text()))
        QLineEdit::dragEnterEvent(e);
    else
        e->ignore();
}

void Saisie::dragMoveEvent(QDragMoveEvent *e)
{
    if (e->mimeData()->hasText() && passe(e->mimeData()->text()))
        QLineEdit::dragMoveEvent(e);
    else
        e->ignore();
}

void Saisie::dropEvent(QDropEvent *e)
{
    // A move inside the box keeps the same characters; anything else must pass whole.
    const QString texte = e->mimeData()->text();
    if (e->source() != this && !(passe(texte) && text().size() + texte.size() <= maxLength())) {
        e->ignore();
        return;
    }
    QLineEdit::dropEvent(e);
}

void Saisie::mouseReleaseEvent(QMouseEvent *e)
{
    // The X11 primary selection is pasted with the middle button.
    if (e->button() == Qt::MiddleButton && QGuiApplication::clipboard()->supportsSelection()) {
        if (!isReadOnly())
            insérerSiPermis(QGuiApplication::clipboard()->text(QClipboard::Selection));
        e->accept();
        return;
    }
    QLineEdit::mouseReleaseEvent(e);
}

void Saisie::inputMethodEvent(QInputMethodEvent *e)
{
    // Composed characters are typed characters too.
    if (!e->commitString().isEmpty()) {
        insérerSiPermis(e->commitString());
        e->accept();
        return;
    }
    QLineEdit::inputMethodEvent(e);
}
