// SPDX-FileCopyrightText: 2026 N0CALL <n0call@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/windows/illustration.h"

#include "resources/images.h"
#include "ui/common/acces.h"
#include "ui/common/commandes.h"
#include "ui/common/couleurs.h"
#include "ui/common/geometrie.h"
#include "ui/common/polices.h"
#include "ui/windows/imprimerfenetre.h"

#include <QFrame>
#include <QIcon>
#include <QImageReader>
#include <QLabel>
#include <QPaintEngine>
#include <QPainter>
#include <QPushButton>

using forme::px;
using forme::rectTwips;

namespace {

// The silver-grey ground of the printer picture on the print button (imprimante.svg).
const QColor GrisArgent(192, 192, 192);

struct Parametres
{
    const char *nom, *titre;
    int largeur, hauteur; // client area, twips
    const char *image;
    int boutonLeft, boutonTop; // twips, from the window or from inside Picture1
    bool boutonDansImage;
    const char *infobulle;
    bool credit;
    const char *ceQuiSImprime; // what a screen reader says the print button prints
    const char *ceQuIlMontre; // what a screen reader says of the picture
};

const Parametres &parametres(Illustration::Sorte sorte)
{
    static const Parametres table[] = {
        {"SchémaGénéral", "Schéma Général de l'antenne", 6615, 3735, "schema_general.svg", 6000, 120, false,
         "Imprimer le schéma !", false, "Imprime le schéma général de l'antenne",
         "Schéma de l'antenne vue de côté : le réflecteur vertical en grillage, tôle perforée ou époxy ; le boom "
         "isolant horizontal qui le traverse ; au-dessus du boom, l'adaptation d'impédance, un tube qui traverse le "
         "réflecteur, avec à sa gauche la fiche BNC 50 ohms ; au bout du tube, l'hélice, trois spires et demie "
         "autour du boom."},
        {"SchémaAdaptation", "Schéma de l'Adaptation d'impédance", 9375, 5775, "schema_adaptation.svg", 8760, 120, true,
         "Imprimer le schéma !", false, "Imprime le schéma de l'adaptation d'impédance",
         "Coupe du transformateur quart d'onde au pied de l'antenne : à gauche la fiche BNC sur sa platine ; le "
         "tube extérieur, de diamètre intérieur D et de longueur L depuis la platine jusqu'à son bout ouvert ; dans "
         "son axe le conducteur intérieur, de diamètre extérieur d, qui se prolonge au-delà du tube par la première "
         "spire ; le réflecteur qui traverse le tube à mi-longueur ; des soudures entre le tube et la platine et "
         "entre le tube et le réflecteur. Le conducteur intérieur du transformateur peut être le fil de l'hélice "
         "ou, s'il n'est pas assez gros suivant vos calculs, il peut être prolongé par un rond ou tube de diamètre "
         "extérieur supérieur."},
        // The gain's curve ends in the top right corner: its button stands lower, on the blank
        // right edge above the axis title.
        {"InfoGain", "Gain théorique d'une antenne hélice en fonction du nombre de spires", 9375, 7095, "info_gain.svg",
         8760, 4950, true, nullptr, true, "Imprime la courbe du gain théorique en fonction du nombre de spires",
         "Courbe du gain G, en dBd, en fonction du nombre de spires, de 5 à 12,3 spires. Le gain monte en "
         "s'aplatissant, de 10 dBd à 5 spires à 12,1 dBd à 8 spires, 13,2 à 10 spires et 14,2 dBd à 12,3 "
         "spires. La courbe est en trait plein jusqu'à 11,2 spires environ, puis en pointillés jusqu'à 12,3 "
         "spires."},
        {"InfoAngle", "Angle d'ouverture à -3 dB d'une antenne hélice en fonction du nombre de spires", 9375, 7215,
         "info_angle.svg", 8760, 120, true, nullptr, true,
         "Imprime la courbe de l'angle d'ouverture à -3 dB en fonction du nombre de spires",
         "Courbe de l'angle d'ouverture à -3 dB, en degrés, en fonction du nombre de spires, de 5,65 à 12,3 "
         "spires. L'angle descend en s'aplatissant, de 45,9 degrés à 5,65 spires à 39,4 degrés à 8 spires, 35,1 "
         "à 10 spires et 31,6 degrés à 12,3 spires. La courbe est en trait plein jusqu'à 11,1 spires environ, "
         "puis en pointillés jusqu'à 12,3 spires."},
    };
    return table[int(sorte)];
}

// A picture box: sunken border, the picture drawn from its SVG at its own size at the inner
// top left corner, for the screen's pixel ratio, so that it stays sharp on any screen; on a
// page, at three times its size (288 dpi). It takes the focus and can hold other controls.
class Image : public QFrame
{
public:
    Image(const QString &fichier, QWidget *parent) : QFrame(parent), m_fichier(fichier)
    {
        setFrameStyle(QFrame::WinPanel | QFrame::Sunken);
        setFocusPolicy(Qt::StrongFocus);
        setAutoFillBackground(true);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        QImage page;
        if (p.paintEngine()->type() == QPaintEngine::Picture)
            page = ressources::dessin(m_fichier, m_taille, 3);
        else if (m_ecran.isNull() || m_ecran.devicePixelRatio() != p.device()->devicePixelRatioF())
            m_ecran = ressources::dessin(m_fichier, m_taille, p.device()->devicePixelRatioF());
        p.save();
        p.setClipRect(contentsRect());
        p.drawImage(contentsRect().topLeft(), page.isNull() ? m_ecran : page);
        p.restore();
        drawFrame(&p);
    }

private:
    QString m_fichier;
    QSize m_taille = QImageReader(ressources::image(m_fichier)).size();
    QImage m_ecran;
};

} // namespace

