// SPDX-FileCopyrightText: 2026 N0CALL <n0call@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/windows/accueil.h"

#include "resources/images.h"
#include "ui/common/acces.h"
#include "ui/common/couleurs.h"
#include "ui/common/geometrie.h"
#include "ui/common/placement.h"
#include "ui/common/polices.h"
#include "ui/windows/photo_accueil.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <qdrawutil.h>

using forme::px;

namespace {

// Swallows the repeats of a key held down, wherever they go, until the key is released or
// pressed anew: a release can be lost while the windows change hands.
class RepetitionsIgnorees : public QObject
{
public:
    RepetitionsIgnorees(int touche, QObject *parent) : QObject(parent), m_touche(touche)
    {
        qApp->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *, QEvent *e) override
    {
        if (e->type() != QEvent::KeyPress && e->type() != QEvent::KeyRelease)
            return false;
        const auto *k = static_cast<QKeyEvent *>(e);
        if (k->key() != m_touche)
            return false;
        if (k->isAutoRepeat())
            return true;
        qApp->removeEventFilter(this);
        deleteLater();
        return false;
    }

private:
    int m_touche;
};

// The raised border of the window, over everything in it. It draws the border alone: a frame
// would paint the ground that a style sheet gives frames and widgets over the whole window.
class Bord : public QWidget
{
public:
    explicit Bord(QWidget *fenetre) : QWidget(fenetre)
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_NoSystemBackground);
        setGeometry(fenetre->rect());
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        qDrawShadePanel(&p, rect(), palette(), false, 2);
    }
};

} // namespace

Accueil::Accueil(QWidget *parent)
    // No title bar and no place in the task bar; the raised panel drawn over it is its border.
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("Accueil"));
    // A dialog, so that a screen reader says its lines, the prompt to press a key among them,
    // with its title.
    acces::exposer(staticMetaObject, QAccessible::Dialog);
    setWindowTitle(QStringLiteral("Calculs de cotes pour antennes Hélice"));
    setFixedSize(px(6090), px(2595));
    forme::centrer(this);
    setFocusPolicy(Qt::StrongFocus);
    // Its texts are green, red, blue and black: on the light ground whatever the desktop's.
    setPalette(forme::paletteClaire());

    struct Texte
    {
        const char *nom, *texte;
        int top, width, height;
        QFont police;
        QColor couleur;
    };
    const Texte textes[] = {
        {"Label6", "Calculs de cotes", 120, 6135, 495, forme::times(20.25, true), forme::Vert},
        {"Label7", "pour antennes Hélice", 600, 6135, 495, forme::times(20.25, true), forme::Vert},
        {"Label2", "version 1.4 pour Windows 95 / 98", 1320, 3735, forme::HauteurEtiquette, forme::times(11.25),
         palette().color(QPalette::WindowText)},
        {"Label3", "Appuyez sur une touche pour continuer.", 1800, 3735, forme::HauteurEtiquette,
         forme::times(11.25, false, true), forme::Rouge},
        {"Label4", "Programme écrit par N0CALL", 2280, 3735, forme::HauteurEtiquette, forme::times(11.25), forme::Bleu},
    };
    for (const Texte &t : textes) {
        QLabel *l
            = forme::etiquette(this, QString::fromUtf8(t.nom), QString::fromUtf8(t.texte), 0, t.top, t.width, t.height);
        l->setFont(t.police);
        l->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
        forme::colorerSurFondClair(l, t.couleur);
    }

    auto *photo = new QLabel(this);
    photo->setObjectName(QStringLiteral("Picture1"));
    photo->setGeometry(forme::rectTwips(3720, 1080, 2295, 1455));
    photo->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    photo->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    photo->setAccessibleName(QStringLiteral("Photo d'une antenne hélice devant son réflecteur perforé"));
    // The first window of the program should not wait: on 1x and 2x screens, pixels drawn
    // from the SVG at build time; on others, the SVG drawn once here.
    const qreal densite = devicePixelRatioF();
    QImage pixels = photoAccueilPreparee(densite);
    if (pixels.isNull())
        pixels = ressources::dessin(QStringLiteral("accueil.svg"), QSize(150, 91), densite, Qt::white);
    photo->setPixmap(QPixmap::fromImage(pixels));
    // Last, so that it lies over the labels, which run to the window's edges.
    new Bord(this);
    forme::ajusterPolices(this);
}

void Accueil::keyPressEvent(QKeyEvent *e)
{
    // Any key that produces a character, Enter, Escape and Backspace included; arrows,
    // function keys and modifiers alone produce none.
    // Qt gives Delete the text "\x7f"; it is no character key.
    const QString t = e->key() == Qt::Key_Delete ? QString() : e->text();
    if (t.isEmpty() || (e->modifiers() & Qt::AltModifier)) {
        QWidget::keyPressEvent(e);
        return;
    }
    // Held down, the key would go on repeating into the frequency box of the main window.
    new RepetitionsIgnorees(e->key(), this);
    Form_KeyPress(t.at(0).unicode());
}

void Accueil::closeEvent(QCloseEvent *e)
{
    // The window manager can close a window without a title bar too (Alt+F4): that would
    // hide the only window and leave the program running unseen.
    e->ignore();
}

void Accueil::Form_KeyPress(int)
{
    hide();
    emit continuer();
}
