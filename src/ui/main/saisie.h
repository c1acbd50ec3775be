// SPDX-FileCopyrightText: 2026 N0CALL <n0call@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QLineEdit>
#include <QLocale>
#include <functional>
#include <optional>

// One of the four numeric boxes of the main window. Whatever way a text comes in (keys with
// any modifier, paste, middle click, drop, input method, an assistive tool), the box takes
// it only if the result fits its length and every character of it passes the window's key
// filter; otherwise the box stays as it was. A text written by the program with setText is
// not checked: what reads the boxes must still refuse what is not a number (nombreDecimal).
// A refusal is signalled (refuse), so that the window can say what the box takes.
class Saisie : public QLineEdit
{
    Q_OBJECT
public:
    using Filtre = std::function<void(int index, int &keyAscii)>;
    Saisie(int index, int longueurMax, Filtre filtre, QWidget *parent);

    // Whether the box may hold `texte`.
    bool permis(const QString &texte) const;
    // The edit of an assistive tool: [début, fin) replaced by `texte`, if the box is enabled
    // and the result permitted. Qt's own accessible line edit writes with setText, past any
    // validator.
    bool remplacer(int debut, int fin, const QString &texte);
    // Where the character at `position` is drawn, in the box's coordinates.
    QRect rectangleDuCaractere(int position) const;

signals:
    // A key, paste, drop, input method's text or assistive tool's edit was refused: the box
    // is as it was.
    void refuse();

protected:
    void keyPressEvent(QKeyEvent *e) override;
    void paintEvent(QPaintEvent *e) override;
    void dragMoveEvent(QDragMoveEvent *e) override;
    void dropEvent(QDropEvent *e) override;

private:
    // Whether a drop of the event's text at its position would be taken.
    bool depotPermis(const QDropEvent *e);

    int m_index;
    int m_longueurMax;
    Filtre m_filtre;
};

// `texte` with every decimal digit of any script (Persian, Devanagari, Bengali, fullwidth...)
// written as its digit 0 to 9; nothing else changes. `curseur`, a position in `texte`, follows
// it where a digit outside the Basic Multilingual Plane becomes one code unit.
QString chiffresLatins(const QString &texte, int *curseur = nullptr);
// A text read as a number: only digits with at most one decimal separator of `locale`
// and at least one digit; no sign, exponent, space or group separator.
std::optional<double> nombreDecimal(const QString &texte, const QLocale &locale = QLocale());
// A number as the program writes it, so that nombreDecimal reads it back: `decimales`
// fixed decimals, the decimal separator of `locale`, no group separator, and the digits
// 0 to 9 even where the locale writes its own (Arabic-Indic, Persian, Devanagari...).
QString texteDuNombre(double valeur, int decimales, const QLocale &locale = QLocale());
