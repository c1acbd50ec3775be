// SPDX-FileCopyrightText: 2026 N0CALL <n0call@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace forme {

// On X11, a window manager started or restarted while the program runs (a session restored,
// a window manager replaced) takes the keyboard for itself before it frames the windows there
// are, and gives it to none of them: the keys typed next are lost until a window is clicked.
// From this call on, the program's window that had the keyboard when it went to no window
// asks for it again once a window manager manages it, unless another application has it by
// then. A window left for another application's is left so. Elsewhere it does nothing. Call
// it once, after the application object is made.
void reprendreLeClavier();

} // namespace forme