QString Illustration::fichierImage(Sorte sorte)
{
    return QString::fromUtf8(parametres(sorte).image);
}

Illustration::Illustration(Sorte sorte, QWidget *parent)
    : FenetreFixe(QString::fromUtf8(parametres(sorte).nom), QString::fromUtf8(parametres(sorte).titre),
                  parametres(sorte).largeur, parametres(sorte).hauteur, parent)
{
    const Parametres &p = parametres(sorte);

    auto *image = new Image(fichierImage(sorte), this);
    image->setObjectName(QStringLiteral("Picture1"));
    image->setGeometry(rect());
    image->setAccessibleName(acces::prononcable(QString::fromUtf8(p.ceQuIlMontre)));

    // Inside the picture box, positions count from its inner corner.
    QWidget *support = p.boutonDansImage ? static_cast<QWidget *>(image) : this;
    const QPoint origine = p.boutonDansImage ? image->contentsRect().topLeft() : QPoint();

    m_command1 = new QPushButton(support);
    m_command1->setObjectName(QStringLiteral("Command1"));
    m_command1->setGeometry(rectTwips(p.boutonLeft, p.boutonTop, 495, 495).translated(origine));
    m_command1->setIcon(QIcon(ressources::image(QStringLiteral("imprimante.svg"))));
    m_command1->setIconSize(QSize(24, 23));
    // The face of the button matches the ground of its picture.
    QPalette palette = m_command1->palette();
    palette.setColor(QPalette::Button, GrisArgent);
    m_command1->setPalette(palette);
    // No default button: Enter prints only with the focus on the button (FenetreFixe).
    m_command1->setAutoDefault(false);
    if (p.infobulle)
        m_command1->setToolTip(QString::fromUtf8(p.infobulle));
    // A button with a picture and no caption: a screen reader needs its name said.
    m_command1->setAccessibleName(QStringLiteral("Imprimer"));
    m_command1->setAccessibleDescription(QString::fromUtf8(p.ceQuiSImprime));
    m_command1->raise();
    // A second "Press" while the print question is open asks nothing more.
    (new Commandes(this))->relier(m_command1, [this] { Command1_Click(); });

    setTabOrder(image, m_command1);
    if (p.credit) {
        QLabel *credit = forme::etiquette(image, QStringLiteral("Label1"), QStringLiteral("Courbes d'après N0CALL"),
                                          6000, 120, 2655, forme::HauteurEtiquette);
        credit->move(credit->pos() + origine);
        // On the chart's light paper: the button text of the light palette, whatever the
        // desktop's.
        credit->setPalette(forme::paletteClaire());
        credit->setForegroundRole(QPalette::ButtonText);
        setTabOrder(m_command1, credit);
    }
    forme::ajusterPolices(this);
}

void Illustration::Command1_Click()
{
    ImprimerFenetre(this);
}
