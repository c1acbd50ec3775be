// SPDX-FileCopyrightText: 2026 N0CALL <n0call@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the window tests share: answering the program's real modal boxes as they open, and
// finding the main window's controls and texts by their names.

#include "calc/calcul.h"
#include "ui/main/torvel.h"
#include "ui/windows/illustration.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <functional>

// Milliseconds that a test waits for a window of a real X server (active, exposed) or for
// what the server brings: the deadline of every wait in tests/xvfb.py, for a loaded machine.
inline constexpr int delaiFenetre = 60000;

struct Message
{
    QString titre, texte;
    QMessageBox::StandardButtons boutons;
    QMessageBox::StandardButton parDefaut = QMessageBox::NoButton;
    bool icone = false;
};

// Answers each modal box as it opens, from a repeating timer: a QMessageBox with the next
// answer of the list (then the last one again), a QFileDialog with `fichier` (or Cancel when
// it is empty). Keeps what every box said.
class Repondeur : public QObject
{
public:
    // How a message box is answered: a button, or Escape, or its close box.
    enum Geste { Bouton, Echap, Fermer };
    struct Reponse
    {
        QMessageBox::StandardButton bouton = QMessageBox::Ok;
        Geste geste = Bouton;
    };

    Repondeur() : Repondeur({Reponse{}}) { }
    explicit Repondeur(std::initializer_list<Reponse> reponses) : m_reponses(reponses)
    {
        connect(&m_minuterie, &QTimer::timeout, this, &Repondeur::regarder);
        m_minuterie.start(5);
    }
    // Each box answered with the next button of the list.
    explicit Repondeur(const QList<QMessageBox::StandardButton> &boutons)
    {
        for (QMessageBox::StandardButton b : boutons)
            m_reponses.append({b, Bouton});
        connect(&m_minuterie, &QTimer::timeout, this, &Repondeur::regarder);
        m_minuterie.start(5);
    }
    QList<Message> messages;
    QString fichier; // the answer to a save dialog
    // The answers to successive save dialogs, taken in turn before `fichier`; an empty one
    // is Cancel.
    QStringList fichiers;
    QStringList fichiersProposes; // what each save dialog offered
    int dialoguesFichier = 0;
    // Called as each message box opens, before it is answered.
    std::function<void(QMessageBox *)> aLOuverture;

    QStringList titres() const
    {
        QStringList l;
        for (const Message &m : messages)
            l << m.titre;
        return l;
    }

private:
    void regarder()
    {
        QWidget *modal = QApplication::activeModalWidget();
        if (!modal || modal->property("répondu").toBool())
            return;
        if (auto *d = qobject_cast<QFileDialog *>(modal)) {
            d->setProperty("répondu", true);
            ++dialoguesFichier;
            fichiersProposes << d->selectedFiles().value(0);
            const QString choisi = fichiers.isEmpty() ? fichier : fichiers.takeFirst();
            if (choisi.isEmpty()) {
                d->reject();
            } else {
                // Accepted from the event loop: the dialog may ask before replacing a file,
                // and this timer does not fire again until this call returns.
                d->selectFile(choisi);
                QMetaObject::invokeMethod(d, "accept", Qt::QueuedConnection);
            }
            return;
        }
        auto *box = qobject_cast<QMessageBox *>(modal);
        if (!box)
            return;
        box->setProperty("répondu", true);
        const QMessageBox::StandardButton parDefaut
            = box->defaultButton() ? box->standardButton(box->defaultButton()) : QMessageBox::NoButton;
        messages.append(
            {box->windowTitle(), box->text(), box->standardButtons(), parDefaut, box->icon() != QMessageBox::NoIcon});
        if (aLOuverture)
            aLOuverture(box);
        const Reponse r = m_reponses.value(messages.size() - 1, m_reponses.last());
        switch (r.geste) {
        case Bouton:
            if (QAbstractButton *b = box->button(r.bouton))
                b->click();
            else
                box->reject();
            break;
        case Echap:
            QTest::keyClick(box, Qt::Key_Escape);
            break;
        case Fermer:
            box->close();
            break;
        }
    }

    QList<Reponse> m_reponses;
    QTimer m_minuterie;
};

Q_DECLARE_METATYPE(Illustration::Sorte)

namespace fenetre {

// One data row per picture window, named after it, in the column "sorte".
inline void lignesDesIllustrations()
{
    QTest::addColumn<Illustration::Sorte>("sorte");
    QTest::newRow("SchémaGénéral") << Illustration::Sorte::SchemaGeneral;
    QTest::newRow("SchémaAdaptation") << Illustration::Sorte::SchemaAdaptation;
    QTest::newRow("InfoGain") << Illustration::Sorte::InfoGain;
    QTest::newRow("InfoAngle") << Illustration::Sorte::InfoAngle;
}

// The result labels' names, in the order of calculation.
inline const QStringList NomsDesResultats = [] {
    QStringList noms;
    for (const char *nom : calc::NomsDesResultats)
        noms << QString::fromUtf8(nom);
    return noms;
}();
// The results of the start-up values (1255 MHz, 50 ohms, 2 mm, 8 mm, 8 turns), as displayed.
inline const QStringList DepartAffiche
    = {"2,4", "7,4", "5,3", "19,1", "2,9", "136,3", "14,0", "40,2", "44,9", "3,9", "82,55", "83,08"};
inline const QStringList Exemple1Affiche
    = {"6,8", "21,2", "15,1", "54,7", "8,2", "136,3", "15,0", "36,0", "158,7", "11,3", "101,11", "100,33"};
inline const QStringList Exemple2Affiche
    = {"1,3", "3,9", "2,8", "10,1", "1,5", "136,3", "19,8", "20,8", "84,9", "2,1", "82,55", "83,08"};

inline QLineEdit *saisie(const Torvel &t, int i)
{
    return t.findChild<QLineEdit *>(QStringLiteral("Saisie(%1)").arg(i));
}
inline QComboBox *spire(const Torvel &t)
{
    return t.findChild<QComboBox *>(QStringLiteral("Spire"));
}
inline QPushButton *bouton(const QWidget &w, const QString &nom)
{
    return w.findChild<QPushButton *>(nom);
}
inline QString texte(const QWidget &w, const QString &nom)
{
    const auto *l = w.findChild<QLabel *>(nom);
    return l ? l->text() : QStringLiteral("(absent)");
}

inline QStringList resultats(const QWidget &w)
{
    QStringList l;
    for (const QString &n : NomsDesResultats)
        l << texte(w, n);
    return l;
}

// F, N, Z0, d, D, as typed.
inline void remplir(Torvel &t, const QStringList &textes)
{
    saisie(t, 0)->setText(textes[0]);
    spire(t)->setCurrentText(textes[1]);
    saisie(t, 1)->setText(textes[2]);
    saisie(t, 2)->setText(textes[3]);
    saisie(t, 3)->setText(textes[4]);
}

} // namespace fenetre
