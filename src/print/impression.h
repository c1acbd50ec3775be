// SPDX-FileCopyrightText: 2026 N0CALL <n0call@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "print/issue.h"
#include "print/pdf.h"

#include <QDeadlineTimer>
#include <QObject>
#include <QPicture>
#include <QString>

#include <atomic>
#include <chrono>
#include <memory>

// The print service: a recorded page goes to the default printer (through libcups, loaded at
// the first print) or into a PDF file. It shows nothing; the windows tell its outcome.
namespace impression {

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
    // When the workers end: a little before the limit.
    std::chrono::steady_clock::time_point finDesTravaux() const;

    QPicture m_page;
    QString m_nom;
    QDeadlineTimer m_limite;
    QString m_imprimante; // the printer the page is being sent to; empty before
    std::shared_ptr<std::atomic_int> m_annulation;
    bool m_finie = false;
    Issue m_issue;
};

// For tests: from now on pages are written into this PDF file, laid out as
// miseEnPagePdf(), instead of going to the default printer; an empty path sends them to the
// printer again.
void redirigerVersPdf(const QString &chemin);

} // namespace impression
