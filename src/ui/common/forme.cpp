// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/common/forme.h"

#include <QApplication>
#include <QColor>
#include <QCoreApplication>
#include <QFontInfo>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLibraryInfo>
#include <QLocale>
#include <QMap>
#include <QPainter>
#include <QPalette>
#include <QPixmap>
#include <QScreen>
#include <QSvgRenderer>
#include <QTimer>
#include <QTranslator>
#include <QWindow>
#include <algorithm>
#include <cmath>
#include <utility>

namespace forme {

namespace {
const QString SansSerif = QStringLiteral("MS Sans Serif");
const QString Times = QStringLiteral("Times New Roman");

// Liberation Sans at ten pixels for 8.25 points keeps the longest caption of the main
// window a pixel inside its label; other sizes scale with it.
constexpr double PixelsSansSerifParPoint = 10.0 / 8.25;
// Liberation Serif has the metrics of Times New Roman: use its true size at 96 dpi.
constexpr double PixelsTimesParPoint = 96.0 / 72.0;
} // namespace

void installerPolices()
{
    QFont::insertSubstitutions(SansSerif, {QStringLiteral("Liberation Sans"), QStringLiteral("Arial")});
    QFont::insertSubstitutions(Times, {QStringLiteral("Liberation Serif"), QStringLiteral("Tinos")});
}

namespace {
// The file dialog names its kinds of entries from a context that Qt's French catalogue
// does not hold yet: "Folder" would show in the list of the dialog that saves a PDF.
class TypesDEntrees : public QTranslator
{
public:
    using QTranslator::QTranslator;

