#include <gtest/gtest.h>

#include <cerrno>
#include <clocale>
#include <cstring>
#include <string>

#include "util/Errors.h"

// Under the C locale the system's texts are its English ones.
TEST(Errors, SystemFailuresInPortugueseWithTheOriginalAfter)
{
    // Whatever language the tests run in.
    const std::string antes = std::setlocale(LC_MESSAGES, nullptr);
    std::setlocale(LC_MESSAGES, "C");
    const struct {
        int codigo;
        const char* motivo;
    } casos[] = {
        {EACCES, "sem permissão de acesso (Permission denied)"},
        {EISDIR, "o caminho é uma pasta, não um arquivo (Is a directory)"},
        {ENOSPC, "não há espaço livre no disco (No space left on device)"},
        {EROFS, "o disco só permite leitura (Read-only file system)"},
        {ECHILD, "erro do sistema (No child processes)"},
    };
    for (const auto& k : casos)
        EXPECT_EQ(util::motivoDoSistema(k.codigo), QString::fromUtf8(k.motivo)) << k.codigo;

    // Texts already written out, as Qt's files report them.
    const struct {
        const char* original;
        const char* motivo;
    } textos[] = {
        {"Permission denied", "sem permissão de acesso (Permission denied)"},
        {"file to open is a directory", "o caminho é uma pasta, não um arquivo (file to open is a directory)"},
        {"File too large", "o arquivo passou do tamanho permitido (File too large)"},
        {"Unknown error", "erro do sistema (Unknown error)"},
        {"", "erro do sistema (sem descrição)"},
    };
    for (const auto& k : textos)
        EXPECT_EQ(util::motivoDoSistema(QString::fromUtf8(k.original)), QString::fromUtf8(k.motivo)) << k.original;

    // Under a Brazilian locale (with the C library's translations installed) the system already
    // speaks Portuguese, and the text is still known.
    if (std::setlocale(LC_MESSAGES, "pt_BR.UTF-8") && QString::fromUtf8(std::strerror(EACCES)) == QStringLiteral("Permissão negada")) {
        EXPECT_EQ(util::motivoDoSistema(QStringLiteral("Permissão negada")),
                  QStringLiteral("sem permissão de acesso (Permissão negada)"));
    }
    std::setlocale(LC_MESSAGES, antes.c_str());
}
