// SPDX-FileCopyrightText: 2026 N0CALL <n0call@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QLabel>
#include <QPointer>
#include <QTimer>

// A short note shown just below a control, as a tooltip is: it takes neither the focus nor
// the keyboard, and goes after a few seconds, or as soon as the control loses the focus or
// its window moves, hides or is left. What a screen reader hears of it is said by the
// window (Annonce).
class Remarque : public QLabel
{
    Q_OBJECT
public:
    explicit Remarque(QWidget *fenetre);
    void montrer(QWidget *cible, const QString &texte);

protected:
    bool eventFilter(QObject *objet, QEvent *e) override;

private:
    QPointer<QWidget> m_cible;
    QTimer m_delai;
};
