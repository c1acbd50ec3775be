// SPDX-FileCopyrightText: 2026 N0CALL <n0call@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "print/impression.h"

#include "print/libcups.h"
#include "print/travail.h"

#include <QFutureWatcher>
#include <QPromise>
#include <QTimer>

#include <thread>

namespace impression {

namespace {

// The PDF file that tests print into instead of the default printer; empty: the printer.
QString &redirection()
{
    static QString chemin;
    return chemin;
}

// Runs `travail` on a thread of its own, which owns what it was given: given up, it ends on
// its own. The future carries the outcome back.
template<typename T, typename F> QFuture<T> horsDuFil(F travail)
{
    QPromise<T> promesse;
    QFuture<T> avenir = promesse.future();
    promesse.start();
    std::thread([promesse = std::move(promesse), travail = std::move(travail)]() mutable {
        promesse.addResult(travail());
        promesse.finish();
    }).detach();
    return avenir;
}

// The workers end this much before the limit, so that the outcome is told within it.
constexpr auto Marge = 300ms;
// What the exchange of the job leaves to the requests that follow a lost answer.
constexpr auto Reprise = 2s;

} // namespace

Horloge::time_point Impression::finDesTravaux() const
{
    return Horloge::now() + m_limite.remainingTimeAsDuration() - Marge;
}

Impression::Impression(const QPicture &page, const QString &nomDocument, QObject *parent)
    : QObject(parent),
      m_page(page),
      m_nom(nomDocument),
      m_limite(Limite),
      m_annulation(std::make_shared<std::atomic_int>(0))
{ }

Impression::~Impression()
{
    // A worker still running ends on its own, at its next step.
    m_annulation->store(1);
}

void Impression::commencer()
{
    if (!redirection().isEmpty()) {
        Issue i;
        i.ecriture = enregistrerPdf(m_page, m_nom, redirection());
        i.sorte = i.ecriture == Ecriture::Faite ? Issue::Imprimee : Issue::NonEcrite;
        i.fichier = redirection();
        finir(i);
        return;
    }
    // Without libcups there is no print service to print through.
    if (!cups().prete) {
        Issue i;
        i.sorte = Issue::SansService;
        finir(i);
        return;
    }
    // The workers keep to the limit themselves; this is for one that libcups would hold
    // (a name lookup does not look at the cancel flag).
    QTimer::singleShot(std::chrono::duration_cast<std::chrono::milliseconds>(m_limite.remainingTimeAsDuration()),
                       Qt::PreciseTimer, this, [this] { finir(abandon(Issue::Muette)); });
    const auto fin = finDesTravaux();
    const Bornes bornes{fin, m_annulation, fin};
    auto *veilleur = new QFutureWatcher<Recherche>(this);
    connect(veilleur, &QFutureWatcherBase::finished, this, [this, veilleur] {
        const Recherche r = veilleur->result();
        if (r.resultat != Recherche::Trouvee)
            finir(r.issue);
        else if (!m_finie)
            envoyer(r);
    });
    veilleur->setFuture(horsDuFil<Recherche>([bornes] { return chercher(bornes); }));
}

void Impression::envoyer(const Recherche &r)
{
    Issue i;
    i.imprimante = r.imprimante;
    if (m_annulation->load()) {
        i.sorte = Issue::Annulee;
        finir(i);
        return;
    }
    // Written here, on the page's own thread: a recorded page may hold pixmaps.
    const QByteArray document = ecrirePdf(m_page, m_nom, r.miseEnPage);
    if (document.isEmpty()) {
        i.sorte = Issue::NonEcrite;
        i.ecriture = Ecriture::Autre;
        finir(i);
        return;
    }
    m_imprimante = r.imprimante;
    // What follows a lost answer, the cancel included, keeps the last moments.
    const auto fin = finDesTravaux();
    const Bornes bornes{fin - Reprise, m_annulation, fin};
    const QByteArray imprimante = r.imprimante.toUtf8();
    const QByteArray titre = m_nom.toUtf8();
    const QByteArray papier = r.papier;
    const bool enPause = r.enPause;
    auto *veilleur = new QFutureWatcher<Issue>(this);
    connect(veilleur, &QFutureWatcherBase::finished, this, [this, veilleur, enPause] {
        Issue fin = veilleur->result();
        if (fin.sorte == Issue::Imprimee && enPause)
            fin.sorte = Issue::EnPause;
        finir(fin);
    });
    veilleur->setFuture(horsDuFil<Issue>([imprimante, papier, document, titre, bornes] {
        return envoyerTravail(imprimante, papier, document, titre, bornes);
    }));
}

void Impression::annuler()
{
    if (m_finie)
        return;
    m_annulation->store(1);
    // The worker cancels its job and answers within a second; one held by libcups is left.
    QTimer::singleShot(1000ms, Qt::PreciseTimer, this, [this] { finir(abandon(Issue::Annulee)); });
}

Issue Impression::abandon(Issue::Sorte sorte) const
{
    // A worker left to libcups: once the job was being sent, it may still print.
    Issue i;
    i.sorte = sorte;
    i.imprimante = m_imprimante;
    i.peutSortir = !m_imprimante.isEmpty();
    return i;
}

void Impression::finir(const Issue &i)
{
    if (m_finie)
        return;
    m_finie = true;
    m_issue = i;
    emit terminee();
}

void redirigerVersPdf(const QString &chemin)
{
    redirection() = chemin;
}

} // namespace impression
