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

// The bounds of the requests that follow a lost answer or a print given up, on a connection
// of their own: the end of the whole print, or a short while once the window gave it up.
Bornes suite(const Bornes &b)
{
    const auto fin = b.annulee() ? std::min(b.fin, Horloge::now() + DelaiDAnnulation) : b.fin;
    return Bornes{fin, nullptr, fin};
}

// A request to the printer's queue, with the user it is made for.
ipp_t *demande(ipp_op_t operation, const QByteArray &imprimante)
{
    char uri[HTTP_MAX_URI];
    cups().assembleUri(HTTP_URI_CODING_ALL, uri, sizeof uri, "ipp", nullptr, "localhost", cups().port(), "/printers/%s",
                       imprimante.constData());
    ipp_t *d = cups().newRequest(operation);
    cups().addString(d, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, uri);
    cups().addString(d, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr, cups().user());
    return d;
}

template<std::size_t N> void demanderAttributs(ipp_t *d, const char *const (&noms)[N])
{
    cups().addStrings(d, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", int(N), nullptr, noms);
}

// The answer to a request, owned; null where none came.
struct Reponse
{
    ipp_t *ipp = nullptr;
    explicit Reponse(ipp_t *r) : ipp(r) { }
    ~Reponse()
    {
        if (ipp)
            cups().deleteIpp(ipp);
    }
    Reponse(const Reponse &) = delete;
    Reponse &operator=(const Reponse &) = delete;
    ipp_status_t statut() const { return ipp ? cups().getStatusCode(ipp) : IPP_STATUS_ERROR_INTERNAL; }
    // The service said yes, maybe with attributes of its own choosing.
    bool oui() const { return ipp && statut() <= IPP_STATUS_OK_CONFLICTING; }
};

bool contient(ipp_attribute_t *a, const char *mot)
{
    for (int n = 0; a && n < cups().getCount(a); ++n)
        if (qstrcmp(cups().getString(a, n, nullptr), mot) == 0)
            return true;
    return false;
}

// Cancels a job of the print. True when the service says the job is cancelled.
bool annulerTravail(Service &service, const QByteArray &imprimante, int travail)
{
    return service.connectee()
           && cups().cancelJob2(service.requete(), imprimante.constData(), travail, 0) == IPP_STATUS_OK
           && !service.muet();
}

// What the service says of a job whose document was sent but whose answer was lost.
enum class Etat {
    Inconnu, // no answer, or one that does not tell
    Sortie, // printed, or printing
    EnFile, // it holds its document and may still print
    SansDocument, // it waits for a document that never came whole
    Abandonne, // cancelled or aborted before it printed anything
};

Etat etatDu(Service &service, const QByteArray &imprimante, int travail)
{
    if (!service.connectee())
        return Etat::Inconnu;
    ipp_t *d = demande(IPP_OP_GET_JOB_ATTRIBUTES, imprimante);
    cups().addInteger(d, IPP_TAG_OPERATION, IPP_TAG_INTEGER, "job-id", travail);
    demanderAttributs(d, {"job-state", "job-state-reasons", "time-at-processing"});
    const Reponse r(cups().doRequest(service.requete(), d, "/"));
    if (!r.oui() || service.muet())
        return Etat::Inconnu;
    ipp_attribute_t *etat = cups().findAttribute(r.ipp, "job-state", IPP_TAG_ENUM);
    switch (etat ? cups().getInteger(etat, 0) : 0) {
    case IPP_JSTATE_COMPLETED:
    case IPP_JSTATE_PROCESSING:
        return Etat::Sortie;
    case IPP_JSTATE_CANCELED:
    case IPP_JSTATE_ABORTED:
        // Once begun, it may have printed part of the page.
        if (ipp_attribute_t *debut = cups().findAttribute(r.ipp, "time-at-processing", IPP_TAG_INTEGER))
            if (cups().getInteger(debut, 0) > 0)
                return Etat::Inconnu;
        return Etat::Abandonne;
    case IPP_JSTATE_PENDING:
    case IPP_JSTATE_HELD:
    case IPP_JSTATE_STOPPED:
        return contient(cups().findAttribute(r.ipp, "job-state-reasons", IPP_TAG_KEYWORD), "job-incoming")
                   ? Etat::SansDocument
                   : Etat::EnFile;
    default:
        return Etat::Inconnu;
    }
}

// Cancels the jobs of this user named `titre` that still wait for their document: a job whose
// creation was not answered, and whose number was never learnt.
void annulerOrphelins(Service &service, const QByteArray &imprimante, const QByteArray &titre)
{
    if (!service.connectee())
        return;
    ipp_t *d = demande(IPP_OP_GET_JOBS, imprimante);
    cups().addString(d, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "which-jobs", nullptr, "not-completed");
    cups().addBoolean(d, IPP_TAG_OPERATION, "my-jobs", 1);
    demanderAttributs(d, {"job-id", "job-name", "job-state-reasons"});
    const Reponse r(cups().doRequest(service.requete(), d, "/"));
    if (!r.oui() || service.muet())
        return;
    QList<int> orphelins;
    int travail = 0;
    bool nom = false, attend = false;
    const auto clore = [&] {
        if (travail > 0 && nom && attend)
            orphelins << travail;
        travail = 0;
        nom = attend = false;
    };
    // The jobs come one after the other, parted by attributes without a name.
    for (ipp_attribute_t *a = cups().firstAttribute(r.ipp); a; a = cups().nextAttribute(r.ipp)) {
        const char *cle = cups().getName(a);
        if (!cle || cups().getGroupTag(a) != IPP_TAG_JOB) {
            clore();
            continue;
        }
        if (qstrcmp(cle, "job-id") == 0)
            travail = cups().getInteger(a, 0);
        else if (qstrcmp(cle, "job-name") == 0)
            nom = titre == cups().getString(a, 0, nullptr);
        else if (qstrcmp(cle, "job-state-reasons") == 0)
            attend = contient(a, "job-incoming");
    }
    clore();
    for (int o : std::as_const(orphelins))
        annulerTravail(service, imprimante, o);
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
        // libcups says "not found" whatever the service answered: asked again, only "not
        // found" says that there is no default printer; any other error is the service's own.
        const Reponse parDefaut(cups().doRequest(service.requete(), cups().newRequest(IPP_OP_CUPS_GET_DEFAULT), "/"));
        if (service.muet())
            return r;
        if (parDefaut.ipp && !parDefaut.oui() && parDefaut.statut() != IPP_STATUS_ERROR_NOT_FOUND) {
            r.issue.sorte = Issue::ErreurDuService;
            r.issue.cause = causeDe(parDefaut.statut(), cups().lastErrorString());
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
        const bool choisi = !papier.isEmpty();
        if (papier.isEmpty())
            if (ipp_attribute_t *parDefaut = cups().findDestDefault(service.requete(), destination, info, "media"))
                papier = cups().getString(parDefaut, 0, nullptr);
        // lpoptions takes the driver's names too ("A5"), which libcups does not look up.
        if (const pwg_media_t *m = papier.isEmpty() ? nullptr : cups().mediaForPpd(papier.constData()))
            papier = m->pwg;
        cups_size_t taille{};
        if (!papier.isEmpty()
            && cups().getDestMediaByName(service.requete(), destination, info, papier.constData(),
                                         CUPS_MEDIA_FLAGS_DEFAULT, &taille)
            && taille.width > 0 && taille.length > 0) {
            // The job asks for it: the server prints on its own default paper otherwise.
            if (choisi)
                r.papier = taille.media;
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

Issue envoyerTravail(const QByteArray &imprimante, const QByteArray &papier, const QByteArray &document,
                     const QByteArray &titre, const Bornes &bornes)
{
    Issue i;
    i.imprimante = QString::fromUtf8(imprimante);
    i.sorte = sansReponse(bornes);
    const QByteArray ressource = "/printers/" + imprimante;
    int travail = 0;
    bool envoye = false; // the whole document went out
    bool refuse = false; // the service answered the document with a refusal
    {
        Service service(bornes);
        if (!service.connectee())
            return i;
        ipp_t *creation = demande(IPP_OP_CREATE_JOB, imprimante);
        cups().addString(creation, IPP_TAG_OPERATION, IPP_TAG_NAME, "job-name", nullptr, titre.constData());
        if (!papier.isEmpty())
            cups().addString(creation, IPP_TAG_JOB, IPP_TAG_KEYWORD, "media", nullptr, papier.constData());
        {
            const Reponse r(cups().doRequest(service.requete(), creation, ressource.constData()));
            const bool repondu = r.ipp && !service.muet();
            if (repondu && r.oui())
                if (ipp_attribute_t *numero = cups().findAttribute(r.ipp, "job-id", IPP_TAG_INTEGER))
                    travail = cups().getInteger(numero, 0);
            if (travail <= 0 && service.enErreur()) {
                i.sorte = Issue::ErreurDuService;
                return i;
            }
            if (travail <= 0 && repondu && !r.oui()) {
                i.sorte = Issue::Refusee;
                i.cause = causeDe(r.statut(), cups().lastErrorString());
                return i;
            }
        }
        if (travail <= 0) {
            // No answer: a job may stand there without its document, its number unknown.
            service.fermer();
            Service reprise(suite(bornes));
            annulerOrphelins(reprise, imprimante, titre);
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
        envoye = ecrit;
        if (envoye) {
            // Only the service's answer to the document says that it has the page.
            const Reponse r(cups().getResponse(service.requete(), ressource.constData()));
            if (r.oui() && !service.muet()) {
                i.sorte = Issue::Imprimee;
                return i;
            }
            refuse = service.enErreur() || (r.ipp && !service.muet());
            if (refuse) {
                i.sorte = service.enErreur() ? Issue::ErreurDuService : Issue::Refusee;
                i.cause = causeDe(r.statut(), cups().lastErrorString());
            }
        }
        // The server drops a document cut short once its connection closes.
    }
    Service reprise(suite(bornes));
    if (refuse || !envoye || bornes.annulee()) {
        // Nothing will print, or the window gave the print up: the job goes.
        const bool annule = annulerTravail(reprise, imprimante, travail);
        if (!refuse)
            i.peutSortir = !annule;
        return i;
    }
    // The document went out whole and its answer was lost: the service says what became of it.
    switch (etatDu(reprise, imprimante, travail)) {
    case Etat::Sortie:
        i.sorte = Issue::Imprimee;
        break;
    case Etat::SansDocument:
        i.peutSortir = !annulerTravail(reprise, imprimante, travail);
        break;
    case Etat::Abandonne:
        break;
    case Etat::EnFile:
    case Etat::Inconnu:
        i.peutSortir = true;
        break;
    }
    return i;
}

} // namespace impression
