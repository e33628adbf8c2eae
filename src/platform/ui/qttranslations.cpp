/*
 * Loads the Spanish catalog of each listed Qt module and installs those that are found.
 */
#include "platform/ui/qttranslations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

void installQtTranslations()
{
    // qt_help: the search box and results of the help window.
    for (const char *catalog : {"qtbase", "qt_help"}) {
        // The application object owns the translator and must exist by now; a catalog that fails
        // to load is skipped without an error.
        auto *translator = new QTranslator(QCoreApplication::instance());
        if (translator->load(QLocale(QLocale::Spanish, QLocale::Spain),
                             QString::fromLatin1(catalog), QStringLiteral("_"),
                             QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
            QCoreApplication::installTranslator(translator);
        else
            delete translator;
    }
}
