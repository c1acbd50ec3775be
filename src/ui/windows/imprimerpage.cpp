// SPDX-FileCopyrightText: 2026 N0CALL <n0call@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/windows/imprimerpage.h"

#include "print/impression.h"
#include "ui/common/acces.h"
#include "ui/common/messages.h"

#include <QApplication>
#include <QDir>
#include <QEventLoop>
#include <QFileDialog>
#include <QPointer>
#include <QScopeGuard>
#include <QSettings>
#include <QStandardPaths>
#include <QWidget>

namespace {

using impression::Cause;
using impression::Ecriture;
using impression::Issue;

const QString Titre = QStringLiteral("Impression");
const QString OffreDePdf = QStringLiteral("Voulez-vous l'enregistrer dans un fichier PDF ?");

// The French words for a refusal of the print service.
QString raisonDuRefus(Cause cause)
{
    switch (cause) {
    case Cause::FileFermee:
        return QStringLiteral("l'imprimante refuse les travaux d'impression");
    case Cause::Introuvable:
        return QStringLiteral("l'imprimante est introuvable sur le serveur d'impression");
    case Cause::NonAutorise:
        return QStringLiteral("vous n'êtes pas autorisé à imprimer sur cette imprimante");
    case Cause::Quota:
        return QStringLiteral("votre quota d'impression est atteint");
    case Cause::Compte:
        return QStringLiteral("votre compte d'impression ne permet pas d'imprimer");
    case Cause::Format:
        return QStringLiteral("l'imprimante n'accepte pas ce type de document");
    case Cause::Occupee:
        return QStringLiteral("l'imprimante est occupée, réessayez plus tard");
    case Cause::Indisponible:
        return QStringLiteral("le service d'impression ne répond pas");
    case Cause::Impossible:
        return QStringLiteral("l'imprimante ne peut pas imprimer cette page");
    case Cause::Autre:
        break;
    }
    return QStringLiteral("le service d'impression a refusé la page");
}

// The French words for an error that the print service answered in place of a print.
QString erreurDuService(Cause cause)
{
    switch (cause) {
    case Cause::Occupee:
        return QStringLiteral("Le service d'impression est occupé, réessayez plus tard");
    case Cause::NonAutorise:
        return QStringLiteral("Le service d'impression ne vous autorise pas à imprimer");
    case Cause::Indisponible:
        return QStringLiteral("Le service d'impression est hors service");
    default:
        return QStringLiteral("Le service d'impression a répondu par une erreur");
    }
}

QString raisonDEcriture(Ecriture e)
{
    switch (e) {
    case Ecriture::PlusDePlace:
        return QStringLiteral("il n'y a plus assez de place sur le disque");
    case Ecriture::PasLeDroit:
        return QStringLiteral("vous n'avez pas le droit d'écrire dans ce dossier");
    case Ecriture::DossierAbsent:
        return QStringLiteral("le dossier n'existe pas");
    case Ecriture::Faite:
    case Ecriture::Autre:
        break;
    }
    return QStringLiteral("le fichier n'a pas pu être écrit");
}

QString echecDEcriture(const QString &chemin, Ecriture e)
{
    return QStringLiteral("La page n'a pas pu être enregistrée dans le fichier « %1 » : %2.")
        .arg(QDir::toNativeSeparators(chemin), raisonDEcriture(e));
}

QString nomDeFichier(const QString &nomDocument)
{
    QString nom = nomDocument;
    nom.replace(u'/', u'-');
    return nom + QStringLiteral(".pdf");
}

// The save dialog, until the page is saved or the user gives up. The dialog adds ".pdf"
// itself, so that its question before replacing a file is about the file really written.
bool enregistrerSous(const QPicture &dessin, const QString &nomDocument, QWidget *parent)
{
    QString dossier = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (dossier.isEmpty() || !QFileInfo(dossier).isDir())
        dossier = QDir::homePath();
    QString propose = QDir(dossier).filePath(nomDeFichier(nomDocument));
    // Qt's own file dialog writes its last folder, history and view into a settings file of
    // Qt's (QtProject.conf) when it closes, and reads them when it opens; the program keeps no
    // settings: the dialog's go to a folder that cannot exist.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("/dev/null"));
    for (;;) {
        QFileDialog dialogue(parent, QStringLiteral("Enregistrer la page en PDF"), QString(),
                             QStringLiteral("Documents PDF (*.pdf)"));
        // The desktop's own dialog may not ask before replacing a file that it named itself.
        dialogue.setOption(QFileDialog::DontUseNativeDialog);
        dialogue.setAcceptMode(QFileDialog::AcceptSave);
        dialogue.setDefaultSuffix(QStringLiteral("pdf"));
        dialogue.selectFile(propose);
        if (dialogue.exec() != QDialog::Accepted || dialogue.selectedFiles().isEmpty())
            return false;
        const QString chemin = dialogue.selectedFiles().constFirst();
        const Ecriture e = impression::enregistrerPdf(dessin, nomDocument, chemin);
        if (e == Ecriture::Faite) {
            // Nothing on the screen says it: a screen reader does.
            Annonce::de(parent)->dire(
                QStringLiteral("Page enregistrée dans le fichier %1.").arg(QFileInfo(chemin).fileName()));
            return true;
        }
        forme::message(parent, Titre, echecDEcriture(chemin, e) + QStringLiteral("\n\nChoisissez un autre fichier."));
        propose = chemin;
    }
}

// Says why no page comes out, or may not, and offers to save it as a PDF file instead.
bool proposerPdf(const QPicture &dessin, const QString &nomDocument, QWidget *parent, const QString &texte)
{
    if (forme::message(parent, Titre, texte + QStringLiteral("\n\n") + OffreDePdf, QMessageBox::Yes | QMessageBox::No,
                       QMessageBox::Yes)
        != QMessageBox::Yes)
        return false;
    return enregistrerSous(dessin, nomDocument, parent);
}

QString nePeutPas(const QString &cause)
{
    return cause + QStringLiteral(" : la page ne peut pas être imprimée.");
}

QString peutEncoreSortir(const QString &imprimante)
{
    return QStringLiteral("La page a été envoyée à l'imprimante « %1 », mais l'impression n'a pas pu être "
                          "menée à son terme : la page peut encore sortir.")
        .arg(imprimante);
}

// Tells the user the outcome of a print; returns true when a page came out or was saved.
bool dire(const Issue &i, const QPicture &dessin, const QString &nomDocument, QWidget *parent)
{
    switch (i.sorte) {
    case Issue::Imprimee:
        return true;
    case Issue::EnPause:
        forme::message(parent, Titre,
                       QStringLiteral("L'imprimante « %1 » est en pause : la page attend dans sa file "
                                      "d'impression et sortira quand l'imprimante sera remise en marche.")
                           .arg(i.imprimante));
        return true;
    case Issue::Refusee:
        return proposerPdf(dessin, nomDocument, parent,
                           QStringLiteral("L'impression sur l'imprimante « %1 » a échoué : %2.\n"
                                          "La page n'a pas été imprimée.")
                               .arg(i.imprimante, raisonDuRefus(i.cause)));
    case Issue::SansService:
        return proposerPdf(dessin, nomDocument, parent,
                           nePeutPas(QStringLiteral("Aucun service d'impression n'est disponible")));
    case Issue::AucuneImprimante:
        return proposerPdf(dessin, nomDocument, parent, nePeutPas(QStringLiteral("Aucune imprimante n'est installée")));
    case Issue::SansDefaut:
        return proposerPdf(dessin, nomDocument, parent,
                           nePeutPas(QStringLiteral("Aucune imprimante n'est choisie par défaut")));
    case Issue::ErreurDuService:
        return proposerPdf(dessin, nomDocument, parent, nePeutPas(erreurDuService(i.cause)));
    case Issue::Muette:
    case Issue::Annulee:
        if (i.peutSortir)
            return proposerPdf(dessin, nomDocument, parent,
                               QStringLiteral("Le service d'impression ne répond plus. ")
                                   + peutEncoreSortir(i.imprimante));
        return proposerPdf(dessin, nomDocument, parent,
                           nePeutPas(QStringLiteral("Le service d'impression ne répond pas")));
    case Issue::NonEcrite:
        if (!i.fichier.isEmpty()) {
            forme::message(parent, Titre, echecDEcriture(i.fichier, i.ecriture));
            return false;
        }
        forme::message(parent, Titre,
                       QStringLiteral("L'impression sur l'imprimante « %1 » a échoué : la page n'a pas pu être "
                                      "préparée.\nLa page n'a pas été imprimée.")
                           .arg(i.imprimante));
        return false;
    }
    return false;
}

} // namespace

