// SPDX-FileCopyrightText: 2026 N0CALL <n0call@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QPageLayout>
#include <QPalette>
#include <QPicture>
#include <QString>

class QWidget;

namespace impression {

// Prints `page`, a widget laid out at 96 pixels to the inch, at its own size as one page on
// the default printer, without a dialog, as a job named `nomDocument`. The page lands in the
// top left corner inside the margins of the printer's default paper.
//
// The page is taken as it stands when the call begins. Everything that waits on the print
// service (finding the default printer, asking its state, sending the job) runs on a thread
// of its own and is bounded in time: meanwhile the windows go on painting under a busy
// cursor. A service that stays silent is told as not answering.
//
// Every outcome but a plain success is told in a message box over `parent` (title
// "Impression"): a paused printer (the page waits in its queue), no default printer or no
// answer (the box then offers to save the same page as a PDF file instead), a job that the
// queue refuses. When `parent`'s window is closed or the program ends during the wait, the
// print is given up without a word. Returns true when the queue took the page, or when the
// page was saved to the file that the user chose.
bool imprimer(QWidget *page, const QString &nomDocument, QWidget *parent);

// The page as printing draws it: its drawing commands at its own size, from the origin, so
// that text and lines stay text and lines on the printer. A page that sets no palette of its
// own is drawn in paletteDePage().
QPicture enregistrer(QWidget *page);

// For tests: from now on pages are written into this PDF file, laid out as
// miseEnPagePdf(), instead of going to the default printer; an empty path sends them to the
// printer again.
void redirigerVersPdf(const QString &chemin);

// The page of a PDF file, for the redirection above and for "save as PDF", and of a printer
// that does not say its paper: A4 upright with margins of 10 millimetres.
QPageLayout miseEnPagePdf();

// The colours of a printed page, whatever the screen's scheme: black text on a white ground.
// A page that sets no palette of its own is drawn with this one.
QPalette paletteDePage();

// The French words for a job that the print service refused with `statut` (an IPP status)
// and its own text `message`, which is in the service's language and never shown as such.
QString raisonDuRefus(int statut, const QString &message);

} // namespace impression
