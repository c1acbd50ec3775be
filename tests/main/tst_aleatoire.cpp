// SPDX-FileCopyrightText: 2026 N0CALL <n0call@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// Drives the main window with thousands of random actions, seeded and reproducible, and checks
// it after each one against a model of what the user should see: which texts, locks, messages
// and pages each action leaves, the numbers themselves coming from the formulas (calc::).
// A few fixed seeds run by default; HELIX_SEED=<n> replays one run, HELIX_SEED=random draws a
// new one; HELIX_ACTIONS=<n> sets the length of a run.
#include "calc/formules.h"
#include "fenetre.h"
#include "print/impression.h"
#include "ui/common/polices.h"
#include "ui/main/torvel.h"
#include "ui/windows/imprimante.h"

#include <QAbstractButton>
#include <QClipboard>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <optional>
#include <random>

namespace {

using fenetre::NomsDesResultats;
const int Longueurs[] = {7, 5, 4, 4};
// Characters of every kind a user may type or paste.
const QString Alphabet = QStringLiteral("0123456789,,,,..-+ aZé\t\x01");

// What the window and the sheet should show.
struct Modele
{
    QStringList textes{"1255", "50", "2", "8"};
    QString spire = QStringLiteral("8");
    QStringList principal = QStringList(12, QString());
    QStringList feuille = QStringList(12, QString());
    QStringList copies = QStringList(5, QString());
    bool verrouille = false;
    bool feuilleCreee = false;
};

bool passe(QChar c)
{
    return c.isDigit() && c.unicode() < 128 ? true : c == QLocale().decimalPoint().at(0);
}

std::optional<double> lire(const QString &t)
{
    bool ok = false;
    const double v = QLocale().toDouble(t, &ok);
    return ok ? std::optional(v) : std::nullopt;
}

QString ecrire(double v, int decimales)
{
    QLocale l;
    l.setNumberOptions(QLocale::OmitGroupSeparator);
    return l.toString(v, 'f', decimales);
}

// The calculation as the user is promised it: the results in order, each from the inputs as
// they read (the matching impedance from the antenna impedance as shown); the first that
// cannot be computed stops everything after it, and what it stops keeps its old text.
bool calculer(Modele &m)
{
    const auto F = lire(m.textes[0]), Z0 = lire(m.textes[1]), d = lire(m.textes[2]), D = lire(m.textes[3]);
    const auto N = lire(m.spire);
    const auto poser = [&](int i, auto v, int decimales) {
        if (!v)
            return false;
        // The sheet comes into being with the first result written to it.
        m.feuilleCreee = true;
        m.principal[i] = m.feuille[i] = ecrire(double(*v), decimales);
        return true;
    };
    const auto de = [](std::optional<double> x, auto formule) -> decltype(formule(0.0)) {
        return x ? formule(*x) : std::nullopt;
    };
    using opt = std::optional<double>;
    // The arguments of each step are read only once the steps before it have succeeded.
    if (!poser(0, de(F, calc::FilPreconise), 1) || !poser(1, de(F, calc::DiamSpire), 1)
        || !poser(2, de(F, calc::EcartSpires), 1) || !poser(3, de(F, calc::DiamReflec), 1)
        || !poser(4, de(F, calc::Espace), 1) || !poser(5, F ? calc::ImpedAnt(*F, *F, calc::Pi) : opt(), 1)
        || !poser(6, de(N, calc::Gain), 1) || !poser(7, de(N, calc::Angle), 1)
        || !poser(8, F && N ? calc::LongTotalAnt(*F, *N, *F) : opt(), 1) || !poser(9, de(F, calc::LongAdapt), 1))
        return false;
    const auto zs = lire(m.principal[5]);
    if (!poser(10, zs && Z0 ? calc::ImpedAdapt(*zs, *Z0) : opt(), 2)
        || !poser(11, D && d ? calc::ImpedLignCoax(*D, *d) : std::optional<float>(), 2))
        return false;
    m.copies = {m.textes[0], m.spire, m.textes[1], m.textes[2], m.textes[3]};
    m.verrouille = true;
    return true;
}

// The checks of "&Calculer !": the title of the message that stops them, or nothing.
QString verifier(Modele &m)
{
    for (const QString &t : m.textes)
        if (t.isEmpty())
            return QStringLiteral("Erreur !");
    std::array<double, 4> v{};
    for (int i = 0; i < 4; ++i) {
        const auto x = lire(m.textes[i]);
        if (!x)
            return QStringLiteral("Erreur !");
        v[i] = *x;
    }
    for (double x : v)
        if (x == 0)
            return QStringLiteral("Erreur !");
    if (v[3] == v[2] || v[2] > v[3]) {
        m.textes[2].clear();
        m.textes[3].clear();
        return QStringLiteral("Valeurs incorrectes !");
    }
    return QString();
}

} // namespace

