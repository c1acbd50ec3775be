// SPDX-FileCopyrightText: 2026 N0CALL <n0call@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QString>

class QWidget;

// Prints `page`, a widget laid out at 96 pixels to the inch, at its own size as one page on
// the default printer, without a dialog, as a job named `nomDocument`, and tells the user
// what came of it in French over `parent`.
//
// The page is taken as it stands when the call begins. While the print service works, the
// windows go on painting under a busy cursor; closing `parent`'s window gives the print up
// (its job, if any, is cancelled). Every outcome but a plain success is told in a message
// box (title "Impression"); where no page comes out, or may not, the box offers to save the
// same page as a PDF file instead, and a failed save says why and offers the dialog again.
// Returns true when the queue took the page, or when the page was saved to the file that the
// user chose.
bool imprimerPage(QWidget *page, const QString &nomDocument, QWidget *parent);
