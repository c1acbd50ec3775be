// SPDX-FileCopyrightText: 2026 N0CALL <n0call@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/windows/photo_accueil.h"

#include <QResource>

QImage photoAccueilPreparee(qreal densite)
{
    if (densite != 1 && densite != 2)
        return {};
    const QResource pixels(QLatin1Char(':') + nomPhotoAccueilPreparee(int(densite)));
    const QSize taille = QSize(150, 91) * densite;
    // QImage reads 32-bit pixels in place: stored as they are, whole and aligned.
    if (pixels.compressionAlgorithm() != QResource::NoCompression
        || pixels.size() != qint64(taille.width()) * taille.height() * 4
        || reinterpret_cast<quintptr>(pixels.data()) % alignof(quint32) != 0)
        return {};
    QImage image(pixels.data(), taille.width(), taille.height(), QImage::Format_RGB32);
    image.setDevicePixelRatio(densite);
    return image;
}
