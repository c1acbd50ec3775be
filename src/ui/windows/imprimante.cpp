// SPDX-FileCopyrightText: 2026 N0CALL <n0call@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/windows/imprimante.h"

#include "print/impression.h"
#include "ui/common/geometrie.h"
#include "ui/common/lignes.h"
#include "ui/common/polices.h"

#include <QAccessible>
#include <QLabel>

using forme::px;

namespace {

// The sheet is never shown, so no screen reader can reach it: while one of these lives, what
// its labels announce (a name change at each new text) is dropped here instead of going over
// the accessibility bus, where it cost more than the calculation itself.
class Silence
{
public:
    Silence() : m_avant(QAccessible::installUpdateHandler(&ignorer)) { }
    ~Silence() { QAccessible::installUpdateHandler(m_avant); }
    Silence(const Silence &) = delete;
    Silence &operator=(const Silence &) = delete;

private:
    static void ignorer(QAccessibleEvent *) { }
    QAccessible::UpdateHandler m_avant;
};

} // namespace

Imprimante::Imprimante(QWidget *proprietaire) : QWidget(proprietaire, Qt::Window | Qt::FramelessWindowHint | Qt::Tool)
{
    const Silence silence;
    setObjectName(QStringLiteral("Imprimante"));
    setAttribute(Qt::WA_DontShowOnScreen);
    setFixedSize(px(6300), px(7110));

    // A page: black on white whatever the screen's colours.
    setPalette(impression::paletteDePage());
    setAutoFillBackground(true);

    for (const lignes::Ligne &ligne : lignes::Lignes)
        lignes::pourChaqueEtiquette(ligne, [&](const lignes::Etiquette &l) {
            QLabel *e = forme::etiquette(this, QString::fromUtf8(l.nom), QString::fromUtf8(l.texte), l.feuille.gauche,
                                         ligne.hautFeuille, l.feuille.largeur, forme::HauteurEtiquette);
            if (l.noireFeuille)
                forme::colorerTexte(e, Qt::black);
        });
    // The labels that receive the input texts and the results: centred, empty until a calculation.
    for (int i = 0; i < lignes::NombreDeLignes; ++i) {
        const lignes::Ligne &l = lignes::Lignes[i];
        QLabel *e = forme::etiquette(this, QString::fromUtf8(l.valeurFeuille), QString(), 3960, l.hautFeuille, 795,
                                     lignes::HauteurValeur);
        e->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
        forme::colorerTexte(e, Qt::black);
        m_valeurs[i] = e;
    }
    QLabel *signature = forme::etiquette(this, QStringLiteral("Label41"), QStringLiteral("N 0 C A L L"), 4800, 6720,
                                         855, forme::HauteurEtiquette);
    signature->setFont(forme::sansSerif(forme::TailleOrdinaire, true));
    signature->setAlignment(Qt::AlignRight | Qt::AlignTop);
    forme::ligne(this, QStringLiteral("Line2"), Qt::black, 480, 2160, 5760, 2160);
    forme::ajusterPolices(this);
}

void Imprimante::ecrire(int ligne, const QString &texte)
{
    const Silence silence;
    m_valeurs.at(ligne)->setText(texte);
}

void Imprimante::ecrire(calc::Resultat r, const QString &texte)
{
    ecrire(lignes::ligne(r), texte);
}

void Imprimante::ecrire(calc::Entree e, const QString &texte)
{
    ecrire(lignes::ligne(e), texte);
}

QString Imprimante::texte(calc::Resultat r) const
{
    return m_valeurs.at(lignes::ligne(r))->text();
}

QString Imprimante::texte(calc::Entree e) const
{
    return m_valeurs.at(lignes::ligne(e))->text();
}
