// SPDX-FileCopyrightText: 2026 N0CALL <n0call@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "print/issue.h"

#include <QByteArray>
#include <QPageLayout>
#include <QPalette>
#include <QPicture>

class QWidget;

// A page recorded from a widget, and written as a PDF document.
namespace impression {

// The page as printing draws it: its drawing commands at its own size, from the origin, so
// that text and lines stay text and lines on the printer. A page that sets no palette of its
// own is drawn in paletteDePage().
QPicture enregistrer(QWidget *page);

// The page as a one-page PDF document, in memory, in the top left corner inside the margins of
// `miseEnPage`; empty when it could not be written.
QByteArray ecrirePdf(const QPicture &page, const QString &nomDocument, const QPageLayout &miseEnPage);

// Writes the page as a PDF file laid out as miseEnPagePdf(). The file is replaced only once
// complete: on failure any earlier file of that name stays as it was.
Ecriture enregistrerPdf(const QPicture &page, const QString &nomDocument, const QString &chemin);

// The page of a PDF file, for "save as PDF", and of a printer that does not say its paper:
// A4 upright with margins of 10 millimetres.
QPageLayout miseEnPagePdf();

// The colours of a printed page, whatever the screen's scheme: black text on a white ground.
// A page that sets no palette of its own is drawn with this one.
QPalette paletteDePage();

} // namespace impression
