// SPDX-FileCopyrightText: 2026 N0CALL <n0call@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The pictures compiled into the program, under ":/".

#include <QIcon>
#include <QString>

namespace ressources {

// The compiled-in picture of that name: ":/<nom>".
QString image(const QString &nom);

// The program's icon at the sizes that desktops ask for: 16 pixels from its own drawing on the
// 16-pixel grid, 32, 64 and 128 from the 32-pixel drawing.
QIcon iconeDuProgramme();

} // namespace ressources
