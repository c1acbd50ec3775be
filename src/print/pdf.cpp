// SPDX-FileCopyrightText: 2026 N0CALL <n0call@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "print/pdf.h"

#include <QBuffer>
#include <QFileInfo>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>
#include <QStorageInfo>
#include <QWidget>

namespace impression {

QPageLayout miseEnPagePdf()
{
    return QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(10, 10, 10, 10),
                       QPageLayout::Millimeter);
}

QPicture enregistrer(QWidget *page)
{
    // Rendered straight onto a printer or a PDF file, a widget becomes one bitmap
    // (QWidget::render takes that road for every paged device): recorded first, it keeps its
    // text and lines.
    const bool propre = page->testAttribute(Qt::WA_SetPalette);
    if (!propre)
        page->setPalette(paletteDePage());
    QPicture dessin;
    page->render(&dessin, QPoint(), QRegion(), QWidget::DrawWindowBackground | QWidget::DrawChildren);
    if (!propre)
        page->setPalette(QPalette()); // the application's palette again, as it may change
    return dessin;
}

QByteArray ecrirePdf(const QPicture &page, const QString &nomDocument, const QPageLayout &miseEnPage)
{
    QBuffer tampon;
    tampon.open(QIODevice::WriteOnly);
    {
        QPdfWriter pdf(&tampon);
        pdf.setPageLayout(miseEnPage);
        pdf.setResolution(1200);
        pdf.setTitle(nomDocument);
        pdf.setCreator(QStringLiteral("Calculs de cotes pour antennes Hélice"));
        QPainter peintre;
        if (!peintre.begin(&pdf))
            return {};
        // A picture on the page keeps its lines whole: no JPEG.
        peintre.setRenderHint(QPainter::LosslessImageRendering);
        // Playing a picture scales it from its resolution (the screen's) to the device's; the
        // layout counts 96 pixels to the inch.
        peintre.scale(page.logicalDpiX() / 96.0, page.logicalDpiY() / 96.0);
        peintre.drawPicture(0, 0, page);
        if (!peintre.end())
            return {};
    }
    // A complete PDF ends with its end-of-file marker.
    const QByteArray &document = tampon.data();
    return document.trimmed().endsWith("%%EOF") ? document : QByteArray();
}

Ecriture enregistrerPdf(const QPicture &page, const QString &nomDocument, const QString &chemin)
{
    const QFileInfo fichier(chemin);
    const QFileInfo dossier(fichier.absolutePath());
    if (!dossier.isDir())
        return Ecriture::DossierAbsent;
    const QByteArray document = ecrirePdf(page, nomDocument, miseEnPagePdf());
    if (document.isEmpty())
        return Ecriture::Autre;
    const auto cause = [&](const QFileDevice &f) {
        if (!dossier.isWritable() || (fichier.exists() && !fichier.isWritable()))
            return Ecriture::PasLeDroit;
        if (f.error() == QFileDevice::ResourceError
            || QStorageInfo(dossier.absoluteFilePath()).bytesAvailable() < document.size())
            return Ecriture::PlusDePlace;
        return Ecriture::Autre;
    };
    // A device or a pipe is written as it is: there is nothing to replace.
    if (fichier.exists() && !fichier.isFile()) {
        QFile f(chemin);
        if (!f.open(QIODevice::WriteOnly) || f.write(document) != document.size() || !f.flush())
            return cause(f);
        return Ecriture::Faite;
    }
    QSaveFile f(chemin);
    if (!f.open(QIODevice::WriteOnly))
        return cause(f);
    // A page smaller than the write buffer reaches the disk only at the flush, and commit()
    // would put the cut file in place all the same.
    if (f.write(document) != document.size() || !f.flush()) {
        const Ecriture e = cause(f);
        f.cancelWriting();
        return e;
    }
    return f.commit() ? Ecriture::Faite : cause(f);
}

QPalette paletteDePage()
{
    QPalette p(QColor(192, 192, 192), Qt::white);
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        p.setColor(role, Qt::black);
    p.setColor(QPalette::Base, Qt::white);
    return p;
}

} // namespace impression