bool imprimerPage(QWidget *page, const QString &nomDocument, QWidget *parent)
{
    const QPicture dessin = impression::enregistrer(page);
    impression::Impression impression(dessin, nomDocument);

    // The window to watch during the wait: closing it gives the print up.
    QWidget *fenetre = parent && parent->window()->isVisible() ? parent->window() : nullptr;
    const QPointer<QWidget> suivie = fenetre;
    struct Fermeture : QObject
    {
        impression::Impression *impression;
        bool eventFilter(QObject *, QEvent *e) override
        {
            if (e->type() == QEvent::Hide)
                impression->annuler();
            return false;
        }
    } fermeture;
    fermeture.impression = &impression;
    if (fenetre) {
        fenetre->installEventFilter(&fermeture);
        QObject::connect(fenetre, &QObject::destroyed, &impression, &impression::Impression::annuler);
    }

    QEventLoop boucle;
    QObject::connect(&impression, &impression::Impression::terminee, &boucle, &QEventLoop::quit);
    impression.commencer();
    if (!impression.finie()) {
        QApplication::setOverrideCursor(Qt::BusyCursor);
        const auto curseur = qScopeGuard([] { QApplication::restoreOverrideCursor(); });
        boucle.exec();
    }
    if (suivie)
        suivie->removeEventFilter(&fermeture);

    const Issue &i = impression.issue();
    if (fenetre && (!suivie || !suivie->isVisible())) {
        // The window is closed: the user gave the print up, and needs a word only where the
        // page may still come out.
        if (i.sorte != Issue::Imprimee && i.sorte != Issue::EnPause && i.peutSortir)
            forme::message(QApplication::activeWindow(), Titre,
                           QStringLiteral("L'impression a été abandonnée à la fermeture de la fenêtre. ")
                               + peutEncoreSortir(i.imprimante));
        return false;
    }
    return dire(i, dessin, nomDocument, parent);
}
