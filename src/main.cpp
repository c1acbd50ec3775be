// SPDX-FileCopyrightText: 2026 N0CALL <n0call@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/common/clavier.h"
#include "ui/common/messages.h"
#include "ui/common/polices.h"
#include "ui/common/traductions.h"
#include "ui/main/programme.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QFileInfo>
#include <QLibrary>
#include <QWidget>

#include <cstdio>

namespace {

// The options that Qt itself reads from the command line and that this program passes on to
// it: accepted here, so that only what neither knows is refused.
void ajouterOptionsQt(QCommandLineParser &parser)
{
    struct OptionQt
    {
        const char *nom, *valeur, *description;
    };
    const OptionQt options[] = {
        {"platform", "name", "Qt platform plugin to use (xcb, wayland, offscreen...)."},
        {"platformtheme", "name", "Qt platform theme to use."},
        {"plugin", "name", "Additional Qt plugin to load."},
        {"display", "display", "X display to use (X11 only)."},
        {"geometry", "geometry", "Position and size of the first window (X11 only)."},
        {"qwindowgeometry", "geometry", "Position and size of the first window."},
        {"qwindowtitle", "title", "Title of the first window."},
        {"qwindowicon", "file", "Icon of the windows."},
        {"style", "style", "Qt widget style to use (Fusion, Windows...)."},
        {"stylesheet", "file", "Qt style sheet to apply."},
        {"session", "id", "Session to restore."},
        {"reverse", nullptr, "Lay out the windows from right to left."},
        {"widgetcount", nullptr, "Print the number of widgets left at exit."},
    };
    for (const OptionQt &o : options) {
        QCommandLineOption option(QString::fromLatin1(o.nom), QString::fromLatin1(o.description));
        if (o.valeur)
            option.setValueName(QString::fromLatin1(o.valeur));
        parser.addOption(option);
    }
}

// Reads the options, before the GUI application exists: --help and --version need no display.
// Returns the exit status when the program ends there, else -1.
int lireOptions(int argc, char *argv[])
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Dimensions of an axial-mode helical antenna and its coaxial matching section (in French)."));
    // Qt's options are single-dash words (-platform, -style): never read as grouped letters.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    const QCommandLineOption aide({QStringLiteral("h"), QStringLiteral("help")},
                                  QStringLiteral("Show this help and exit."));
    const QCommandLineOption version({QStringLiteral("v"), QStringLiteral("version")},
                                     QStringLiteral("Show the version and exit."));
    parser.addOptions({aide, version});
    ajouterOptionsQt(parser);
    if (!parser.parse(arguments) || !parser.positionalArguments().isEmpty()) {
        const QString erreur
            = parser.positionalArguments().isEmpty()
                  ? parser.errorText()
                  : QStringLiteral("unexpected argument '%1'.").arg(parser.positionalArguments().first());
        std::fprintf(stderr, "helixcalc: %s\nTry 'helixcalc --help' for the options.\n", qPrintable(erreur));
        return 2;
    }
    if (parser.isSet(aide)) {
        // Without an application object Qt cannot name the program in its usage line.
        std::fputs(
            qPrintable(parser.helpText().replace(QStringLiteral("<executable_name>"), QStringLiteral("helixcalc"))),
            stdout);
        return 0;
    }
    if (parser.isSet(version)) {
        std::printf("helixcalc %s\n", HELIX_VERSION);
        return 0;
    }
    return -1;
}

// The main window and every window it opens are in the program's own library, loaded when the
// welcome window hands over: none of their code is in memory for the first frame. It lies
// beside the program in the build folder, in the program's library folder once installed
// (HELIX_BIBLIOTHEQUE, relative to the program's folder). Where it cannot be loaded, the
// program says so and ends.
std::unique_ptr<QWidget> chargerTorvel()
{
    const QString dossier = QCoreApplication::applicationDirPath() + QLatin1Char('/');
    const QString nom = QStringLiteral("libhelixcalc-torvel.so");
    QString chemin = dossier + nom;
    if (!QFileInfo::exists(chemin))
        chemin = QDir::cleanPath(dossier + QStringLiteral(HELIX_BIBLIOTHEQUE "/") + nom);
    QLibrary bibliotheque(chemin);
    if (const auto ouvrir = reinterpret_cast<QWidget *(*)()>(bibliotheque.resolve("helixcalc_ouvrir_torvel")))
        return std::unique_ptr<QWidget>(ouvrir());
    std::fprintf(stderr, "helixcalc: %s\n", qPrintable(bibliotheque.errorString()));
    forme::installerTraductions();
    forme::message(
        nullptr, QStringLiteral("Calculs de cotes pour antennes Hélice"),
        QStringLiteral("La fenêtre principale ne peut pas s'ouvrir : le fichier %1 manque ou est abîmé.").arg(chemin));
    QCoreApplication::exit(1);
    return nullptr;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication::setApplicationName(QStringLiteral("helixcalc"));
    QCoreApplication::setApplicationVersion(QStringLiteral(HELIX_VERSION));
    // Without arguments there is nothing to read, and the parser's code (a 64 KiB stretch of
    // Qt's core library) stays out of memory at start-up.
    if (argc > 1)
        if (const int statut = lireOptions(argc, argv); statut >= 0)
            return statut;

    // Qt asks only at start-up whether a screen reader runs: one started later (a restart of
    // Orca is common) would never find the program. Its bridge stays on wherever the
    // accessibility bus is, for about 2 ms more to the first frame.
    if (!qEnvironmentVariableIsSet("QT_LINUX_ACCESSIBILITY_ALWAYS_ON"))
        qputenv("QT_LINUX_ACCESSIBILITY_ALWAYS_ON", "1");
    QApplication app(argc, argv);
    QGuiApplication::setDesktopFileName(QStringLiteral("org.example.helixcalc"));
    forme::installerPolices();
    forme::reprendreLeClavier();

    Programme programme(chargerTorvel);
    programme.demarrer();
    return app.exec();
}
