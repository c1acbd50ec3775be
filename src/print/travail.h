// SPDX-FileCopyrightText: 2026 N0CALL <n0call@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "print/echange.h"
#include "print/issue.h"

#include <QByteArray>
#include <QPageLayout>

// The two steps of a print with the service: finding the default printer, then sending the
// job. Each runs on a worker thread, bounded by `Bornes`.
namespace impression {

// What the print service says of its default printer.
struct Recherche
{
    enum Resultat { Trouvee, Autre } resultat = Autre;
    Issue issue; // Autre: why no printer
    QString imprimante;
    bool enPause = false;
    QPageLayout miseEnPage;
    // The paper that the user chose for the printer, by its IPP name; empty: the printer's own.
    QByteArray papier;
};

Recherche chercher(const Bornes &bornes);

// Sends the document from memory as one job, on `papier` where it is not empty: created, then
// its one document written in pieces. Given up once the job exists, the job is cancelled
// before the outcome is told.
Issue envoyerTravail(const QByteArray &imprimante, const QByteArray &papier, const QByteArray &document,
                     const QByteArray &titre, const Bornes &bornes);

} // namespace impression
