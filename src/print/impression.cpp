// SPDX-License-Identifier: GPL-3.0-or-later
#include "impression.h"

#include "forme.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLibrary>
#include <QPageSize>
#include <QPainter>
#include <QPicture>
#include <QPrinter>
#include <QPrinterInfo>
#include <QStandardPaths>
#include <QWidget>

#include <cups/cups.h>

namespace impression {

namespace {

const QString Titre = QStringLiteral("Impression");

// The PDF file that tests print into instead of the default printer; empty: the printer.
QString &redirection()
{
    static QString chemin;
    return chemin;
}

// Draws the page onto one sheet of `sortie`. The painter's origin is the top left corner of
// the printable area, so the page lands in the top left corner inside the margins, and the
// widget's pixels, laid out at 96 to the inch, are scaled to keep their size in inches.
bool dessiner(QPrinter &sortie, QWidget *page, QString &raison)
{
    QPainter peintre;
    if (!peintre.begin(&sortie)) {
        raison = QStringLiteral("le travail d'impression n'a pas pu commencer");
        return false;
    }
    const QPicture dessin = enregistrer(page);
    // Playing a picture scales it from its resolution (the screen's) to the printer's; the
    // layout counts 96 pixels to the inch.
    peintre.scale(dessin.logicalDpiX() / 96.0, dessin.logicalDpiY() / 96.0);
    peintre.drawPicture(0, 0, dessin);
    if (!peintre.end()) {
        raison = QStringLiteral("la page n'a pas pu être terminée");
        return false;
    }
    return true;
}

// Writes the page into a PDF file. Qt's PDF engine reports neither a failed write nor a full
// disk (QPainter::end() is true), so the file is checked afterwards.
bool écrirePdf(QWidget *page, const QString &nomDocument, const QString &chemin)
{
    QPrinter sortie(QPrinter::HighResolution);
    sortie.setOutputFormat(QPrinter::PdfFormat);
    sortie.setOutputFileName(chemin);
    sortie.setPageLayout(miseEnPagePdf());
    sortie.setDocName(nomDocument);
    QString raison;
    return dessiner(sortie, page, raison) && QFileInfo(chemin).size() > 0;
}

bool échecPdf(QWidget *parent, const QString &chemin)
{
    forme::message(parent, Titre,
                   QStringLiteral("La page n'a pas pu être enregistrée dans le fichier « %1 ».")
                       .arg(QDir::toNativeSeparators(chemin)));
    return false;
}

bool échec(QWidget *parent, const QString &imprimante, const QString &raison)
{
    forme::message(parent, Titre,
                   QStringLiteral("L'impression sur l'imprimante « %1 » a échoué : %2.\n"
                                  "La page n'a pas été imprimée.")
                       .arg(imprimante, raison));
    return false;
}

// libcups, loaded at the first print instead of linked: linked, it and the libraries it pulls
// in would cost every start-up some ten milliseconds and 3.6 MiB. By the time it is needed,
// Qt's print support has loaded the same library, whose last error belongs to the thread.
struct Cups
{
    decltype(&::cupsLastError) lastError = nullptr;
    decltype(&::cupsLastErrorString) lastErrorString = nullptr;
    decltype(&::cupsGetNamedDest) getNamedDest = nullptr;
    decltype(&::cupsGetOption) getOption = nullptr;
    decltype(&::cupsFreeDests) freeDests = nullptr;

