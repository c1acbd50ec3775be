// SPDX-FileCopyrightText: 2026 N0CALL <n0call@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// The entry into the program's own library, which holds the main window and every window it
// opens: main.cpp loads it and calls this when the welcome window hands over.
#include "ui/main/torvel.h"

extern "C" Q_DECL_EXPORT QWidget *helixcalc_ouvrir_torvel()
{
    return ouvrirTorvel().release();
}
