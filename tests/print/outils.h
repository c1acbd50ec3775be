// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the printing tests share: answering the program's real modal boxes, reading a printed
// PDF back with poppler's tools, and looking at the main window and its sheet.

#include "fenetre.h"
#include "forme.h"
#include "imprimante.h"

#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace outils {

using namespace fenetre;

inline const QString Question = QStringLiteral("Veuillez préparer l'imprimante.");
inline const QString NomDuDocument = QStringLiteral("Calculs de cotes pour antennes Hélice");

// The caption of each row of the sheet, in the order of the rows: five inputs, then the results.
inline const QStringList Légendes = {"Fréquence de résonnance",
                                     "Nombre de spires",
                                     "Impédance du câble coaxial",
                                     "Diamètre du fil de l'hélice",
                                     "Diamètre intérieur du tube",
                                     "Diamètre du fil recommandé",
                                     "Diamètre d'une spire",
                                     "Ecartement entre les spires",
                                     "Diamètre minimum du réflecteur",
                                     "Espace entre la première spire",
                                     "Impédance de l'antenne",
                                     "Gain de l'antenne",
                                     "Angle du lobe",
                                     "Longueur totale de l'antenne",
                                     "Longueur de l'adaptation",
                                     "Impédance du quart d'onde",
                                     "Impédance de la ligne"};

// Everything that a print may not change: every label text of both windows, the inputs and
// whether they are enabled, which controls are visible.
inline QStringList état(const Torvel &t)
{
    QStringList l;
    for (const QWidget *w : {static_cast<const QWidget *>(&t), static_cast<const QWidget *>(t.imprimante())}) {
        if (!w) {
            l << QStringLiteral("(pas de feuille)");
            continue;
        }
        for (const QLabel *e : w->findChildren<QLabel *>())
            l << e->objectName() + QLatin1Char('=') + e->text();
    }
    for (int i = 0; i < 4; ++i)
        l << QStringLiteral("Saisie(%1)=%2 %3").arg(i).arg(saisie(t, i)->text()).arg(saisie(t, i)->isEnabled());
    l << QStringLiteral("Spire=%1 %2").arg(spire(t)->currentText()).arg(spire(t)->isEnabled());
    for (const QWidget *w : t.findChildren<QWidget *>())
        if (!w->isVisible())
            l << QStringLiteral("caché:") + w->objectName();
    l << QStringLiteral("Torvel visible=%1").arg(t.isVisible());
    return l;
}

inline bool entréesLibres(const Torvel &t)
{
    bool oui = spire(t)->isEnabled();
    for (int i = 0; i < 4; ++i)
        oui = oui && saisie(t, i)->isEnabled();
    return oui;
}

inline QString lancer(const QString &programme, const QStringList &arguments, int *code = nullptr)
{
    QProcess p;
    p.setStandardErrorFile(QProcess::nullDevice());
    p.start(programme, arguments);
    if (!p.waitForFinished(60000))
        qWarning("%s did not finish", qPrintable(programme));
    if (code)
        *code = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    return QString::fromUtf8(p.readAllStandardOutput());
}

inline QString infoPdf(const QString &chemin, const QString &champ)
{
    const QString sortie = lancer(QStringLiteral("pdfinfo"), {chemin});
    const QRegularExpression re(QStringLiteral("^%1:\\s*(.*)$").arg(QRegularExpression::escape(champ)),
                                QRegularExpression::MultilineOption);
    return re.match(sortie).captured(1).trimmed();
}

inline int pages(const QString &chemin)
{
    bool ok = false;
    const int n = infoPdf(chemin, QStringLiteral("Pages")).toInt(&ok);
    return ok ? n : -1;
}

// The text of the PDF, laid out as on the page: one line of text per row of the sheet.
inline QString textePdf(const QString &chemin)
{
    return lancer(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), chemin, QStringLiteral("-")});
}

