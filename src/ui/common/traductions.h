// SPDX-FileCopyrightText: 2026 N0CALL <n0call@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace forme {

// Qt's own texts (the buttons of message boxes) in French, whatever the user's language. The
// first window that shows any of them calls it before anything else; calls after the first
// do nothing.
void installerTraductions();

} // namespace forme
