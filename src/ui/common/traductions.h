// SPDX-FileCopyrightText: 2026 N0CALL <n0call@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace forme {

// Qt's own texts (the buttons of message boxes) in French, whatever the user's language.
void installerTraductions();

} // namespace forme