class TestAleatoire : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void actionsAuHasard_data();
    void actionsAuHasard();

private:
    QString ecart(const Modele &m) const;
    void repondre();

    Torvel *t = nullptr;
    std::mt19937 hasard;
    QStringList titres; // message boxes seen during the current action
    QList<QMessageBox::StandardButton> reponses;
};

void TestAleatoire::initTestCase()
{
    forme::installerPolices();
}

void TestAleatoire::repondre()
{
    auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
    if (!box || box->property("répondu").toBool())
        return;
    box->setProperty("répondu", true);
    titres << box->windowTitle();
    // Any button the box offers, or Escape. The offer to save a page as a file is declined:
    // it would open a file dialog.
    QList<QAbstractButton *> boutons = box->buttons();
    const bool sauvegarde = box->standardButtons() & QMessageBox::Yes && box->windowTitle() == "Impression";
    const int choix = sauvegarde ? -2 : int(hasard() % (boutons.size() + 1)) - 1;
    if (sauvegarde) {
        reponses << QMessageBox::No;
        box->button(QMessageBox::No)->click();
    } else if (choix < 0) {
        reponses << QMessageBox::Escape;
        QTest::keyClick(box, Qt::Key_Escape);
    } else {
        reponses << box->standardButton(boutons[choix]);
        boutons[choix]->click();
    }
}

QString TestAleatoire::ecart(const Modele &m) const
{
    QStringList ecarts;
    for (int i = 0; i < 4; ++i) {
        const QString v = t->findChild<QLineEdit *>(QStringLiteral("Saisie(%1)").arg(i))->text();
        if (v != m.textes[i])
            ecarts << QStringLiteral("Saisie(%1) « %2 » au lieu de « %3 »").arg(i).arg(v, m.textes[i]);
    }
    const QString spire = t->findChild<QComboBox *>(QStringLiteral("Spire"))->currentText();
    if (spire != m.spire)
        ecarts << QStringLiteral("Spire « %1 » au lieu de « %2 »").arg(spire, m.spire);
    for (const char *nom : {"Saisie(0)", "Spire", "Saisie(1)", "Saisie(2)", "Saisie(3)"})
        if (t->findChild<QWidget *>(QString::fromUtf8(nom))->isEnabled() == m.verrouille)
            ecarts << QStringLiteral("%1 %2").arg(nom, m.verrouille ? "libre" : "verrouillée");
    for (int i = 0; i < 12; ++i) {
        const QString v = t->findChild<QLabel *>(NomsDesResultats[i])->text();
        if (v != m.principal[i])
            ecarts << QStringLiteral("%1 « %2 » au lieu de « %3 »").arg(NomsDesResultats[i], v, m.principal[i]);
    }
    if (bool(t->imprimante()) != m.feuilleCreee)
        ecarts << QStringLiteral("feuille %1").arg(m.feuilleCreee ? "absente" : "présente");
    if (Imprimante *f = t->imprimante()) {
        if (f->isVisible())
            ecarts << QStringLiteral("feuille visible");
        for (int i = 0; i < 12; ++i)
            if (f->texte(calc::Resultat(i)) != m.feuille[i])
                ecarts << QStringLiteral("feuille %1 « %2 » au lieu de « %3 »")
                              .arg(NomsDesResultats[i], f->texte(calc::Resultat(i)), m.feuille[i]);
        for (int i = 0; i < 5; ++i)
            if (f->texte(lignes::EntreesDesLignes[i]) != m.copies[i])
                ecarts << QStringLiteral("feuille Label%1 « %2 » au lieu de « %3 »")
                              .arg(36 + i)
                              .arg(f->texte(lignes::EntreesDesLignes[i]), m.copies[i]);
    }
    return ecarts.join(QStringLiteral("; "));
}