    QString translate(const char *contexte, const char *source, const char *, int) const override
    {
        if (qstrcmp(contexte, "QAbstractFileIconProvider") != 0)
            return {};
        static constexpr std::pair<const char *, const char *> Types[]
            = {{"Folder", "Dossier"}, {"Drive", "Lecteur"}, {"Shortcut", "Raccourci"}, {"Alias", "Alias"}};
        for (const auto &[anglais, francais] : Types)
            if (qstrcmp(source, anglais) == 0)
                return QString::fromUtf8(francais);
        return {};
    }
    bool isEmpty() const override { return false; }
};
} // namespace

void installerTraductions()
{
    // French whatever the system's language: the boxes' buttons sit next to French texts.
    // Numbers keep following the user's locale, which a translation does not touch.
    auto *traducteur = new QTranslator(QCoreApplication::instance());
    if (traducteur->load(QStringLiteral("qtbase_fr"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(traducteur);
    else
        delete traducteur;
    QCoreApplication::installTranslator(new TypesDEntrees(QCoreApplication::instance()));
}

QFont sansSerif(double points, bool gras)
{
    QFont f(SansSerif);
    f.setStyleHint(QFont::SansSerif);
    f.setPixelSize(int(std::lround(points * PixelsSansSerifParPoint)));
    f.setBold(gras);
    return f;
}

QFont times(double points, bool gras, bool souligne)
{
    QFont f(Times);
    f.setStyleHint(QFont::Serif);
    f.setPixelSize(int(std::lround(points * PixelsTimesParPoint)));
    f.setBold(gras);
    f.setUnderline(souligne);
    return f;
}

namespace {

// Whether fontconfig gives, for one of the layout's typefaces, a font of the metrics its
// sizes were set for. Fonts do not change while the program runs.
bool remplacanteAccordee(const QString &famille)
{
    const auto resolue = [](const QString &f) { return QFontInfo(QFont(f)).family(); };
    static const bool sans = QStringList{"Liberation Sans", "Arial"}.contains(resolue(SansSerif));
    static const bool serif = QStringList{"Liberation Serif", "Tinos", "Times New Roman"}.contains(resolue(Times));
    return famille == SansSerif ? sans : serif;
}

// Labels and frames whose caption must fit, with the width it has.
struct Legende
{
    QWidget *widget;
    QString texte;
    int largeur;
};

} // namespace

void ajusterPolices(QWidget *fenetre)
{
    for (const QString &famille : {SansSerif, Times}) {
        if (remplacanteAccordee(famille))
            continue;
        // The captions in this typeface, by pixel size: bold, underlined or not, the captions
        // of one size keep one size.
        QMap<int, QList<Legende>> tailles;
        for (QWidget *w : fenetre->findChildren<QWidget *>()) {
            if (w->font().family() != famille)
                continue;
            if (auto *l = qobject_cast<QLabel *>(w); l && !l->text().isEmpty())
                tailles[l->font().pixelSize()].append({l, l->text(), l->contentsRect().width()});
            else if (auto *g = qobject_cast<QGroupBox *>(w); g && !g->title().isEmpty())
                tailles[g->font().pixelSize()].append({g, g->title(), g->width()});
        }
        for (auto it = tailles.cbegin(); it != tailles.cend(); ++it) {
            const auto tiennent = [&](int taille) {
                return std::all_of(it->begin(), it->end(), [taille](const Legende &l) {
                    QFont f = l.widget->font();
                    f.setPixelSize(taille);
                    return QFontMetrics(f).horizontalAdvance(l.texte) <= l.largeur;
                });
            };
            int taille = it.key();
            while (taille > 1 && !tiennent(taille))
                --taille;
            if (taille == it.key())
                continue;
            const auto reduire = [taille](QWidget *w) {
                QFont f = w->font();
                f.setPixelSize(taille);
                w->setFont(f);
            };
            for (const Legende &l : *it)
                reduire(l.widget);
            // The window's own font, that of its buttons and boxes, goes with its captions.
            if (fenetre->font().family() == famille && fenetre->font().pixelSize() == it.key())
                reduire(fenetre);
        }
    }
}

QLabel *etiquette(QWidget *parent, const QString &nom, const QString &texte, int left, int top, int width, int height)
{
    auto *l = new QLabel(texte, parent);
    l->setObjectName(nom);
    l->setGeometry(rectTwips(left, top, width, height));
    l->setFont(sansSerif());
    l->setTextFormat(Qt::PlainText);
    l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return l;
}

QWidget *ligne(QWidget *parent, const QString &nom, const QColor &couleur, int x1, int y1, int x2, int y2)
{
    auto *l = new QWidget(parent);
    l->setObjectName(nom);
    l->setGeometry(QRect(QPoint(px(x1), px(y1)), QPoint(px(x2), px(y2))));
    QPalette p = l->palette();
    p.setColor(QPalette::Window, couleur);
    l->setPalette(p);
    l->setAutoFillBackground(true);
    return l;
}

void colorerTexte(QWidget *w, const QColor &couleur)
{
    QPalette p = w->palette();
    p.setColor(QPalette::WindowText, couleur);
    p.setColor(QPalette::Text, couleur);
    w->setPalette(p);
}

namespace {

// The frame that the window manager has put around a top-level window; none before it has,
// nor without a window manager.
QMargins cadre(const QWidget *fenetre)
{
    const QWindow *w = fenetre->windowHandle();
    return w ? w->frameMargins() : QMargins();
}

bool sansCadre(const QWidget *fenetre)
{
    return fenetre->windowFlags() & Qt::FramelessWindowHint;
}

// Before the window manager has framed a window, the frame of another window of the program
// is the best guess of its own.
QMargins cadreProbable(const QWidget *fenetre)
{
    if (sansCadre(fenetre))
        return {};
    if (const QMargins m = cadre(fenetre); !m.isNull())
        return m;
    for (const QWidget *autre : QApplication::topLevelWidgets())
        if (autre != fenetre && autre->isVisible() && !sansCadre(autre))
            if (const QMargins m = cadre(autre); !m.isNull())
                return m;
    return {};
}

// Centred along an axis where the frame fits, else from the area's start (its top or left),
// so that the title bar stays on the screen.
int debut(int zone, int place, int taille)
{
    return taille <= place ? zone + (place - taille) / 2 : zone;
}

void placer(QWidget *fenetre, const QMargins &marges)
{
    const QScreen *ecran = fenetre->screen();
    if (!ecran)
        return;
    const QRect zone = ecran->availableGeometry();
    const QSize taille = fenetre->size().grownBy(marges);
    const QPoint coin(debut(zone.x(), zone.width(), taille.width()), debut(zone.y(), zone.height(), taille.height()));
    // The position of the client area, which the window manager keeps as it is.
    fenetre->setGeometry(QRect(coin + QPoint(marges.left(), marges.top()), fenetre->size()));
}

// Places its window each time it is shown, then once more when the window manager has framed
// it, if the frame is not the one it was placed with. Nothing tells the program when that
// happens: the frame is looked for a few times a second for a moment.
class Placement : public QObject
{
public:
    explicit Placement(QWidget *fenetre) : QObject(fenetre), m_fenetre(fenetre)
    {
        fenetre->installEventFilter(this);
        m_attente.setInterval(50);
        connect(&m_attente, &QTimer::timeout, this, &Placement::chercherCadre);
    }

protected:
    bool eventFilter(QObject *, QEvent *e) override
    {
        // A spontaneous show is the window coming back from the task bar, where the user
        // may have moved it before.
        if (e->type() == QEvent::Show && !e->spontaneous()) {
            m_marges = cadreProbable(m_fenetre);
            placer(m_fenetre, m_marges);
            if (!sansCadre(m_fenetre) && cadre(m_fenetre).isNull()) {
                m_essais = 0;
                m_attente.start();
            }
        } else if (e->type() == QEvent::Hide) {
            m_attente.stop();
        }
        return false;
    }

private:
    void chercherCadre()
    {
        const QMargins m = cadre(m_fenetre);
        if (m.isNull() && ++m_essais < 40)
            return;
        m_attente.stop();
        if (!m.isNull() && m != m_marges)
            placer(m_fenetre, m);
    }

    QWidget *m_fenetre;
    QMargins m_marges;
    QTimer m_attente;
    int m_essais = 0;
};

} // namespace

void centrer(QWidget *fenetre)
{
    // Not where QDialog would put it first.
    fenetre->setAttribute(Qt::WA_Moved);
    new Placement(fenetre);
}

QMessageBox::StandardButton message(QWidget *parent, const QString &titre, const QString &texte,
                                    QMessageBox::StandardButtons boutons, QMessageBox::StandardButton parDefaut)
{
    QMessageBox box(QMessageBox::NoIcon, titre, texte, boutons, parent);
    box.setDefaultButton(parDefaut);
    box.setTextFormat(Qt::PlainText);
    return QMessageBox::StandardButton(box.exec());
}

bool confirmerImpression(QWidget *parent)
{
    return message(parent, QStringLiteral("Impression"), QStringLiteral("Veuillez préparer l'imprimante."),
                   QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::Ok)
           == QMessageBox::Ok;
}

QString image(const QString &nom)
{
    return QStringLiteral(":/") + nom;
}

QIcon iconeDuProgramme()
{
    // Pixmaps, not the SVG engine: that one keeps a single drawing and scales it, and the
    // 32-pixel drawing halved puts its one-pixel lines on half pixels.
    QIcon icone;
    const auto ajouter = [&icone](const QString &dessin, int taille) {
        QImage pixels(taille, taille, QImage::Format_ARGB32_Premultiplied);
        pixels.fill(Qt::transparent);
        QPainter peintre(&pixels);
        QSvgRenderer(image(dessin)).render(&peintre);
        peintre.end();
        icone.addPixmap(QPixmap::fromImage(std::move(pixels)));
    };
    ajouter(QStringLiteral("icon16.svg"), 16);
    for (int taille : {32, 64, 128})
        ajouter(QStringLiteral("icon.svg"), taille);
    return icone;
}

} // namespace forme
