#include "impression.h"

#include "forme.h"

#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QWidget>

namespace impression {

bool imprimer(QWidget *page, const QString &nomDocument, QWidget *parent)
{
    const QPrinterInfo info = QPrinterInfo::defaultPrinter();
    if (info.isNull()) {
        forme::message(parent, QStringLiteral("Impression"), QStringLiteral("Aucune imprimante n'est installée."));
        return false;
    }
    QPrinter printer(info, QPrinter::HighResolution);
    printer.setDocName(nomDocument);
    QPainter p;
    if (!p.begin(&printer)) {
        forme::message(parent, QStringLiteral("Impression"), QStringLiteral("L'impression a échoué."));
        return false;
    }
    // The widget is laid out at 96 dpi; the page keeps its size in inches.
    const double échelle = printer.resolution() / 96.0;
    p.scale(échelle, échelle);
    page->render(&p, QPoint(), QRegion(), QWidget::DrawWindowBackground | QWidget::DrawChildren);
    return p.end();
}

} // namespace impression
