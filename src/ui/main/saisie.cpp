// SPDX-FileCopyrightText: 2026 N0CALL <n0call@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/main/saisie.h"

#include "ui/common/acces.h"
#include "ui/common/couleurs.h"

#include <QAccessibleWidget>
#include <QDropEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QValidator>

namespace {

// Qt's line edit runs its validator after every edit it makes itself (keys, paste, middle
// click, drop, input method) and undoes an edit that gives an invalid text.
class Garde : public QValidator
{
public:
    explicit Garde(Saisie *saisie) : QValidator(saisie), m_saisie(saisie) { }
    // A digit of the user's script, typed on a layout that types its own (Persian, Hindi,
    // Bengali), is taken as the digit 0 to 9 that the program reads and writes.
    State validate(QString &texte, int &curseur) const override
    {
        texte = chiffresLatins(texte, &curseur);
        return m_saisie->permis(texte) ? Acceptable : Invalid;
    }

private:
    const Saisie *m_saisie;
};

// What a screen reader sees of a box: Qt's line edit interface, but with its writes
// through Saisie::remplacer.
class AccesSaisie : public QAccessibleWidget, public QAccessibleTextInterface, public QAccessibleEditableTextInterface
{
public:
    explicit AccesSaisie(Saisie *s) : QAccessibleWidget(s, QAccessible::EditableText)
    {
        addControllingSignal(QStringLiteral("textChanged(const QString&)"));
        addControllingSignal(QStringLiteral("returnPressed()"));
    }

    void *interface_cast(QAccessible::InterfaceType t) override
    {
        if (t == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface *>(this);
        if (t == QAccessible::EditableTextInterface)
            return static_cast<QAccessibleEditableTextInterface *>(this);
        return QAccessibleWidget::interface_cast(t);
    }
    QString text(QAccessible::Text t) const override
    {
        const QString v = t == QAccessible::Value ? lu() : QString();
        return v.isEmpty() ? QAccessibleWidget::text(t) : v;
    }
    void setText(QAccessible::Text t, const QString &texte) override
    {
        if (t == QAccessible::Value)
            saisie()->remplacer(0, saisie()->text().size(), texte);
        else
            QAccessibleWidget::setText(t, texte);
    }
    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        if (saisie()->isReadOnly())
            s.readOnly = true;
        else
            s.editable = true;
        s.selectableText = true;
        return s;
    }

    // Text.
    void selection(int index, int *debut, int *fin) const override
    {
        *debut = *fin = 0;
        if (index == 0 && saisie()->hasSelectedText()) {
            *debut = saisie()->selectionStart();
            *fin = saisie()->selectionEnd();
        }
    }
    int selectionCount() const override { return saisie()->hasSelectedText() ? 1 : 0; }
    void addSelection(int debut, int fin) override { setSelection(0, debut, fin); }
    void removeSelection(int index) override
    {
        if (index == 0)
            saisie()->deselect();
    }
    void setSelection(int index, int debut, int fin) override
    {
        if (index == 0)
            saisie()->setSelection(debut, fin - debut);
    }
    int cursorPosition() const override { return saisie()->cursorPosition(); }
    void setCursorPosition(int position) override { saisie()->setCursorPosition(position); }
    QString text(int debut, int fin) const override { return debut > fin ? QString() : lu().mid(debut, fin - debut); }
    // By convention an offset of -2 is the cursor's.
    QString textBeforeOffset(int o, QAccessible::TextBoundaryType b, int *debut, int *fin) const override
    {
        return QAccessibleTextInterface::textBeforeOffset(o == -2 ? cursorPosition() : o, b, debut, fin);
    }
    QString textAfterOffset(int o, QAccessible::TextBoundaryType b, int *debut, int *fin) const override
    {
        return QAccessibleTextInterface::textAfterOffset(o == -2 ? cursorPosition() : o, b, debut, fin);
    }
    QString textAtOffset(int o, QAccessible::TextBoundaryType b, int *debut, int *fin) const override
    {
        return QAccessibleTextInterface::textAtOffset(o == -2 ? cursorPosition() : o, b, debut, fin);
    }
    int characterCount() const override { return int(lu().size()); }
    QRect characterRect(int position) const override
    {
        QRect r;
        if (saisie()->isEnabled())
            r = saisie()->rectangleDuCaractere(position);
        else if (position >= 0 && position < characterCount())
            // Locked, the box reads in words it does not show: each of their characters stands
            // in the whole box, which a screen reader's review then puts on its caption's line.
            r = saisie()->rect();
        return r.isNull() ? r : r.translated(saisie()->mapToGlobal(QPoint(0, 0)));
    }
    int offsetAtPoint(const QPoint &point) const override
    {
        return saisie()->cursorPositionAt(saisie()->mapFromGlobal(point));
    }
    void scrollToSubstring(int debut, int fin) override
    {
        saisie()->setCursorPosition(fin);
        saisie()->setCursorPosition(debut);
    }
    // One run of attributes over the whole text. A screen reader cuts what it reads into these
    // runs: an empty run at each offset made it drop the last character.
    QString attributes(int, int *debut, int *fin) const override
    {
        *debut = 0;
        *fin = characterCount();
        return QString();
    }