// The first page as pixels, without anti-aliasing so that black stays black and white white.
inline QImage imagePdf(const QString &chemin, int dpi)
{
    QTemporaryDir dossier;
    const QString base = dossier.filePath(QStringLiteral("page"));
    lancer(QStringLiteral("pdftoppm"),
           {QStringLiteral("-r"), QString::number(dpi), QStringLiteral("-aa"), QStringLiteral("no"),
            QStringLiteral("-aaVector"), QStringLiteral("no"), QStringLiteral("-png"), QStringLiteral("-singlefile"),
            QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"), QStringLiteral("1"), chemin, base});
    return QImage(base + QStringLiteral(".png")).convertToFormat(QImage::Format_RGB32);
}

// The line of the page text that holds `légende`, or an empty string.
inline QString ligneDe(const QString &texte, const QString &légende)
{
    for (const QString &l : texte.split(QLatin1Char('\n')))
        if (l.contains(légende))
            return l;
    return {};
}

// Whether `valeur` stands as a word of its own in the line.
inline bool contientMot(const QString &ligne, const QString &valeur)
{
    const QRegularExpression re(QStringLiteral("(^|\\s)%1(\\s|$)").arg(QRegularExpression::escape(valeur)));
    return re.match(ligne).hasMatch();
}

// Each row of the printed sheet carries its value on the same line as its caption.
// Returns the first mismatch, or an empty string.
inline QString vérifierLignes(const QString &texte, const QStringList &entrées, const QStringList &résultats)
{
    const QStringList valeurs = entrées + résultats;
    for (int i = 0; i < Légendes.size(); ++i) {
        const QString ligne = ligneDe(texte, Légendes[i]);
        if (!contientMot(ligne, valeurs[i]))
            return QStringLiteral("« %1 » attendu sur la ligne « %2 »").arg(valeurs[i], ligne.simplified());
    }
    return {};
}

inline bool noir(QRgb c) { return qRed(c) < 0x20 && qGreen(c) < 0x20 && qBlue(c) < 0x20; }
inline bool blanc(QRgb c) { return qRed(c) > 0xF0 && qGreen(c) > 0xF0 && qBlue(c) > 0xF0; }

// The smallest rectangle that holds every pixel for which `garder` is true.
inline QRect cadre(const QImage &image, const std::function<bool(QRgb)> &garder)
{
    QRect r;
    for (int y = 0; y < image.height(); ++y) {
        const auto *ligne = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x)
            if (garder(ligne[x]))
                r |= QRect(x, y, 1, 1);
    }
    return r;
}

// The longest run of black pixels on one row: the rule under the inputs of the sheet.
// Returns its row, first column and length.
struct Règle
{
    int y = -1, x = -1, longueur = 0;
};
inline Règle règle(const QImage &image)
{
    Règle meilleure;
    for (int y = 0; y < image.height(); ++y) {
        const auto *ligne = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        for (int x = 0, début = 0; x <= image.width(); ++x) {
            if (x < image.width() && noir(ligne[x]))
                continue;
            if (x - début > meilleure.longueur)
                meilleure = {y, début, x - début};
            début = x + 1;
        }
    }
    return meilleure;
}

// A small window with a print button, as the picture windows have: a white client area of
// 300 × 200 pixels with a black rectangle, and the button "Command1" in its top right corner.
class FenêtreDeTest : public QDialog
{
public:
    static constexpr QRect Contenu{40, 60, 120, 80};
    static constexpr QRect Bouton{250, 8, 40, 30};

    FenêtreDeTest()
    {
        setWindowTitle(QStringLiteral("Fenêtre d'essai"));
        setFixedSize(300, 200);
        QPalette p = palette();
        p.setColor(QPalette::Window, Qt::white);
        setPalette(p);
        setAutoFillBackground(true);
        auto *dessin = new QWidget(this);
        dessin->setObjectName(QStringLiteral("Picture1"));
        dessin->setGeometry(Contenu);
        QPalette n = dessin->palette();
        n.setColor(QPalette::Window, Qt::black);
        dessin->setPalette(n);
        dessin->setAutoFillBackground(true);
        auto *b = new QPushButton(QStringLiteral("P"), this);
        b->setObjectName(QStringLiteral("Command1"));
        b->setGeometry(Bouton);
    }
    QPushButton *command1() const { return findChild<QPushButton *>(QStringLiteral("Command1")); }
};

} // namespace outils
