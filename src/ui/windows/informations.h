// SPDX-FileCopyrightText: 2026 N0CALL <n0call@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "ui/windows/fenetrefixe.h"

// The about window: how to reach the author, where the station is, whom the author thanks.
// Fixed texts only; it reacts to nothing but its close box.
class Informations : public FenetreFixe
{
    Q_OBJECT
public:
    explicit Informations(QWidget *parent);
};
