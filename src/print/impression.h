// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QPageLayout>
#include <QPicture>
#include <QString>

class QWidget;

namespace impression {

// Prints `page`, a widget laid out at 96 pixels to the inch, at its own size as one page on
// the default printer (QPrinterInfo::defaultPrinter()), without a dialog, as a job named
// `nomDocument`. The page lands in the top left corner inside the printer's margins.
//
// Every failure is told in a message box over `parent` (title "Impression"): no default
// printer (the box then offers to save the same page as a PDF file instead), a job that could
// not start, and a job that the printer's queue refuses. Returns true when the queue accepted
// the page, or when the page was saved to the file that the user chose.
bool imprimer(QWidget *page, const QString &nomDocument, QWidget *parent);

// The page as printing draws it: its drawing commands at its own size, from the origin, so
// that text and lines stay text and lines on the printer.
QPicture enregistrer(QWidget *page);

// For tests: from now on pages are written into this PDF file, laid out as
// miseEnPagePdf(), instead of going to the default printer; an empty path sends them to the
// printer again.
void redirigerVersPdf(const QString &chemin);

// The page of a PDF file, for the redirection above and for "save as PDF": A4 upright with
// margins of 10 millimetres.
QPageLayout miseEnPagePdf();

} // namespace impression
