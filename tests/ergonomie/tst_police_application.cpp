// SPDX-FileCopyrightText: 2026 N0CALL <n0call@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// The message boxes, the file dialog and the tooltips are set in the windows' sans-serif
// stand-in, never in a monospace, whatever fontconfig calls sans-serif. The test gives
// fontconfig a configuration of its own, chosen by HELIX_POLICES:
//   liberation  only the Liberation fonts (fontconfig's sans-serif is then Liberation Mono)
//   sans-sans   monospaces and serifs only: no proportional sans at all

#include "polices_privees.h"
#include "ui/common/polices.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFileDialog>
#include <QFontDatabase>
#include <QFontInfo>
#include <QLabel>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTest>
#include <QToolTip>

#include <functional>

using Police = std::function<QFont()>;
Q_DECLARE_METATYPE(Police)

class TestPoliceApplication : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void police_data();
    void police();
};

void TestPoliceApplication::initTestCase()
{
    // The fault this guards against is there: fontconfig's sans-serif is a monospace.
    QFont generique(QStringLiteral("Sans Serif"));
    generique.setStyleHint(QFont::SansSerif);
    QVERIFY2(QFontInfo(generique).fixedPitch(), qPrintable(QFontInfo(generique).family()));
    forme::installerPolices();
}

void TestPoliceApplication::police_data()
{
    QTest::addColumn<Police>("police");
    QTest::newRow("application") << Police([] { return QApplication::font(); });
    QTest::newRow("message") << Police([] {
        QMessageBox box(QMessageBox::NoIcon, QStringLiteral("Titre"), QStringLiteral("Texte"), QMessageBox::Ok);
        box.show();
        return box.findChild<QLabel *>(QStringLiteral("qt_msgbox_label"))->font();
    });
    QTest::newRow("bouton du message") << Police([] {
        QMessageBox box(QMessageBox::NoIcon, QStringLiteral("Titre"), QStringLiteral("Texte"), QMessageBox::Ok);
        box.show();
        return box.button(QMessageBox::Ok)->font();
    });
    QTest::newRow("dialogue de fichier") << Police([] {
        QFileDialog dialogue;
        dialogue.setOption(QFileDialog::DontUseNativeDialog);
        dialogue.show();
        return dialogue.findChild<QWidget *>(QStringLiteral("fileNameEdit"))->font();
    });
    QTest::newRow("bulle") << Police([] { return QToolTip::font(); });
}

void TestPoliceApplication::police()
{
    QFETCH(Police, police);
    const QFontInfo info(police());
    QVERIFY2(!info.fixedPitch(), qPrintable(info.family()));
    QCOMPARE(info.family(), QFontInfo(forme::sansSerif()).family());
    if (qgetenv("HELIX_POLICES") == "liberation")
        QCOMPARE(info.family(), QStringLiteral("Liberation Sans"));
}

int main(int argc, char *argv[])
{
    // Before Qt reads the fonts: the chosen set, in a folder of links.
    const QByteArray jeu = qgetenv("HELIX_POLICES");
    const QString liberation = QStringLiteral("/usr/share/fonts/truetype/liberation/");
    const QString dejavu = QStringLiteral("/usr/share/fonts/truetype/dejavu/");
    QStringList fichiers;
    if (jeu == "liberation")
        fichiers = {"LiberationSans-Regular.ttf", "LiberationSans-Bold.ttf", "LiberationSerif-Regular.ttf",
                    "LiberationMono-Regular.ttf"};
    else if (jeu == "sans-sans")
        fichiers
            = {"LiberationSerif-Regular.ttf", "LiberationMono-Regular.ttf", "DejaVuSerif.ttf", "DejaVuSansMono.ttf"};
    else
        qFatal("HELIX_POLICES: liberation or sans-sans");
    QTemporaryDir dossier;
    if (!dossier.isValid() || !QDir(dossier.path()).mkdir(QStringLiteral("polices")))
        qFatal("no temporary folder");
    for (const QString &f : fichiers) {
        const QString source = (f.startsWith(QLatin1String("DejaVu")) ? dejavu : liberation) + f;
        if (!QFile::link(source, dossier.filePath(QStringLiteral("polices/") + f)) || !QFile::exists(source))
            qFatal("no %s (fonts-liberation, fonts-dejavu-core)", qPrintable(source));
    }
    policesPrivees(dossier, dossier.filePath(QStringLiteral("polices")));

    QApplication app(argc, argv);
    TestPoliceApplication test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_police_application.moc"
