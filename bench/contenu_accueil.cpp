// SPDX-FileCopyrightText: 2026 N0CALL <n0call@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// The floor for the program's start-up: the welcome window's content (its frame, five lines
// of text in the same fonts and colours on the same light ground, the same photograph's pixels
// prepared at build time and read the same way) as a plain Qt program would show it, with
// stock Qt calls. Its first frame is the program's, pixel for pixel: bench/bilan.py checks it
// at every run before it compares them.
#include "ui/windows/photo_accueil.h"

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QPixmap>
#include <QScreen>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QWidget fenetre(nullptr, Qt::Tool | Qt::FramelessWindowHint);
    fenetre.setWindowTitle(QStringLiteral("Calculs de cotes pour antennes Hélice"));
    fenetre.setFixedSize(406, 173);
    // Qt's light window colour, whatever the desktop's: the texts' colours are set for it.
    const QColor fond(0xef, 0xef, 0xef);
    fenetre.setPalette(QPalette(fond));

    const struct
    {
        const char *texte;
        int y, largeur, hauteur, taille;
        bool gras, souligne;
        QColor couleur;
    } lignes[] = {
        {"Calculs de cotes", 8, 409, 33, 27, true, false, QColor(0, 122, 0)},
        {"pour antennes Hélice", 40, 409, 33, 27, true, false, QColor(0, 122, 0)},
        {"version 1.4 pour Windows 95 / 98", 88, 249, 17, 15, false, false, QColor()},
        {"Appuyez sur une touche pour continuer.", 120, 249, 17, 15, false, true, QColor(212, 0, 0)},
        {"Programme écrit par N0CALL", 152, 249, 17, 15, false, false, QColor(0, 0, 255)},
    };
    for (const auto &l : lignes) {
        auto *etiquette = new QLabel(QString::fromUtf8(l.texte), &fenetre);
        etiquette->setGeometry(0, l.y, l.largeur, l.hauteur);
        QFont police(QStringLiteral("Liberation Serif"));
        police.setPixelSize(l.taille);
        police.setBold(l.gras);
        police.setUnderline(l.souligne);
        etiquette->setFont(police);
        etiquette->setTextFormat(Qt::PlainText);
        etiquette->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
        etiquette->setAutoFillBackground(true);
        if (l.couleur.isValid()) {
            QPalette p = etiquette->palette();
            p.setColor(QPalette::WindowText, l.couleur);
            etiquette->setPalette(p);
        }
    }

    auto *photo = new QLabel(&fenetre);
    photo->setGeometry(248, 72, 153, 97);
    photo->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    photo->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    photo->setPixmap(QPixmap::fromImage(photoAccueilPreparee(fenetre.devicePixelRatioF())));

    auto *bord = new QFrame(&fenetre);
    bord->setFrameStyle(QFrame::Panel | QFrame::Raised);
    bord->setLineWidth(2);
    bord->setGeometry(fenetre.rect());
    bord->setAttribute(Qt::WA_TransparentForMouseEvents);

    fenetre.move(fenetre.screen()->availableGeometry().center() - fenetre.rect().center());
    fenetre.show();
    fenetre.activateWindow();
    return app.exec();
}
