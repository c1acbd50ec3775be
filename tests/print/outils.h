#pragma once
// What the printing tests share: answering the program's real modal boxes, reading a printed
// PDF back with poppler's tools, and looking at the main window and its sheet.

#include "forme.h"
#include "imprimante.h"
#include "torvel.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QFileDialog>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <functional>

struct Message
{
    QString titre, texte;
    QMessageBox::StandardButtons boutons;
    QMessageBox::StandardButton parDéfaut = QMessageBox::NoButton;
    bool icône = false;
};

// Answers each modal box as it opens, from a repeating timer: a QMessageBox with the next
// answer of the list (then the last one again), a QFileDialog with `fichier` (or Cancel when
// it is empty). Keeps what every box said.
class Répondeur : public QObject
{
public:
    // How a message box is answered: a button, or Escape, or its close box.
    enum Geste { Bouton, Échap, Fermer };
    struct Réponse
    {
        QMessageBox::StandardButton bouton = QMessageBox::Ok;
        Geste geste = Bouton;
    };

    Répondeur() : Répondeur({Réponse{}}) {}
    explicit Répondeur(std::initializer_list<Réponse> réponses) : m_réponses(réponses)
    {
        connect(&m_minuterie, &QTimer::timeout, this, &Répondeur::regarder);
        m_minuterie.start(5);
    }
    QList<Message> messages;
    QString fichier;                      // the answer to a save dialog
    QStringList fichiersProposés;         // what each save dialog offered
    int dialoguesFichier = 0;
    // Called as each message box opens, before it is answered.
    std::function<void(QMessageBox *)> àLOuverture;

    QStringList titres() const
    {
        QStringList l;
        for (const Message &m : messages)
            l << m.titre;
        return l;
    }

private:
    void regarder()
    {
        QWidget *modal = QApplication::activeModalWidget();
        if (!modal || modal->property("répondu").toBool())
            return;
        if (auto *d = qobject_cast<QFileDialog *>(modal)) {
            d->setProperty("répondu", true);
            ++dialoguesFichier;
            fichiersProposés << d->selectedFiles().value(0);
            if (fichier.isEmpty()) {
                d->reject();
            } else {
                d->selectFile(fichier);
                static_cast<QDialog *>(d)->accept();
            }
            return;
        }
        auto *box = qobject_cast<QMessageBox *>(modal);
        if (!box)
            return;
        box->setProperty("répondu", true);
        const QMessageBox::StandardButton parDéfaut =
            box->defaultButton() ? box->standardButton(box->defaultButton()) : QMessageBox::NoButton;
        messages.append({box->windowTitle(), box->text(), box->standardButtons(), parDéfaut,
                         box->icon() != QMessageBox::NoIcon});
        if (àLOuverture)
            àLOuverture(box);
        const Réponse r = m_réponses.value(messages.size() - 1, m_réponses.last());
        switch (r.geste) {
        case Bouton:
            if (QAbstractButton *b = box->button(r.bouton))
                b->click();
            else
                box->reject();
            break;
        case Échap:
            QTest::keyClick(box, Qt::Key_Escape);
            break;
        case Fermer:
            box->close();
            break;
        }
    }

    QList<Réponse> m_réponses;
    QTimer m_minuterie;
};

namespace outils {

inline const QString Question = QStringLiteral("Veuillez préparer l'imprimante.");
inline const QString NomDuDocument = QStringLiteral("Calculs de cotes pour antennes Hélice");

inline const QStringList NomsDesRésultats = {"FilPréconisé", "DiamSpire", "EcartSpires", "DiamRéflec",
                                             "Espace",       "ImpédAnt",  "Gain",        "Angle",
                                             "LongTotalAnt", "LongAdapt", "ImpédAdapt",  "ImpédLignCoax"};
// The results of the start-up values (1255 MHz, 50 ohms, 2 mm, 8 mm, 8 turns), as displayed.
inline const QStringList DépartAffiché = {"2,4",  "7,4",  "5,3",  "19,1", "2,9",   "136,3",
                                          "14,0", "40,2", "44,9", "3,9",  "82,55", "83,08"};
inline const QStringList Exemple1Affiché = {"6,8",  "21,2", "15,1",  "54,7", "8,2",    "136,3",
                                            "15,0", "36,0", "158,7", "11,3", "101,11", "100,33"};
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

inline QLineEdit *saisie(const Torvel &t, int i)
{
    return t.findChild<QLineEdit *>(QStringLiteral("Saisie(%1)").arg(i));
}
inline QComboBox *spire(const Torvel &t) { return t.findChild<QComboBox *>(QStringLiteral("Spire")); }
inline QPushButton *bouton(const QWidget &w, const QString &nom) { return w.findChild<QPushButton *>(nom); }
inline QString texte(const QWidget &w, const QString &nom)
{
    const auto *l = w.findChild<QLabel *>(nom);
    return l ? l->text() : QStringLiteral("(absent)");
}

inline QStringList résultats(const QWidget &w)
{
    QStringList l;
    for (const QString &n : NomsDesRésultats)
        l << texte(w, n);
    return l;
}

// F, N, Z0, d, D, as typed.
inline void remplir(Torvel &t, const QStringList &textes)
{
    saisie(t, 0)->setText(textes[0]);
    spire(t)->setCurrentText(textes[1]);
    saisie(t, 1)->setText(textes[2]);
    saisie(t, 2)->setText(textes[3]);
    saisie(t, 3)->setText(textes[4]);
}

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
