// SPDX-FileCopyrightText: 2026 N0CALL <n0call@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Worked calculations: the five inputs, the twelve results as shown (with a decimal point)
// and the results themselves bit for bit, the last one widened from single precision. The
// bits were worked out apart from the program, from the order of operations of each formula.

#include <array>
#include <cstdint>

// Holds a table of reference cases, one row per set of inputs, giving each result both as display
// text and as an exact bit pattern. Several rows change little from the first, so a mismatch
// points to the inputs behind it: going from 8 to 1 or 50 in N moves only the seventh to ninth
// results, and d = 1 with D = 10 moves only the last. Rows are filled by position, so the order of
// the members is part of the data. The table is inline and constexpr, so files that include it
// share one definition.
struct Exemple
{
    const char *nom;
    // All five are double, so swapping two of them here would still compile and silently shift the
    // values of the rows. The order also differs from the one in which remplir() takes its texts,
    // where N comes second.
    double F, Z0, d, D, N;
    // The first ten texts have one decimal and the last two have two, with no thousands separator
    // (24000.0). The eleventh starts from the sixth as shown: the square root of 136.3 × 50 gives
    // 82.55, where the unrounded value would give 82.57. A row with fewer than twelve texts still
    // compiles and leaves null pointers at the end.
    std::array<const char *, 12> textes;
    // Same order as the texts, but catches what rounding hides: with F = 100000 the first result
    // is 0.03, shown as 0.0, and the sixth differs in its last bit between rows that all show
    // 136.3. Widening is exact, so the last pattern ends in 29 zero bits: 0x42A62B27 becomes
    // 0x4054C564E0000000.
    std::array<std::uint64_t, 12> bits;
};

