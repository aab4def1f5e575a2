/*
 * Loads Qt's own catalogue for a fixed locale and installs it; the application, as parent, owns
 * the translator.
 */
#include "app/Traducoes.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

bool carregarTraducoes(QCoreApplication& app)
{
    auto* traducao = new QTranslator(&app);
    if (!traducao->load(QLocale(QLocale::Portuguese, QLocale::Brazil), QStringLiteral("qtbase"), QStringLiteral("_"),
                        QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        // Nothing was installed, so the translator need not wait for its parent.
        delete traducao;
        return false;
    }
    return QCoreApplication::installTranslator(traducao);
}
