// SPDX-FileCopyrightText: 2026 N0CALL <n0call@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// The buttons of the program's questions speak French under any system language, while
// numbers keep the separator of the user's locale.
//
// The system locale is read once per process, from LC_ALL: each row runs this test program
// again, under its own locale, for the function dansCetteLocale().

#include "fenetre.h"
#include "ui/common/polices.h"
#include "ui/common/traductions.h"
#include "ui/main/torvel.h"

#include <QDir>
#include <QFileIconProvider>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>

using namespace fenetre;

namespace {
const char *const Enfant = "HELIX_LANGUE_ATTENDUE";

// The captions of a box's standard buttons, in the order of their values (OK before Cancel,
// Yes before No), without the access-key marks.
QString legendes(const QMessageBox *box)
{
    QStringList l;
    for (unsigned bit = QMessageBox::FirstButton; bit <= QMessageBox::LastButton; bit <<= 1)
        if (QAbstractButton *b = box->button(QMessageBox::StandardButton(bit)))
            l << b->text().remove(QLatin1Char('&'));
    return l.join(QLatin1Char('/'));
}
} // namespace

class TestLangue : public QObject
{
    Q_OBJECT
private slots:
    void boutons_data();
    void boutons();
    void dansCetteLocale();
};

void TestLangue::boutons_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("separateur");
    QTest::newRow("de_DE") << "de_DE.UTF-8"
                           << ",";
    QTest::newRow("en_US") << "en_US.UTF-8"
                           << ".";
    QTest::newRow("C") << "C"
                       << ".";
}

void TestLangue::boutons()
{
    QFETCH(QString, locale);
    QFETCH(QString, separateur);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("LC_ALL"), locale);
    env.insert(QStringLiteral("LANG"), locale);
    env.remove(QStringLiteral("LANGUAGE"));
    env.insert(QString::fromLatin1(Enfant), separateur);
    QProcess enfant;
    enfant.setProcessEnvironment(env);
    enfant.setProcessChannelMode(QProcess::MergedChannels);
    enfant.start(QCoreApplication::applicationFilePath(), {QStringLiteral("dansCetteLocale")});
    QVERIFY(enfant.waitForFinished(60000));
    const QString sortie = QString::fromLocal8Bit(enfant.readAll());
    QVERIFY2(enfant.exitStatus() == QProcess::NormalExit && enfant.exitCode() == 0, qPrintable(sortie));
    // Passed, not skipped: the child really ran under that locale.
    QVERIFY2(sortie.contains(QRegularExpression(QStringLiteral("^PASS\\s*:\\s*TestLangue::dansCetteLocale\\(\\)"),
                                                QRegularExpression::MultilineOption)),
             qPrintable(sortie));
}

void TestLangue::dansCetteLocale()
{
    const QString separateur = qEnvironmentVariable(Enfant);
    if (separateur.isEmpty())
        QSKIP("run by boutons(), under each locale of its table");
    forme::installerPolices();
    forme::installerTraductions();
    QCOMPARE(QLocale().decimalPoint(), separateur);

    Torvel t;
    t.demarrer();
    QStringList vus;
    {
        // The Quit question answered No, the print question Cancel.
        Repondeur r({QMessageBox::No, QMessageBox::Cancel});
        r.aLOuverture = [&](QMessageBox *box) { vus << legendes(box); };
        bouton(t, QStringLiteral("Command1(2)"))->click();
        bouton(t, QStringLiteral("Command7"))->click();
        QCOMPARE(r.titres(), QStringList({"Fin du programme", "Impression"}));
    }
    QCOMPARE(vus, QStringList({"Oui/Non", "OK/Annuler"}));
    // The type of a folder in the dialog that saves a page as PDF.
    QCOMPARE(QFileIconProvider().type(QFileInfo(QDir::tempPath())), QStringLiteral("Dossier"));

    // Example 1 writes 438.5 with the locale's separator and the results follow it.
    bouton(t, QStringLiteral("Command1(3)"))->click();
    QCOMPARE(saisie(t, 0)->text(), QStringLiteral("438") + separateur + QStringLiteral("5"));
    QCOMPARE(texte(t, QStringLiteral("FilPréconisé")), QStringLiteral("6") + separateur + QStringLiteral("8"));
}

QTEST_MAIN(TestLangue)
#include "tst_langue.moc"