    // Editable text.
    void deleteText(int debut, int fin) override { saisie()->remplacer(debut, fin, QString()); }
    void insertText(int position, const QString &texte) override { saisie()->remplacer(position, position, texte); }
    void replaceText(int debut, int fin, const QString &texte) override { saisie()->remplacer(debut, fin, texte); }

private:
    Saisie *saisie() const { return static_cast<Saisie *>(widget()); }
    // A locked box has no caret and takes no edit: its value reads in its spoken form, as the
    // results do. An unlocked one reads as typed, each offset the box's own.
    QString lu() const { return saisie()->isEnabled() ? saisie()->text() : acces::prononcable(saisie()->text()); }
};

QAccessibleInterface *fabrique(const QString &classe, QObject *objet)
{
    if (classe == QLatin1String(Saisie::staticMetaObject.className()) && objet && objet->isWidgetType())
        return new AccesSaisie(static_cast<Saisie *>(objet));
    return nullptr;
}

} // namespace

Saisie::Saisie(int index, int longueurMax, Filtre filtre, QWidget *parent)
    : QLineEdit(parent),
      m_index(index),
      m_longueurMax(longueurMax),
      m_filtre(std::move(filtre))
{
    static const bool accessible = (QAccessible::installFactory(fabrique), true);
    Q_UNUSED(accessible);
    // The length is the guard's, not QLineEdit's maxLength: that one cuts a pasted text to
    // what fits, where a text that does not fit must leave the box as it was.
    setValidator(new Garde(this));
    // Qt's own signal for an edit its validator undid: keys, paste, middle click, input method.
    connect(this, &QLineEdit::inputRejected, this, &Saisie::refuse);
}

bool Saisie::permis(const QString &texte) const
{
    if (texte.size() > m_longueurMax)
        return false;
    for (QChar c : texte) {
        // Backspace passes the filter as a key; as a character of the text it is none.
        int code = c.unicode();
        if (code == 8)
            return false;
        m_filtre(m_index, code);
        if (code == 0)
            return false;
    }
    return true;
}

bool Saisie::remplacer(int debut, int fin, const QString &texte)
{
    const QString avant = text();
    if (!isEnabled() || isReadOnly() || debut < 0 || debut > fin || fin > avant.size())
        return false;
    const QString apres = QString(avant).replace(debut, fin - debut, chiffresLatins(texte));
    if (!permis(apres)) {
        emit refuse();
        return false;
    }
    setText(apres);
    setCursorPosition(int(debut + texte.size()));
    return true;
}

void Saisie::keyPressEvent(QKeyEvent *e)
{
    // The keypad's decimal key types what its layout says (a point on the French layout, a
    // comma on the German one, the momayyez on some Persian ones): it means the decimal
    // separator of the user's locale.
    const QString t = e->text();
    const bool decimaleDuPave
        = e->modifiers().testFlag(Qt::KeypadModifier)
          && (e->key() == Qt::Key_Period || e->key() == Qt::Key_Comma || t == u"\u066B" || t == u"\u2396");
    if (!decimaleDuPave) {
        QLineEdit::keyPressEvent(e);
        return;
    }
    const QString separateur = QLocale().decimalPoint();
    const Qt::Key touche = separateur == QStringLiteral(",")   ? Qt::Key_Comma
                           : separateur == QStringLiteral(".") ? Qt::Key_Period
                                                               : Qt::Key_unknown;
    QKeyEvent traduite(e->type(), touche, e->modifiers(), e->nativeScanCode(), e->nativeVirtualKey(),
                       e->nativeModifiers(), separateur, e->isAutoRepeat(), ushort(e->count()), e->device());
    QLineEdit::keyPressEvent(&traduite);
    e->setAccepted(traduite.isAccepted());
}

