// SPDX-License-Identifier: GPL-3.0-or-later
#include "forme.h"
#include "imprimante.h"
#include "impression.h"
#include "torvel.h"

#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

// The main window with the start-up antenna, calculated once so that the sheet exists.
struct Fenêtre
{
    Torvel torvel;
    QLineEdit *fréquence = torvel.findChild<QLineEdit *>(QStringLiteral("Saisie(0)"));
    Fenêtre()
    {
        torvel.démarrer();
        torvel.Calcul();
    }
    // A label given the text it already shows does nothing: alternate between two
    // frequencies so that every calculation writes new texts, as a user's would.
    void changerDeFréquence(benchmark::State &state)
    {
        state.PauseTiming();
        fréquence->setText(fréquence->text() == QStringLiteral("1255") ? QStringLiteral("2375")
                                                                       : QStringLiteral("1255"));
        state.ResumeTiming();
    }
};

// One calculation as the program runs it: read the five inputs through the locale, the
// twelve formulas, twelve labels written on both windows, the inputs copied onto the sheet.
// A locked window calculates all the same, as Example 2 does.
void BM_Calcul(benchmark::State &state)
{
    Fenêtre f;
    for (auto _ : state) {
        f.changerDeFréquence(state);
        if (!f.torvel.Calcul())
            state.SkipWithError("Calcul a échoué");
    }
    if (f.torvel.findChild<QLabel *>(QStringLiteral("ImpédLignCoax"))->text() != QStringLiteral("83,08"))
        state.SkipWithError("résultat inattendu");
}
BENCHMARK(BM_Calcul);

// The same, followed by the repaint of the main window that the new texts call for.
void BM_CalculEtAffichage(benchmark::State &state)
{
    Fenêtre f;
    for (auto _ : state) {
        f.changerDeFréquence(state);
        f.torvel.Calcul();
        f.torvel.repaint();
    }
}
BENCHMARK(BM_CalculEtAffichage);

constexpr int Ppp = 600;

// The sheet drawn onto a 600-dpi bitmap of its own size (2625 × 2963 pixels), as a printer
// driver rasterises it.
void BM_FeuilleImage600(benchmark::State &state)
{
    Fenêtre f;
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
    Fenêtre f;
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

// The Print command's own page: impression::imprimer, sent to a PDF file instead of the
// printer (QPrinter at high resolution, 1200 dpi for PDF).
void BM_PageImprimée(benchmark::State &state)
{
    Fenêtre f;
    QTemporaryDir dossier;
    const QString chemin = QDir(dossier.path()).filePath(QStringLiteral("page.pdf"));
    impression::redirigerVersPdf(chemin);
    for (auto _ : state)
        if (!impression::imprimer(f.torvel.imprimante(), QStringLiteral("bench"), &f.torvel))
            state.SkipWithError("impression refusée");
    impression::redirigerVersPdf(QString());
    state.counters["octets"] = double(QFileInfo(chemin).size());
}
BENCHMARK(BM_PageImprimée)->Unit(benchmark::kMillisecond);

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
