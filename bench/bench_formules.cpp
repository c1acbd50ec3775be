// SPDX-FileCopyrightText: 2026 N0CALL <n0call@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "calc/formules.h"

#include <benchmark/benchmark.h>

// The twelve formulas on the start-up antenna, as one calculation evaluates them.
static void BM_DouzeFormules(benchmark::State &state)
{
    // Plain variables rather than constants, so that DoNotOptimize can take F and N by reference
    // in the loop. D / d is 8 / 2 = 4, which gives a line impedance of about 83.08.
    double F = 1255, Z0 = 50, d = 2, D = 8, N = 8;
    for (auto _ : state) {
        // Makes the compiler assume F and N may have changed, so no result can be carried over
        // from one iteration to the next.
        benchmark::DoNotOptimize(F);
        benchmark::DoNotOptimize(N);
        benchmark::DoNotOptimize(calc::FilPreconise(F));
        benchmark::DoNotOptimize(calc::DiamSpire(F));
        benchmark::DoNotOptimize(calc::EcartSpires(F));
        benchmark::DoNotOptimize(calc::DiamReflec(F));
        benchmark::DoNotOptimize(calc::Espace(F));
        benchmark::DoNotOptimize(calc::ImpedAnt(F, F, calc::Pi));
        benchmark::DoNotOptimize(calc::Gain(N));
        benchmark::DoNotOptimize(calc::Angle(N));
        benchmark::DoNotOptimize(calc::LongTotalAnt(F, N, F));
        benchmark::DoNotOptimize(calc::LongAdapt(F));
        // 136.3 is the one-decimal text of ImpedAnt, about 136.35 here.
        benchmark::DoNotOptimize(calc::ImpedAdapt(136.3, Z0));
        benchmark::DoNotOptimize(calc::ImpedLignCoax(D, d));
    }
}
BENCHMARK(BM_DouzeFormules);

BENCHMARK_MAIN();
