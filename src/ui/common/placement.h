// SPDX-FileCopyrightText: 2026 N0CALL <n0call@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QWidget;

namespace forme {

// Keeps a top-level window centred, frame included, on the available area of its screen each
// time it is shown; along an axis where it does not fit, it starts at the area's top or left
// edge, so that its title bar and close box stay reachable. Call it once, as it is built.
void centrer(QWidget *fenetre);

} // namespace forme
