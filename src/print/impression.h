// SPDX-FileCopyrightText: 2026 N0CALL <n0call@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QDeadlineTimer>
#include <QFuture>
#include <QObject>
#include <QPageLayout>
#include <QPalette>
#include <QPicture>
#include <QString>

#include <atomic>
#include <chrono>
#include <memory>

class QWidget;

// The print service: a recorded page goes to the default printer (through libcups, loaded at
// the first print) or into a PDF file. It shows nothing; the windows tell its outcome.
namespace impression {

using namespace std::chrono_literals;

// One print, from OK to the last answer of the service, ends within this.
constexpr auto Limite = 20s;
// A request that the print service leaves unanswered this long counts as not answered.
constexpr auto Silence = 5s;

// Why a PDF file could not be written.
enum class Ecriture { Faite, PlusDePlace, PasLeDroit, DossierAbsent, Autre };

// How a print ended.
struct Issue
{
    enum Sorte {
        Imprimee, // the queue took the page
        EnPause, // the queue took the page and keeps it: the printer is paused
        Refusee, // the queue refused the job: `statut`, `message`
        SansService, // no print service runs where libcups looks for it
        AucuneImprimante, // the service has no printer
        SansDefaut, // the service has printers but no default one
        ErreurDuService, // the service answered with an error (HTTP, or not a print server)
        Muette, // the service stopped answering, or the limit was reached
        Annulee, // given up by the window
        NonEcrite, // the page could not be written: `ecriture`
    };
    Sorte sorte = Muette;
    QString imprimante; // the printer's name, where one was found
    int statut = 0; // Refusee: the IPP status
    QString message; // Refusee: the service's own text, in its language, never shown as such
    // Muette, Annulee: a job holds the page and was not known cancelled, so it may still come out.
    bool peutSortir = false;
    Ecriture ecriture = Ecriture::Faite; // NonEcrite: why
    QString fichier; // NonEcrite: the file that could not be written; empty: the page in memory
};

struct Recherche;

// One print of `page` on the default printer, or into the PDF file that redirigerVersPdf()
// named. What waits on the service runs on worker threads, which share with this object
// nothing but the cancel flag and the outcome; the whole print is bounded by Limite, counted
// from the construction. `terminee` comes once, on this object's thread.
class Impression : public QObject
{
    Q_OBJECT
public:
    Impression(const QPicture &page, const QString &nomDocument, QObject *parent = nullptr);
    ~Impression() override;

    void commencer();
    // Gives the print up: a job already created is cancelled before `terminee`.
    void annuler();
    bool finie() const { return m_finie; }
    const Issue &issue() const { return m_issue; }

signals:
    void terminee();

private:
    void envoyer(const Recherche &r);
    // The outcome of a worker that did not answer in time.
    Issue abandon(Issue::Sorte sorte) const;
    void finir(const Issue &i);

    QPicture m_page;
    QString m_nom;
    QDeadlineTimer m_limite;
    QString m_imprimante; // the printer the page is being sent to; empty before
    std::shared_ptr<std::atomic_int> m_annulation;
    bool m_finie = false;
    Issue m_issue;
};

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

} // namespace impression
