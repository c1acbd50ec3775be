// SPDX-FileCopyrightText: 2026 N0CALL <n0call@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "ui/windows/fenetrefixe.h"

class QPushButton;

// One of the four picture windows: a fixed picture that fills the window and a small print
// button in its top right corner that prints the window.
class Illustration : public FenetreFixe
{
    Q_OBJECT
public:
    // The four picture windows, named after their window.
    enum class Sorte { SchemaGeneral, SchemaAdaptation, InfoGain, InfoAngle };

    Illustration(Sorte sorte, QWidget *parent);

    void Command1_Click();

    // The SVG that the picture of each window is drawn from ("schema_general.svg").
    static QString fichierImage(Sorte sorte);

private:
    QPushButton *m_command1 = nullptr;
};