void TestAleatoire::actionsAuHasard_data()
{
    QTest::addColumn<unsigned>("graine");
    const QString choisie = qEnvironmentVariable("HELIX_SEED");
    if (choisie.isEmpty()) {
        // The same runs each time, so that a failure comes back. 42 and 63 reach a failed
        // calculation right after one that had written the label where it fails.
        for (unsigned graine : {1u, 2u, 3u, 42u, 63u})
            QTest::addRow("graine %u", graine) << graine;
        return;
    }
    bool ok = choisie == QStringLiteral("random");
    const unsigned graine = ok ? std::random_device{}() : choisie.toUInt(&ok);
    if (!ok)
        qFatal("HELIX_SEED=%s: a number below 2^32, or \"random\"", qPrintable(choisie));
    QTest::addRow("graine %u", graine) << graine;
}

void TestAleatoire::actionsAuHasard()
{
    QFETCH(unsigned, graine);
    const int nombre
        = qEnvironmentVariableIsSet("HELIX_ACTIONS") ? qEnvironmentVariableIntValue("HELIX_ACTIONS") : 2000;
    qInfo("graine %u, %d actions (HELIX_SEED=%u pour rejouer)", graine, nombre, graine);
    hasard.seed(graine);

    QTemporaryDir dossier;
    QVERIFY(dossier.isValid());
    const QString pdf = dossier.filePath(QStringLiteral("page.pdf"));
    const auto retablir = qScopeGuard([] { impression::redirigerVersPdf(QString()); });

    Torvel fenetre;
    t = &fenetre;
    fenetre.demarrer();
    QVERIFY(QTest::qWaitForWindowExposed(&fenetre));
    QTimer repondeur;
    connect(&repondeur, &QTimer::timeout, this, &TestAleatoire::repondre);
    repondeur.start(0);

    Modele m;
    QStringList journal;
    int calculsComplets = 0, pages = 0, messages = 0;
    const auto tirer = [this](int n) { return int(hasard() % unsigned(n)); };
    const auto bouton = [this](const char *nom) { return t->findChild<QPushButton *>(QString::fromUtf8(nom)); };

    for (int pas = 0; pas < nombre; ++pas) {
        titres.clear();
        reponses.clear();
        QString action;
        QStringList titresAttendus;
        const int i = tirer(4);
        auto *boite = t->findChild<QLineEdit *>(QStringLiteral("Saisie(%1)").arg(i));
        switch (tirer(20)) {
        case 0:
        case 1:
        case 2:
        case 3:
        case 4:
        case 5:
        case 6: { // a typed character
            const QChar c = tirer(8) == 0 ? QChar(8) : Alphabet.at(tirer(int(Alphabet.size())));
            action = QStringLiteral("frappe %1 dans Saisie(%2)").arg(c.unicode()).arg(i);
            boite->end(false);
            if (c == QChar(8))
                QTest::keyClick(boite, Qt::Key_Backspace);
            else
                QTest::sendKeyEvent(QTest::KeyAction::Click, boite, Qt::Key_unknown, QString(c), Qt::NoModifier);
            if (!m.verrouille) {
                if (c == QChar(8))
                    m.textes[i].chop(1);
                else if (passe(c) && m.textes[i].size() < Longueurs[i])
                    m.textes[i] += c;
            }
            break;
        }
        case 7:
        case 8: { // a paste
            QString colle;
            for (int n = tirer(9); n > 0; --n)
                colle += Alphabet.at(tirer(int(Alphabet.size())));
            action = QStringLiteral("collage « %1 » dans Saisie(%2)").arg(colle).arg(i);
            QApplication::clipboard()->setText(colle);
            boite->end(false);
            QTest::keyClick(boite, Qt::Key_V, Qt::ControlModifier);
            if (!m.verrouille && !colle.isEmpty() && std::all_of(colle.begin(), colle.end(), passe)
                && m.textes[i].size() + colle.size() <= Longueurs[i])
                m.textes[i] += colle;
            break;
        }
        case 9: { // a number of turns from the list
            const int n = 1 + tirer(50);
            action = QStringLiteral("spires %1").arg(n);
            auto *spire = t->findChild<QComboBox *>(QStringLiteral("Spire"));
            if (spire->isEnabled()) {
                spire->setCurrentIndex(n - 1);
                m.spire = QString::number(n);
            }
            break;
        }
        case 10:
        case 19:
            action = QStringLiteral("Nouveau");
            bouton("Command1(0)")->click();
            m.textes = QStringList(4, QString());
            m.principal = QStringList(12, QString());
            m.spire = QStringLiteral("2");
            m.verrouille = false;
            break;
        case 11:
        case 12:
        case 13: { // Calculate, by its button or by Enter in a box
            const bool entree = tirer(2);
            action = entree ? QStringLiteral("Entrée dans Saisie(%1)").arg(i) : QStringLiteral("Calculer");
            if (entree && boite->isEnabled())
                QTest::keyClick(boite, Qt::Key_Return);
            else if (!entree)
                bouton("Command1(1)")->click();
            else
                break;
            if (const QString titre = verifier(m); !titre.isEmpty())
                titresAttendus << titre;
            else if (!calculer(m))
                titresAttendus << QStringLiteral("Erreur !");
            break;
        }
        case 14:
        case 15: { // the examples, the second one also by Escape
            const bool premier = tirer(2);
            action = premier ? QStringLiteral("Exemple 1") : QStringLiteral("Exemple 2");
            if (!premier && tirer(2))
                QTest::keyClick(t, Qt::Key_Escape);
            else
                bouton(premier ? "Command1(3)" : "Command1(4)")->click();
            m.textes = premier ? QStringList{"438,5", "75", "6", "32"} : QStringList{"2375", "50", "2", "8"};
            m.spire = premier ? QStringLiteral("10") : QStringLiteral("30");
            calculer(m);
            break;
        }
        default: { // Print, with a printer or with none
            const bool imprimante = tirer(3) != 0;
            action = imprimante ? QStringLiteral("Imprimer") : QStringLiteral("Imprimer sans imprimante");
            QFile::remove(pdf);
            impression::redirigerVersPdf(imprimante ? pdf : QString());
            bouton("Command7")->click();
            titresAttendus << QStringLiteral("Impression");
            bool page = false;
            if (reponses.value(0) == QMessageBox::Ok) {
                if (!calculer(m))
                    titresAttendus << QStringLiteral("Erreur !");
                else if (imprimante)
                    page = true;
                else
                    titresAttendus << QStringLiteral("Impression"); // no printer: save it as a file?
            }
            if (page != QFile::exists(pdf))
                QFAIL(qPrintable(QStringLiteral("graine %1, pas %2 (%3): page %4\n%5")
                                     .arg(graine)
                                     .arg(pas)
                                     .arg(action, page ? "absente" : "imprimée", journal.join('\n'))));
            break;
        }
        }
        calculsComplets += m.verrouille && !titres.contains(QStringLiteral("Erreur !")) && action != "Nouveau";
        messages += int(titres.size());
        pages += action == QStringLiteral("Imprimer") && QFile::exists(pdf);
        journal << QStringLiteral("%1: %2 → %3").arg(pas).arg(action, titres.join(QStringLiteral(", ")));
        QString e = ecart(m);
        if (titres != titresAttendus)
            e += QStringLiteral("; messages « %1 » au lieu de « %2 »")
                     .arg(titres.join(", "), titresAttendus.join(", "));
        if (!e.isEmpty())
            QFAIL(qPrintable(QStringLiteral("graine %1, pas %2 (%3): %4\nactions:\n%5")
                                 .arg(graine)
                                 .arg(pas)
                                 .arg(action, e, journal.join('\n'))));
    }
    qInfo("%d pas verrouillés après un calcul, %d pages imprimées, %d messages", calculsComplets, pages, messages);
}

QTEST_MAIN(TestAleatoire)
#include "tst_aleatoire.moc"
