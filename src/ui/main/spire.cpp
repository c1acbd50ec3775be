// SPDX-FileCopyrightText: 2026 N0CALL <n0call@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/main/spire.h"

#include "ui/common/couleurs.h"

#include <QAbstractItemView>
#include <QAccessibleWidget>
#include <QProxyStyle>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QWheelEvent>

namespace {

// Qt's own interface for a combo box gives a screen reader neither its value as text nor
// any event it reads when the value changes; its actions open the list even when locked.
class AccesSpire : public QAccessibleWidget, public QAccessibleTextInterface
{
public:
    explicit AccesSpire(Spire *s) : QAccessibleWidget(s, QAccessible::ComboBox) { }

    void *interface_cast(QAccessible::InterfaceType t) override
    {
        return t == QAccessible::TextInterface ? static_cast<QAccessibleTextInterface *>(this)
                                               : QAccessibleWidget::interface_cast(t);
    }

    // The list of items, open or not.
    int childCount() const override { return 1; }
    QAccessibleInterface *child(int index) const override
    {
        return index == 0 ? QAccessible::queryAccessibleInterface(spire()->view()) : nullptr;
    }
    int indexOfChild(const QAccessibleInterface *enfant) const override
    {
        return enfant && enfant->object() == spire()->view() ? 0 : -1;
    }
    QAccessibleInterface *childAt(int, int) const override { return nullptr; }

    // The caption comes through the label's buddy relation; the name is the value.
    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name || t == QAccessible::Value)
            return spire()->currentText();
        return QAccessibleWidget::text(t);
    }
    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        s.expandable = true;
        s.expanded = spire()->view()->isVisible();
        s.collapsed = !s.expanded;
        return s;
    }
    QStringList actionNames() const override
    {
        if (!spire()->isEnabled())
            return QAccessibleWidget::actionNames();
        return QStringList{showMenuAction(), pressAction()} + QAccessibleWidget::actionNames();
    }
    void doAction(const QString &action) override
    {
        if (action != showMenuAction() && action != pressAction())
            return QAccessibleWidget::doAction(action);
        if (spire()->view()->isVisible())
            spire()->hidePopup();
        else
            spire()->showPopup();
    }

    // Text: the value, read only, with no caret of its own.
    void selection(int, int *debut, int *fin) const override { *debut = *fin = 0; }
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override { }
    void removeSelection(int) override { }
    void setSelection(int, int, int) override { }
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int) override { }
    QString text(int debut, int fin) const override
    {
        return debut > fin ? QString() : spire()->currentText().mid(debut, fin - debut);
    }
    int characterCount() const override { return int(spire()->currentText().size()); }
    QRect characterRect(int) const override { return {}; }
    int offsetAtPoint(const QPoint &) const override { return -1; }
    void scrollToSubstring(int, int) override { }
    QString attributes(int, int *debut, int *fin) const override
    {
        *debut = 0;
        *fin = characterCount();
        return QString();
    }

private:
    Spire *spire() const { return static_cast<Spire *>(widget()); }
};

QAccessibleInterface *fabrique(const QString &classe, QObject *objet)
{
    if (classe == QLatin1String(Spire::staticMetaObject.className()) && objet && objet->isWidgetType())
        return new AccesSpire(static_cast<Spire *>(objet));
    return nullptr;
}

// Fusion and the desktops' styles open a combo box's list as a menu of all its items: fifty
// rows, 1 024 pixels down the screen. Here it opens as a list of ten rows that scrolls.
class StyleDeListe : public QProxyStyle
{
public:
    int styleHint(StyleHint h, const QStyleOption *o, const QWidget *w, QStyleHintReturn *r) const override
    {
        return h == SH_ComboBox_Popup ? 0 : QProxyStyle::styleHint(h, o, w, r);
    }
};

} // namespace

Spire::Spire(QWidget *parent) : QComboBox(parent)
{
    static const bool accessible = (QAccessible::installFactory(fabrique), true);
    Q_UNUSED(accessible);
    // Not Qt::WheelFocus: the wheel does not take the focus.
    setFocusPolicy(Qt::StrongFocus);
    connect(this, &QComboBox::currentIndexChanged, this, &Spire::annoncer);
    auto *style = new StyleDeListe;
    style->setParent(this);
    setStyle(style);
    setMaxVisibleItems(10);
}

void Spire::wheelEvent(QWheelEvent *e)
{
    if (hasFocus())
        QComboBox::wheelEvent(e);
    else
        e->ignore();
}

void Spire::showPopup()
{
    if (!isEnabled())
        return;
    // The current item in the text and ground colours swapped, as readable as the list's
    // text: the desktop's selection colours stand at 2.25 to 3.4:1 on some palettes.
    QPalette p = view()->palette();
    p.setColor(QPalette::Highlight, palette().color(QPalette::Text));
    p.setColor(QPalette::HighlightedText, palette().color(QPalette::Base));
    view()->setPalette(p);
    QComboBox::showPopup();
}

void Spire::paintEvent(QPaintEvent *e)
{
    if (isEnabled()) {
        QComboBox::paintEvent(e);
        return;
    }
    // Locked, as the boxes are, and without the arrow of a list that does not open.
    QStyleOptionComboBox option;
    initStyleOption(&option);
    const QRect champ = style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this);
    forme::peindreVerrouille(this, currentText(), champ, Qt::AlignLeft | Qt::AlignVCenter);
}

void Spire::annoncer(int index)
{
    // The open list announces its current item itself; the program's own writes, made while
    // the focus is elsewhere, are not the user's change.
    if (index < 0 || !hasFocus() || view()->isVisible() || !QAccessible::isActive())
        return;
    QAccessibleInterface *liste = QAccessible::queryAccessibleInterface(view());
    if (QAccessibleInterface *element = liste ? liste->child(index) : nullptr) {
        QAccessibleEvent evenement(element, QAccessible::Focus);
        QAccessible::updateAccessibility(&evenement);
    }
}
