// SPDX-FileCopyrightText: 2026 N0CALL <n0call@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "print/travail.h"

#include "print/pdf.h"

#include <QPageSize>

#include <algorithm>

namespace impression {

namespace {

// The narrowest margin of a printed page, in millimetres: 10 points, as Qt leaves.
constexpr double MargeMinimale = 10 * 25.4 / 72;
// What is left to a job's cancellation once the print has been given up.
constexpr auto DelaiDAnnulation = 800ms;
// The document goes to the service in pieces of this size, the cancel flag read between them.
constexpr qsizetype Morceau = 16 * 1024;

// Why the service refused, from the IPP status of its answer and its own text (in its
// language, never shown).
Cause causeDe(int statut, const QByteArray &message)
{
    switch (statut) {
    case IPP_STATUS_ERROR_NOT_ACCEPTING_JOBS:
        return Cause::FileFermee;
    case IPP_STATUS_ERROR_NOT_FOUND:
        return Cause::Introuvable;
    case IPP_STATUS_ERROR_FORBIDDEN:
    case IPP_STATUS_ERROR_NOT_AUTHENTICATED:
    case IPP_STATUS_ERROR_NOT_AUTHORIZED:
    case IPP_STATUS_ERROR_CUPS_AUTHENTICATION_CANCELED:
    case IPP_STATUS_ERROR_ACCOUNT_AUTHORIZATION_FAILED:
        return Cause::NonAutorise;
    case IPP_STATUS_ERROR_ACCOUNT_LIMIT_REACHED:
        return Cause::Quota;
    case IPP_STATUS_ERROR_ACCOUNT_INFO_NEEDED:
    case IPP_STATUS_ERROR_ACCOUNT_CLOSED:
        return Cause::Compte;
    case IPP_STATUS_ERROR_DOCUMENT_FORMAT_NOT_SUPPORTED:
        return Cause::Format;
    case IPP_STATUS_ERROR_BUSY:
    case IPP_STATUS_ERROR_TOO_MANY_JOBS:
    case IPP_STATUS_ERROR_TEMPORARY:
        return Cause::Occupee;
    case IPP_STATUS_ERROR_SERVICE_UNAVAILABLE:
        return Cause::Indisponible;
    case IPP_STATUS_ERROR_NOT_POSSIBLE:
        // CUPS answers an exhausted quota so, with a text of its own.
        return message.toLower().contains("quota") ? Cause::Quota : Cause::Impossible;
    default:
        return Cause::Autre;
    }
}

Issue::Sorte sansReponse(const Bornes &b)
{
    return b.annulee() ? Issue::Annulee : Issue::Muette;
}

// Cancels a job of a print given up, on a connection of its own with a short limit of its
// own. True when the service says the job is cancelled.
bool annulerTravail(const QByteArray &imprimante, int travail)
{
    Service service(Bornes{Horloge::now() + DelaiDAnnulation, nullptr});
    return service.connectee()
           && cups().cancelJob2(service.requete(), imprimante.constData(), travail, 0) == IPP_STATUS_OK
           && !service.muet();
}

} // namespace

Recherche chercher(const Bornes &bornes)
{
    Recherche r;
    r.miseEnPage = miseEnPagePdf();
    r.issue.sorte = sansReponse(bornes);
    Service service(bornes);
    if (!service.connectee()) {
        if (service.absent())
            r.issue.sorte = Issue::SansService;
        return r;
    }
    cups_dest_t *destination = cups().getNamedDest(service.requete(), nullptr, nullptr);
    if (!destination) {
        if (service.muet() || cups().lastError() == IPP_STATUS_ERROR_SERVICE_UNAVAILABLE)
            return r;
        if (service.enErreur()) {
            r.issue.sorte = Issue::ErreurDuService;
            return r;
        }
        // No default: is there a printer at all?
        ipp_t *demande = cups().newRequest(IPP_OP_CUPS_GET_PRINTERS);
        ipp_t *reponse = cups().doRequest(service.requete(), demande, "/");
        const bool une = reponse && cups().findAttribute(reponse, "printer-name", IPP_TAG_NAME);
        const bool refusee = !reponse || cups().lastError() > IPP_STATUS_OK_CONFLICTING;
        if (reponse)
            cups().deleteIpp(reponse);
        if (!service.muet())
            r.issue.sorte = une ? Issue::SansDefaut
                            : service.enErreur() || (refusee && cups().lastError() != IPP_STATUS_ERROR_NOT_FOUND)
                                ? Issue::ErreurDuService
                                : Issue::AucuneImprimante;
        return r;
    }
    r.imprimante = QString::fromUtf8(destination->name);
    r.issue.imprimante = r.imprimante;
    // A disabled queue ("cupsdisable") is stopped: it takes jobs and keeps them.
    const char *etat = cups().getOption("printer-state", destination->num_options, destination->options);
    r.enPause = etat && QByteArray(etat).toInt() == IPP_PSTATE_STOPPED;
    // The paper that the user chose for this printer, else the printer's default one (the
    // media-default attribute: cupsGetDestMediaDefault() takes Letter where the user chose
    // none), with its margins, so that the page needs no scaling.
    if (cups_dinfo_t *info = cups().copyDestInfo(service.requete(), destination)) {
        QByteArray papier = cups().getOption("media", destination->num_options, destination->options);
        if (papier.isEmpty())
            if (ipp_attribute_t *parDefaut = cups().findDestDefault(service.requete(), destination, info, "media"))
                papier = cups().getString(parDefaut, 0, nullptr);
        cups_size_t taille{};
        if (!papier.isEmpty()
            && cups().getDestMediaByName(service.requete(), destination, info, papier.constData(),
                                         CUPS_MEDIA_FLAGS_DEFAULT, &taille)
            && taille.width > 0 && taille.length > 0) {
            // Paper said to print to its edges still gets Qt's margins of 10 points.
            const auto mm = [](int centiemes) { return centiemes / 100.0; };
            const auto marge = [&](int centiemes) { return std::max(mm(centiemes), MargeMinimale); };
            r.miseEnPage = QPageLayout(
                QPageSize(QSizeF(mm(taille.width), mm(taille.length)), QPageSize::Millimeter), QPageLayout::Portrait,
                QMarginsF(marge(taille.left), marge(taille.top), marge(taille.right), marge(taille.bottom)),
                QPageLayout::Millimeter);
        }
        cups().freeDestInfo(info);
    }
    cups().freeDests(1, destination);
    if (!service.muet())
        r.resultat = Recherche::Trouvee;
    return r;
}

Issue envoyerTravail(const QByteArray &imprimante, const QByteArray &document, const QByteArray &titre,
                     const Bornes &bornes)
{
    Issue i;
    i.imprimante = QString::fromUtf8(imprimante);
    i.sorte = sansReponse(bornes);
    Service service(bornes);
    if (!service.connectee())
        return i;
    const int travail = cups().createJob(service.requete(), imprimante.constData(), titre.constData(), 0, nullptr);
    if (travail <= 0) {
        // No job, or one that holds no document and so prints nothing.
        if (service.muet())
            return i;
        if (service.enErreur()) {
            i.sorte = Issue::ErreurDuService;
            return i;
        }
        i.sorte = Issue::Refusee;
        i.cause = causeDe(cups().lastError(), cups().lastErrorString());
        return i;
    }
    bool ecrit = cups().startDocument(service.requete(), imprimante.constData(), travail, titre.constData(),
                                      CUPS_FORMAT_PDF, 1)
                 == HTTP_STATUS_CONTINUE;
    for (qsizetype debut = 0; ecrit && debut < document.size(); debut += Morceau)
        ecrit = !bornes.finies()
                && cups().writeRequestData(service.requete(), document.constData() + debut,
                                           size_t(std::min(Morceau, document.size() - debut)))
                       == HTTP_STATUS_CONTINUE;
    const ipp_status_t statut
        = ecrit ? cups().finishDocument(service.requete(), imprimante.constData()) : IPP_STATUS_ERROR_INTERNAL;
    if (ecrit && !service.muet() && statut <= IPP_STATUS_OK_CONFLICTING) {
        i.sorte = Issue::Imprimee;
        return i;
    }
    const bool repondu = ecrit && !service.muet();
    if (repondu) {
        i.sorte = service.enErreur() ? Issue::ErreurDuService : Issue::Refusee;
        i.cause = causeDe(statut, cups().lastErrorString());
    }
    // The server drops a document cut short once its connection closes.
    service.fermer();
    const bool annule = annulerTravail(imprimante, travail);
    if (!repondu)
        i.peutSortir = !annule;
    return i;
}

} // namespace impression
