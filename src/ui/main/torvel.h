// SPDX-FileCopyrightText: 2026 N0CALL <n0call@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "calc/calcul.h"

#include <QDialog>
#include <array>
#include <memory>
#include <optional>

class Annonce;
class Commandes;
class QComboBox;
class QLabel;
class QPushButton;
class Imprimante;
class Remarque;
class Saisie;

// The main window: five inputs, twelve results and the column of commands.
// A QDialog, so that Enter clicks the default button "&Calculer !" (or the focused button)
// and Escape reaches the cancel button "Exemple 2".
class Torvel : public QDialog
{
    Q_OBJECT
public:
    // The text boxes Saisie(0) to Saisie(3), in the order of calc::Entree: every input but the
    // number of turns.
    static constexpr int NombreDeSaisies = 4;
    // The buttons Command1(0) to Command1(4), by the index that Command1_Click takes.
    enum IndexCommand1 { Nouveau, Calculer, Quitter, Exemple1, Exemple2, NombreDeCommand1 };

    explicit Torvel(QWidget *parent = nullptr);
    ~Torvel() override;

    // Shows the window with the default antenna, as the welcome window does.
    void demarrer();

    // The one calculation: reads the inputs, computes and writes the twelve results on this
    // window and on the result sheet, copies the inputs to the sheet and locks them.
    // Reports a failure to the user and returns false; the results computed before it stay.
    bool Calcul();

    // Key filter of the four boxes: digits, the decimal separator and backspace pass;
    // any other character is set to 0 and discarded.
    static void Saisie_Keypress(int Index, int &KeyAscii);

    void Command1_Click(int Index);
    // Each opens its window modally, built afresh and destroyed when it is closed.
    void Command2_Click();
    void Command3_Click();
    void Command4_Click();
    void Command5_Click();
    void Command6_Click();
    void Command7_Click();

    const calc::Resultats &resultats() const { return m_resultats; }
    // The result sheet; null until the first calculation.
    Imprimante *imprimante() const { return m_imprimante; }

public slots:
    void reject() override;

protected:
    void closeEvent(QCloseEvent *e) override;

private:
    // Builds the window part by part: the order of creation is the order of its children.
    void construire();
    // The window itself: Qt's texts in French, its name and role, title, icon, font and size.
    void preparerFenetre();
    // The captions and units of every row.
    void construireLegendes();
    // The four boxes Saisie(0) to Saisie(3), each saying what it refuses.
    void construireSaisies();
    // The list of the number of turns, empty until the window is started.
    void construireSpire();
    // The twelve result labels, empty until a calculation.
    void construireResultats();
    // The column of commands and the two "?" buttons.
    void construireBoutons();
    // What a screen reader hears of the buttons beyond their captions.
    void decrireBoutons();
    // Every button through the command gate; "Calculer !" the default one.
    void relierCommandes();
    void ordonnerTabulation();
    bool verifierEntrees();
    bool demanderFin();
    // Enables the five inputs.
    void deverrouiller();
    // Puts the focus in a box, its text selected.
    void donnerLaMain(Saisie *s);
    // Tells a screen reader that the calculation is done, and its twelve results.
    void annoncerResultats();
    Imprimante *feuille();
    QString texteLu(const calc::Lecture &lecture) const;

    // The box of an input other than the number of turns.
    Saisie *saisie(calc::Entree e) const { return m_saisie[int(e)]; }

    calc::Resultats m_resultats;
    std::array<Saisie *, NombreDeSaisies> m_saisie{};
    QComboBox *m_spire = nullptr;
    std::array<QPushButton *, NombreDeCommand1> m_command1{};
    // The result labels, in the order of calculation.
    std::array<QLabel *, calc::NombreDeResultats> m_resultatsAffiches{};
    Imprimante *m_imprimante = nullptr;
    Commandes *m_commandes = nullptr;
    Annonce *m_annonce = nullptr;
    Remarque *m_remarque = nullptr;
};

// The main window made and started, as the welcome window hands over to it.
std::unique_ptr<QWidget> ouvrirTorvel();
