// SPDX-FileCopyrightText: 2026 N0CALL <n0call@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "ui/common/lignes.h"

#include <QWidget>

#include <array>

class QLabel;

// The result sheet: the inputs and results of the last calculation, black on white, laid out
// as the printed page. It is never shown; the calculation fills it and printing renders it.
class Imprimante : public QWidget
{
    Q_OBJECT
public:
    explicit Imprimante(QWidget *proprietaire = nullptr);

    // Sets the text of a result's label, or of the label that copies an input.
    void ecrire(calc::Resultat r, const QString &texte);
    void ecrire(calc::Entree e, const QString &texte);
    QString texte(calc::Resultat r) const;
    QString texte(calc::Entree e) const;

private:
    void ecrire(int ligne, const QString &texte);

    // The labels of the values, in the order of the rows: the inputs, then the results.
    std::array<QLabel *, lignes::NombreDeLignes> m_valeurs{};
};
