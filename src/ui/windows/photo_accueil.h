// SPDX-FileCopyrightText: 2026 N0CALL <n0call@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The welcome photograph: 150 × 91 points on white. The build draws it from its SVG for 1x
// and 2x screens (pixels_accueil.cpp) and keeps the pixels as they are in memory, so that the
// program's first window neither parses the SVG nor decodes an image file.
#include <QImage>
#include <QString>

// The pixels prepared at build time for a device pixel ratio, in the program's resources:
// ":/accueil.rgb32" and ":/accueil@2x.rgb32", rows of Format_RGB32 pixels with no padding.
inline QString nomPhotoAccueilPreparee(int densite)
{
    return densite == 1 ? QStringLiteral("accueil.rgb32") : QStringLiteral("accueil@%1x.rgb32").arg(densite);
}

// Those pixels, read in place; a null image for a ratio other than 1 and 2, or if the
// resource is not as the build writes it.
QImage photoAccueilPreparee(qreal densite);
