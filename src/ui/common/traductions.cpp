// SPDX-FileCopyrightText: 2026 N0CALL <n0call@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/common/traductions.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>
#include <utility>

namespace forme {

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
    static bool installees = false;
    if (std::exchange(installees, true))
        return;
    // French whatever the system's language: the boxes' buttons sit next to French texts.
    // Numbers keep following the user's locale, which a translation does not touch.
    auto *traducteur = new QTranslator(QCoreApplication::instance());
    if (traducteur->load(QStringLiteral("qtbase_fr"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(traducteur);
    else
        delete traducteur;
    QCoreApplication::installTranslator(new TypesDEntrees(QCoreApplication::instance()));
}

} // namespace forme