// clang-format off
inline constexpr Exemple Exemples[] = {
    {"valeurs de départ", 1255, 50, 2, 8, 8,
     {"2.4", "7.4", "5.3", "19.1", "2.9", "136.3", "14.0", "40.2", "44.9", "3.9", "82.55", "83.08"},
     {0x40031F9E167030F5ull, 0x401DA435092DE57Cull, 0x4015092DE57B690Eull, 0x40331F9E167030F5ull,
      0x4006F2BDB486A126ull, 0x40610B0B3B8B0829ull, 0x402C05E7B299999Aull, 0x40441F13A72F52E0ull,
      0x40467859C0C3D320ull, 0x400F8DC4D8391D94ull, 0x4054A36491C581C9ull, 0x4054C564E0000000ull}},
    {"premier exemple", 438.5, 75, 6, 32, 10,
     {"6.8", "21.2", "15.1", "54.7", "8.2", "136.3", "15.0", "36.0", "158.7", "11.3", "101.11", "100.33"},
     {0x401B5DB385667559ull, 0x4035356B20FC348Bull, 0x402E1A457923E77Cull, 0x404B5DB385667559ull,
      0x40206B6BB670ACCFull, 0x40610B0B3B8B082Aull, 0x402DF6158D99999Aull, 0x4041FF435C36D4FFull,
      0x4063D722271D7B7Bull, 0x402693B41ADAED9Cull, 0x405946CEEC77F094ull, 0x405914DA60000000ull}},
    {"second exemple", 2375, 50, 2, 8, 30,
     {"1.3", "3.9", "2.8", "10.1", "1.5", "136.3", "19.8", "20.8", "84.9", "2.1", "82.55", "83.08"},
     {0x3FF435E50D79435Eull, 0x400F53896E7BF539ull, 0x40063B48C20563B5ull, 0x402435E50D79435Eull,
      0x3FF840AC7691840Bull, 0x40610B0B3B8B0829ull, 0x4033C078F2CCCCCDull, 0x4034C8025BB52621ull,
      0x40553896E7BF538Aull, 0x4000AC7691840AC7ull, 0x4054A36491C581C9ull, 0x4054C564E0000000ull}},
    {"une spire", 1255, 50, 2, 8, 1,
     {"2.4", "7.4", "5.3", "19.1", "2.9", "136.3", "5.0", "113.8", "8.1", "3.9", "82.55", "83.08"},
     {0x40031F9E167030F5ull, 0x401DA435092DE57Cull, 0x4015092DE57B690Eull, 0x40331F9E167030F5ull,
      0x4006F2BDB486A126ull, 0x40610B0B3B8B0829ull, 0x4013EC2B1B333334ull, 0x405C74B8FE311D4Eull,
      0x402041465FDF5CD0ull, 0x400F8DC4D8391D94ull, 0x4054A36491C581C9ull, 0x4054C564E0000000ull}},
    {"cinquante spires", 1255, 50, 2, 8, 50,
     {"2.4", "7.4", "5.3", "19.1", "2.9", "136.3", "22.0", "16.1", "265.8", "3.9", "82.55", "83.08"},
     {0x40031F9E167030F5ull, 0x401DA435092DE57Cull, 0x4015092DE57B690Eull, 0x40331F9E167030F5ull,
      0x4006F2BDB486A126ull, 0x40610B0B3B8B0829ull, 0x4035F867C4CCCCCDull, 0x403018DC85BF7580ull,
      0x40709D1156B17755ull, 0x400F8DC4D8391D94ull, 0x4054A36491C581C9ull, 0x4054C564E0000000ull}},
    {"D/d = 10", 1255, 50, 1, 10, 8,
     {"2.4", "7.4", "5.3", "19.1", "2.9", "136.3", "14.0", "40.2", "44.9", "3.9", "82.55", "138.00"},
     {0x40031F9E167030F5ull, 0x401DA435092DE57Cull, 0x4015092DE57B690Eull, 0x40331F9E167030F5ull,
      0x4006F2BDB486A126ull, 0x40610B0B3B8B0829ull, 0x402C05E7B299999Aull, 0x40441F13A72F52E0ull,
      0x40467859C0C3D320ull, 0x400F8DC4D8391D94ull, 0x4054A36491C581C9ull, 0x4061400000000000ull}},
    {"1 MHz sans groupes", 1, 50, 2, 8, 8,
     {"3000.0", "9300.0", "6600.0", "24000.0", "3600.0", "136.3", "14.0", "40.2", "56400.0", "4950.0", "82.55", "83.08"},
     {0x40A7700000000000ull, 0x40C22A0000000000ull, 0x40B9C80000000000ull, 0x40D7700000000000ull,
      0x40AC200000000000ull, 0x40610B0B3B8B0829ull, 0x402C05E7B299999Aull, 0x40441F13A72F52E0ull,
      0x40EB8A0000000000ull, 0x40B3560000000000ull, 0x4054A36491C581C9ull, 0x4054C564E0000000ull}},
    {"10 GHz, zéro en tête", 10000, 50, 2, 8, 8,
     {"0.3", "0.9", "0.7", "2.4", "0.4", "136.3", "14.0", "40.2", "5.6", "0.5", "82.55", "83.08"},
     {0x3FD3333333333333ull, 0x3FEDC28F5C28F5C2ull, 0x3FE51EB851EB851Eull, 0x4003333333333333ull,
      0x3FD70A3D70A3D70Aull, 0x40610B0B3B8B0829ull, 0x402C05E7B299999Aull, 0x40441F13A72F52E0ull,
      0x40168F5C28F5C28Full, 0x3FDFAE147AE147AFull, 0x4054A36491C581C9ull, 0x4054C564E0000000ull}},
    {"100 GHz", 100000, 0, 2, 8, 8,
     {"0.0", "0.1", "0.1", "0.2", "0.0", "136.3", "14.0", "40.2", "0.6", "0.0", "0.00", "83.08"},
     {0x3F9EB851EB851EB8ull, 0x3FB7CED916872B02ull, 0x3FB0E5604189374Cull, 0x3FCEB851EB851EB8ull,
      0x3FA26E978D4FDF3Cull, 0x40610B0B3B8B082Aull, 0x402C05E7B299999Aull, 0x40441F13A72F52E0ull,
      0x3FE20C49BA5E3540ull, 0x3FA95810624DD2F2ull, 0x0000000000000000ull, 0x4054C564E0000000ull}},
};
// clang-format on
