// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QHash>
#include <QWidget>

class QLabel;
class QPainter;

// The result sheet: the inputs and results of the last calculation, black on white, laid out
// as the printed page. It is never shown; the calculation fills it and printing renders it.
class Imprimante : public QWidget
{
    Q_OBJECT
public:
    explicit Imprimante(QWidget *propriétaire = nullptr);

    // Sets the text of one of the sheet's labels, found by its name.
    void écrire(const QString &nom, const QString &texte);
    QString texte(const QString &nom) const;

    // Draws the sheet at its own size (6300 × 7110 twips at 96 dpi) from the painter's origin.
    void rendre(QPainter &peintre);

private:
    QLabel *étiquette(const QString &nom) const;

    // The labels that a calculation writes, by name: found without a walk through every child.
    QHash<QString, QLabel *> m_valeurs;
};