void Saisie::paintEvent(QPaintEvent *e)
{
    if (isEnabled()) {
        QLineEdit::paintEvent(e);
        return;
    }
    // Locked after a calculation, the box is the record of what was calculated.
    QStyleOptionFrame option;
    initStyleOption(&option);
    const QRect contenu
        = style()->subElementRect(QStyle::SE_LineEditContents, &option, this).marginsRemoved(textMargins());
    forme::peindreVerrouille(this, text(), contenu.adjusted(2, 0, -2, 0), alignment());
}

bool Saisie::depotPermis(const QDropEvent *e)
{
    const QString texte = e->mimeData()->text();
    if (texte.isNull() || isReadOnly())
        return true; // QLineEdit itself refuses these
    // QLineEdit inserts the dropped text where the mouse is, the selection kept; a move
    // inside the box removes the selection only afterwards.
    const int position = cursorPositionAt(e->position().toPoint());
    return permis(chiffresLatins(QString(text()).insert(position, texte)));
}

void Saisie::dragMoveEvent(QDragMoveEvent *e)
{
    QLineEdit::dragMoveEvent(e);
    if (!depotPermis(e))
        e->ignore();
}

void Saisie::dropEvent(QDropEvent *e)
{
    // QLineEdit accepts the drop before its guard undoes the insertion: the program the text
    // comes from would take a refused drop for a move done and delete its text.
    if (!depotPermis(e)) {
        e->setDropAction(Qt::IgnoreAction);
        e->ignore();
        emit refuse();
        return;
    }
    QLineEdit::dropEvent(e);
}

QRect Saisie::rectangleDuCaractere(int position) const
{
    const QString t = text();
    if (position < 0 || position >= t.size())
        return {};
    // As QLineEdit lays its line out: inside the style's contents rectangle, 2 pixels in,
    // vertically centred, the text centred with room for the cursor.
    QStyleOptionFrame option;
    initStyleOption(&option);
    const QRect contenu
        = style()->subElementRect(QStyle::SE_LineEditContents, &option, this).marginsRemoved(textMargins());
    const QRect ligne = contenu.adjusted(2, 0, -2, 0);
    const QFontMetrics fm(font());
    const int utilisee = fm.horizontalAdvance(t) + 2;
    const int x = ligne.x() + (ligne.width() - utilisee) / 2 + fm.horizontalAdvance(t.left(position));
    const int y = contenu.y() + (contenu.height() - fm.height() + 1) / 2;
    return {x, y, fm.horizontalAdvance(t.mid(position, 1)), fm.height()};
}

std::optional<double> nombreDecimal(const QString &texte, const QLocale &locale)
{
    const QString separateur = locale.decimalPoint();
    qsizetype chiffres = 0, separateurs = 0;
    for (qsizetype i = 0; i < texte.size();) {
        if (texte.at(i) >= u'0' && texte.at(i) <= u'9') {
            ++chiffres;
            ++i;
        } else if (!separateur.isEmpty() && QStringView(texte).mid(i).startsWith(separateur)) {
            ++separateurs;
            i += separateur.size();
        } else {
            return std::nullopt;
        }
    }
    if (chiffres == 0 || separateurs > 1)
        return std::nullopt;
    bool ok = false;
    const double v = locale.toDouble(texte, &ok);
    if (!ok)
        return std::nullopt;
    return v;
}

QString chiffresLatins(const QString &texte, int *curseur)
{
    QString latin;
    latin.reserve(texte.size());
    for (qsizetype i = 0; i < texte.size();) {
        const char32_t c = texte.at(i).isHighSurrogate() && i + 1 < texte.size()
                               ? QChar::surrogateToUcs4(texte.at(i), texte.at(i + 1))
                               : texte.at(i).unicode();
        const qsizetype longueur = QChar::requiresSurrogates(c) ? 2 : 1;
        // Only decimal digits: a superscript ² or a circled ④ is no digit of a number.
        if (QChar::category(c) == QChar::Number_DecimalDigit) {
            latin += QChar(u'0' + QChar::digitValue(c));
            if (curseur && longueur == 2 && *curseur > i)
                --*curseur;
        } else {
            latin += QStringView(texte).mid(i, longueur);
        }
        i += longueur;
    }
    return latin;
}

QString texteDuNombre(double valeur, int decimales, const QLocale &locale)
{
    QLocale l = locale;
    // 3000,0 and not 3 000,0.
    l.setNumberOptions(l.numberOptions() | QLocale::OmitGroupSeparator);
    return chiffresLatins(l.toString(valeur, 'f', decimales));
}
