#pragma once
#include <QString>

class QWidget;

namespace impression {

// Prints a widget's client area, at its own size, as one page on the default printer,
// without a dialog. Reports a failure to the user in a message box over `parent` and
// returns whether the page was accepted.
bool imprimer(QWidget *page, const QString &nomDocument, QWidget *parent);

} // namespace impression
