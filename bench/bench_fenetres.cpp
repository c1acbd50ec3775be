// SPDX-FileCopyrightText: 2026 N0CALL <n0call@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "calc/calcul.h"
#include "print/impression.h"
#include "ui/common/polices.h"
#include "ui/common/traductions.h"
#include "ui/main/torvel.h"
#include "ui/windows/imprimante.h"
#include "ui/windows/imprimerpage.h"

#include <QAccessible>
#include <QApplication>
#include <QBuffer>
#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <QWindow>

#include <benchmark/benchmark.h>

namespace {

// The main window with the start-up antenna, calculated once so that the sheet exists.
struct Fenetre
{
    Torvel torvel;
    QLineEdit *frequence = torvel.findChild<QLineEdit *>(QStringLiteral("Saisie(0)"));
    Fenetre()
    {
        torvel.demarrer();
        torvel.Calcul();
    }
    // A label given the text it already shows does nothing: alternate between two
    // frequencies so that every calculation writes new texts, as a user's would.
    // With `peindre`, the input's own repaint is done too, outside the measure.
    void changerDeFrequence()
    {
        frequence->setText(frequence->text() == QStringLiteral("1255") ? QStringLiteral("2375")
                                                                       : QStringLiteral("1255"));
    }
    void changerDeFrequence(benchmark::State &state, bool peindre = false)
    {
        state.PauseTiming();
        changerDeFrequence();
        if (peindre)
            QCoreApplication::processEvents();
        state.ResumeTiming();
    }
};

// One calculation as the program runs it: read the five inputs through the locale, the
// twelve formulas, twelve labels written on both windows, the inputs copied onto the sheet.
// A locked window calculates all the same, as Example 2 does.
void BM_Calcul(benchmark::State &state)
{
    Fenetre f;
    for (auto _ : state) {
        f.changerDeFrequence(state);
        if (!f.torvel.Calcul())
            state.SkipWithError("Calcul a échoué");
    }
    if (f.torvel.findChild<QLabel *>(QStringLiteral("ImpédLignCoax"))->text() != QStringLiteral("83,08"))
        state.SkipWithError("résultat inattendu");
}
BENCHMARK(BM_Calcul);

// Counts the paint events that reach the widgets it watches.
class Peintures : public QObject
{
public:
    long long n = 0;

protected:
    bool eventFilter(QObject *, QEvent *e) override
    {
        n += e->type() == QEvent::Paint;
        return false;
    }
};

// Processes events until `fait` holds; false after ten seconds without it.
template<typename F> bool traiterJusquA(F fait)
{
    QDeadlineTimer delai(10000);
    while (!fait()) {
        if (delai.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    return true;
}

// The same, followed by the repaint that the new texts cause, on the window shown and exposed:
// events are processed until the first result label has been painted again (the other
// labels whose text changed are painted in the same pass).
void BM_CalculEtAffichage(benchmark::State &state)
{
    Fenetre f;
    if (!traiterJusquA([&] { return f.torvel.windowHandle() && f.torvel.windowHandle()->isExposed(); })) {
        state.SkipWithError("fenêtre jamais exposée");
        return;
    }
    Peintures toutes, premiere;
    for (QLabel *l : f.torvel.findChildren<QLabel *>())
        if (!l->accessibleDescription().isEmpty()) // the twelve result labels
            l->installEventFilter(&toutes);
    f.torvel.findChild<QLabel *>(QStringLiteral("FilPréconisé"))->installEventFilter(&premiere);
    QCoreApplication::processEvents();
    long long peintes = 0;
    for (auto _ : state) {
        f.changerDeFrequence(state, true);
        const long long avant = toutes.n, attendue = premiere.n + 1;
        f.torvel.Calcul();
        if (!traiterJusquA([&] { return premiere.n >= attendue; })) {
            state.SkipWithError("étiquettes jamais repeintes");
            return;
        }
        peintes += toutes.n - avant;
    }
    // Per calculation: proof that the labels were drawn.
    state.counters["étiquettes_peintes"] = double(peintes) / double(state.iterations());
}
BENCHMARK(BM_CalculEtAffichage);

// Whether a screen reader listens to text and name changes over AT-SPI, as bench/run sets
// it up (an accessibility bus and a listener on a private session bus, under Xvfb).
bool lecteurALEcoute(benchmark::State &state)
{
    if (QGuiApplication::platformName() != QLatin1String("xcb")
        || !traiterJusquA([] { return QAccessible::isActive(); })) {
        state.SkipWithError("pas de lecteur d'écran sur le bus d'accessibilité");
        return false;
    }
    return true;
}

// The bridge asks the registry which events are listened to: give it time to hear back.
void laisserLePontSEnquerir()
{
    QDeadlineTimer attente(500);
    while (!attente.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
}

// What the screen reader hears of each calculation. Around each Calcul, a box of the case's
// own on the main window is given the text "banc [" and "banc ]": the listener
// (bench/auditeur.py) counts the events in between. At the end, "banc fin <calculations>
// <results changed>"; each calculation changes the results that differ between the two
// frequencies. (A change of name comes over AT-SPI without the name; a text with its text.)
void BM_CalculLecteurAnnonces(benchmark::State &state)
{
    if (!lecteurALEcoute(state))
        return;
    Fenetre f;
    const auto resultats = [&] {
        QStringList textes;
        for (const char *nom : calc::NomsDesResultats)
            textes << f.torvel.findChild<QLabel *>(QString::fromUtf8(nom))->text();
        return textes;
    };
    const QStringList avant = resultats();
    f.changerDeFrequence();
    f.torvel.Calcul();
    const QStringList apres = resultats();
    long long changes = 0;
    for (int i = 0; i < avant.size(); ++i)
        changes += avant[i] != apres[i];
    auto *marque = new QLineEdit(&f.torvel);
    marque->setGeometry(0, 0, 1, 1);
    marque->show();
    laisserLePontSEnquerir();
    for (auto _ : state) {
        f.changerDeFrequence(state);
        marque->setText(QStringLiteral("banc ["));
        if (!f.torvel.Calcul())
            state.SkipWithError("Calcul a échoué");
        marque->setText(QStringLiteral("banc ]"));
    }
    marque->setText(QStringLiteral("banc fin %1 %2").arg(state.iterations()).arg(changes * state.iterations()));
    state.counters["résultats_changés"] = double(changes);
}
// One run of a fixed count: the listener hears one "fin".
BENCHMARK(BM_CalculLecteurAnnonces)->Iterations(100)->Repetitions(1);

// Calcul with that screen reader listening: its time.
void BM_CalculLecteurDEcran(benchmark::State &state)
{
    if (!lecteurALEcoute(state))
        return;
    Fenetre f;
    laisserLePontSEnquerir();
    for (auto _ : state) {
        f.changerDeFrequence(state);
        if (!f.torvel.Calcul())
            state.SkipWithError("Calcul a échoué");
    }
}
BENCHMARK(BM_CalculLecteurDEcran);

constexpr int Ppp = 600;

// The sheet drawn onto a 600-dpi bitmap of its own size (2625 × 2963 pixels), as a printer
// driver rasterises it.
void BM_FeuilleImage600(benchmark::State &state)
{
    Fenetre f;
    Imprimante *feuille = f.torvel.imprimante();
    const QSize taille = feuille->size() * Ppp / 96;
    QImage image(taille, QImage::Format_RGB32);
    image.setDotsPerMeterX(int(Ppp / 0.0254));
    image.setDotsPerMeterY(int(Ppp / 0.0254));
    for (auto _ : state) {
        image.fill(Qt::white);
        QPainter p(&image);
        p.scale(Ppp / 96.0, Ppp / 96.0);
        p.drawPicture(0, 0, impression::enregistrer(feuille));
    }
    state.counters["pixels"] = double(taille.width()) * taille.height();
}
BENCHMARK(BM_FeuilleImage600)->Unit(benchmark::kMillisecond);

// The sheet drawn onto an A4 PDF page at 600 dpi, in memory.
void BM_FeuillePdf600(benchmark::State &state)
{
    Fenetre f;
    Imprimante *feuille = f.torvel.imprimante();
    qint64 octets = 0;
    for (auto _ : state) {
        QBuffer tampon;
        tampon.open(QIODevice::WriteOnly);
        QPdfWriter pdf(&tampon);
        pdf.setResolution(Ppp);
        pdf.setPageLayout(impression::miseEnPagePdf());
        QPainter p(&pdf);
        p.scale(Ppp / 96.0, Ppp / 96.0);
        p.drawPicture(0, 0, impression::enregistrer(feuille));
        p.end();
        octets = tampon.size();
    }
    state.counters["octets"] = double(octets);
}
BENCHMARK(BM_FeuillePdf600)->Unit(benchmark::kMillisecond);

// The Print command's own page: imprimerPage, sent to a PDF file instead of the
// printer (QPrinter at high resolution, 1200 dpi for PDF).
void BM_PageImprimee(benchmark::State &state)
{
    Fenetre f;
    QTemporaryDir dossier;
    const QString chemin = QDir(dossier.path()).filePath(QStringLiteral("page.pdf"));
    impression::redirigerVersPdf(chemin);
    for (auto _ : state)
        if (!imprimerPage(f.torvel.imprimante(), QStringLiteral("bench"), &f.torvel))
            state.SkipWithError("impression refusée");
    impression::redirigerVersPdf(QString());
    state.counters["octets"] = double(QFileInfo(chemin).size());
}
BENCHMARK(BM_PageImprimee)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    // The fonts and translations of the program, as main.cpp sets them.
    forme::installerPolices();
    forme::installerTraductions();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
