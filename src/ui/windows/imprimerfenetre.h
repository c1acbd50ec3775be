// SPDX-FileCopyrightText: 2026 N0CALL <n0call@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
class QWidget;

// Prints a window after the printer question: its print button, the child named "Command1",
// is hidden while the image of the client area is taken, and visible again afterwards.
void ImprimerFenetre(QWidget *fenetre);