    bool prête() const { return lastError && lastErrorString && getNamedDest && getOption && freeDests; }
    ipp_status_t dernièreErreur() const { return prête() ? lastError() : IPP_STATUS_OK; }
};

const Cups &cups()
{
    static const Cups c = [] {
        Cups c;
        QLibrary bibliothèque(QStringLiteral("cups"), 2);
        if (!bibliothèque.load())
            return c;
        const auto résoudre = [&](auto &fonction, const char *nom) {
            fonction = reinterpret_cast<std::remove_reference_t<decltype(fonction)>>(bibliothèque.resolve(nom));
        };
        résoudre(c.lastError, "cupsLastError");
        résoudre(c.lastErrorString, "cupsLastErrorString");
        résoudre(c.getNamedDest, "cupsGetNamedDest");
        résoudre(c.getOption, "cupsGetOption");
        résoudre(c.freeDests, "cupsFreeDests");
        return c;
    }();
    return c;
}

QString erreurCups()
{
    QString texte = QString::fromUtf8(cups().lastErrorString());
    while (texte.endsWith(u'.'))
        texte.chop(1);
    return texte;
}

// Asks the CUPS server whether the printer takes jobs now. On success this request also
// leaves cupsLastError() at "successful", so that what it holds after the print is the
// answer to the print job.
bool fileOuverte(const QString &imprimante, QString &raison)
{
    // Without libcups there is no queue to ask.
    if (!cups().prête())
        return true;
    // Qt names a CUPS instance "printer/instance".
    const QByteArray nom = imprimante.section(u'/', 0, 0).toLocal8Bit();
    const QByteArray instance = imprimante.section(u'/', 1).toLocal8Bit();
    cups_dest_t *destination = cups().getNamedDest(CUPS_HTTP_DEFAULT, nom.constData(),
                                                instance.isEmpty() ? nullptr : instance.constData());
    if (!destination) {
        raison = QStringLiteral("l'imprimante ne répond pas (%1)").arg(erreurCups());
        return false;
    }
    const char *accepte = cups().getOption("printer-is-accepting-jobs", destination->num_options,
                                           destination->options);
    const bool ouverte = !accepte || qstrcmp(accepte, "false") != 0;
    cups().freeDests(1, destination);
    if (!ouverte)
        raison = QStringLiteral("l'imprimante refuse les travaux d'impression");
    return ouverte;
}

QString nomDeFichier(const QString &nomDocument)
{
    QString nom = nomDocument;
    nom.replace(u'/', u'-');
    return nom + QStringLiteral(".pdf");
}

// No default printer: says so and offers to save the same page as a PDF file.
// `sansServeur`: the CUPS server did not answer.
bool proposerPdf(QWidget *page, const QString &nomDocument, QWidget *parent, bool sansServeur)
{
    const QString cause = sansServeur ? QStringLiteral("Le service d'impression ne répond pas")
        : QPrinterInfo::availablePrinterNames().isEmpty()
        ? QStringLiteral("Aucune imprimante n'est installée")
        : QStringLiteral("Aucune imprimante n'est choisie par défaut");
    const auto réponse = forme::message(
        parent, Titre,
        QStringLiteral("%1 : la page ne peut pas être imprimée.\n\n"
                       "Voulez-vous l'enregistrer dans un fichier PDF ?")
            .arg(cause),
        QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes);
    if (réponse != QMessageBox::Yes)
        return false;

    QString dossier = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (dossier.isEmpty() || !QFileInfo(dossier).isDir())
        dossier = QDir::homePath();
    QString chemin = QFileDialog::getSaveFileName(parent, QStringLiteral("Enregistrer la page en PDF"),
                                                  QDir(dossier).filePath(nomDeFichier(nomDocument)),
                                                  QStringLiteral("Documents PDF (*.pdf)"));
    if (chemin.isEmpty())
        return false;
    if (QFileInfo(chemin).suffix().isEmpty())
        chemin += QStringLiteral(".pdf");
    return écrirePdf(page, nomDocument, chemin) || échecPdf(parent, chemin);
}

} // namespace

QPageLayout miseEnPagePdf()
{
    return QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(10, 10, 10, 10),
                       QPageLayout::Millimeter);
}

QPicture enregistrer(QWidget *page)
{
    // Rendered straight onto a printer, a widget becomes one bitmap (QWidget::render takes
    // that road for every printer): recorded first as drawing commands, it keeps its text and
    // lines as text and lines.
    QPicture dessin;
    page->render(&dessin, QPoint(), QRegion(), QWidget::DrawWindowBackground | QWidget::DrawChildren);
    return dessin;
}

void redirigerVersPdf(const QString &chemin)
{
    redirection() = chemin;
}

bool imprimer(QWidget *page, const QString &nomDocument, QWidget *parent)
{
    if (!redirection().isEmpty())
        return écrirePdf(page, nomDocument, redirection()) || échecPdf(parent, redirection());

    const QPrinterInfo info = QPrinterInfo::defaultPrinter();
    // Qt asked CUPS for its printers (cupsGetDests): a server that does not answer leaves
    // "service unavailable" behind, a server without printers "not found".
    if (info.isNull())
        return proposerPdf(page, nomDocument, parent, cups().dernièreErreur() == IPP_STATUS_ERROR_SERVICE_UNAVAILABLE);

    // The printer's own page size and margins, at its resolution.
    QPrinter sortie(info, QPrinter::HighResolution);
    sortie.setDocName(nomDocument);

    // Qt's CUPS engine sends the job from QPainter::end() through cupsPrintFile() and ignores
    // its answer: end() is true even when the queue refuses the job. So CUPS is asked first
    // whether the queue is open, and its answer to the job is read back from cupsLastError().
    QString raison;
    if (!fileOuverte(info.printerName(), raison) || !dessiner(sortie, page, raison))
        return échec(parent, info.printerName(), raison);
    if (cups().dernièreErreur() > IPP_STATUS_OK_CONFLICTING)
        return échec(parent, info.printerName(),
                     QStringLiteral("la file d'impression a refusé la page (%1)").arg(erreurCups()));
    return true;
}

} // namespace impression
