// SPDX-FileCopyrightText: 2026 N0CALL <n0call@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QMargins;
class QWidget;

namespace forme {

// Keeps a top-level window centred, frame included, on the available area of its screen each
// time it is shown; along an axis where it does not fit, it starts at the area's top or left
// edge, so that its title bar and close box stay reachable. The window manager may frame the
// window late, or change its frame later: the window is placed again, until the user moves
// it. Where the window does not fit the available area at the screen's scale, it is made as
// large as the area allows and scroll bars move its content (a control reached with Tab
// comes into view); where it fits, it keeps its size. On Wayland the compositor places
// windows; this does nothing there. Call it once, as the window is built, once its size is
// set.
// A window whose content is laid out by Qt as it shows (a message box) is only centred.
enum class Ajustement { Defiler, Aucun };
void centrer(QWidget *fenetre, Ajustement sorte = Ajustement::Defiler);

// A window without a maximise button never stays maximised, whatever maximises it: the window
// manager's menu or keys, or a title bar drawn with a maximise button all the same.
void refuserAgrandissement(QWidget *fenetre);

// Whether the frame that the window manager reports is a finished one: no side negative, and
// a title bar on top at least as thick as the other sides. While it frames a window, a window
// manager can report a frame with sides missing or negative.
bool cadreAcheve(const QMargins &marges);

} // namespace forme
