// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QLineEdit>
#include <functional>

// One of the four numeric boxes of the main window. Every typed character goes through the
// window's key filter first; a pasted or dropped text enters only if each of its characters
// would pass that filter and the result fits the box's maximum length.
class Saisie : public QLineEdit
{
    Q_OBJECT
public:
    using Filtre = std::function<void(int index, int &keyAscii)>;
    Saisie(int index, Filtre filtre, QWidget *parent);

    // Inserts a text in place of the selection when every character passes and it fits;
    // otherwise leaves the box unchanged. Returns whether it was inserted.
    bool insérerSiPermis(const QString &texte);

protected:
    void keyPressEvent(QKeyEvent *e) override;
    void contextMenuEvent(QContextMenuEvent *e) override;
    void dragEnterEvent(QDragEnterEvent *e) override;
    void dragMoveEvent(QDragMoveEvent *e) override;
    void dropEvent(QDropEvent *e) override;
    void mouseReleaseEvent(QMouseEvent *e) override;
    void inputMethodEvent(QInputMethodEvent *e) override;

private:
    bool passe(const QString &texte) const;

    int m_index;
    Filtre m_filtre;
};
