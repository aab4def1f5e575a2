#include <gtest/gtest.h>

#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtGlobal>

#include "util/FormatSettings.h"
#include "util/LocaleNumerico.h"

#define LEITOR_CABECALHO_DE(classe) <classe>
#include LEITOR_CABECALHO_DE(LEITOR_TESTE_APLICACAO)

// The one Qt application object of a test program, of the kind its layer needs (the build names
// it): fonts and painting need a GUI application, the window a widgets one.
using AplicacaoDeTeste = LEITOR_TESTE_APLICACAO;

// Tests run with Brazilian regional settings, whatever the machine's locale, with a headless Qt
// platform so painting and widgets work without a display, and with settings and other standard
// places kept apart from the user's.
int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QStandardPaths::setTestModeEnabled(true);
    // Each test process its own settings file: ctest runs tests of one program side by side, and
    // a window closing in one must not write the geometry another is reading back.
    QTemporaryDir configuracoes;
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, configuracoes.path());
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, configuracoes.path());
    testing::InitGoogleTest(&argc, argv);
    AplicacaoDeTeste aplicacao(argc, argv);
    // As both programs do once their application object has taken the user's locale.
    util::manterLocaleNumericoC();
    util::FormatSettings::setCurrent(util::FormatSettings::brasil());
    return RUN_ALL_TESTS();
}
