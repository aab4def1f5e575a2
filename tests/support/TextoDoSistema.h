#pragma once

// The system's own text for an error number, in the language the tests run in: the program puts
// it in parentheses after its Portuguese phrase, and a user on a Brazilian desktop reads it in
// Portuguese ("É um diretório"), in English elsewhere.

#include <QString>

#include <cerrno>
#include <cstring>

namespace testsupport {

inline QString textoDoSistema(int codigo)
{
    char texto[256];
    return QString::fromLocal8Bit(strerror_r(codigo, texto, sizeof texto));
}

} // namespace testsupport
