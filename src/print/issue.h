// SPDX-FileCopyrightText: 2026 N0CALL <n0call@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QString>

#include <chrono>

// What a print comes to, in the program's own terms: the windows say it in French without
// knowing how the print service speaks.
namespace impression {

using namespace std::chrono_literals;

// One print, from OK to the last answer of the service, ends within this.
constexpr auto Limite = 20s;
// A request that the print service leaves unanswered this long counts as not answered.
constexpr auto Silence = 5s;

// Why a PDF file could not be written.
enum class Ecriture { Faite, PlusDePlace, PasLeDroit, DossierAbsent, Autre };

// Why the print service refused a request, read from its answer.
enum class Cause {
    Autre, // a refusal with no more precise reason
    FileFermee, // the queue takes no job
    Introuvable, // the printer is not on the server
    NonAutorise, // the user may not print there
    Quota, // the user's print quota is reached
    Compte, // the user's print account does not allow printing
    Format, // the printer takes no PDF
    Occupee, // busy: the same print may pass later
    Indisponible, // the service says it is out of service
    Impossible, // the printer cannot print this page
};

// How a print ended.
struct Issue
{
    enum Sorte {
        Imprimee, // the server answered the document, or says that its job printed or is printing
        EnPause, // the queue took the page and keeps it: the printer is paused
        Refusee, // the queue refused the job: `cause`
        SansService, // no print service runs where libcups looks for it
        AucuneImprimante, // the service has no printer
        SansDefaut, // the service has printers but no default one
        ErreurDuService, // the service answered with an error (HTTP, or not a print server): `cause`
        Muette, // the service stopped answering or closed the connection, or the limit was reached
        Annulee, // given up by the window
        NonEcrite, // the page could not be written: `ecriture`
    };
    Sorte sorte = Muette;
    QString imprimante; // the printer's name, where one was found
    Cause cause = Cause::Autre; // Refusee, ErreurDuService: why
    // Muette, Annulee: the document left, and the server did not say that it will not print,
    // so it may still come out.
    bool peutSortir = false;
    Ecriture ecriture = Ecriture::Faite; // NonEcrite: why
    QString fichier; // NonEcrite: the file that could not be written; empty: the page in memory
};

} // namespace impression
