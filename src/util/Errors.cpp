#include "util/Errors.h"

#include <cerrno>
#include <cstring>

namespace util {

namespace {

// The system failures a person meets writing or reading files, each with the text the C
// library gives it in English (Qt writes some of them itself, in English) and what it means.
struct FalhaDoSistema {
    int codigo;
    const char* ingles;
    const char* texto;
};

const FalhaDoSistema FalhasDoSistema[] = {
    {EACCES, "Permission denied", "sem permissão de acesso"},
    {EPERM, "Operation not permitted", "operação não permitida"},
    {ENOENT, "No such file or directory", "o arquivo ou a pasta não existe"},
    {EISDIR, "Is a directory", "o caminho é uma pasta, não um arquivo"},
    {ENOTDIR, "Not a directory", "uma parte do caminho não é uma pasta"},
    {ENOSPC, "No space left on device", "não há espaço livre no disco"},
    {EDQUOT, "Disk quota exceeded", "a cota de disco do usuário acabou"},
    {EROFS, "Read-only file system", "o disco só permite leitura"},
    {EFBIG, "File too large", "o arquivo passou do tamanho permitido"},
    {ENAMETOOLONG, "File name too long", "o nome do arquivo é longo demais"},
    {EMFILE, "Too many open files", "há arquivos abertos demais"},
    {EIO, "Input/output error", "erro de leitura ou gravação no disco"},
    {EEXIST, "File exists", "o arquivo já existe"},
    {EBUSY, "Device or resource busy", "o arquivo está em uso"},
    {ETXTBSY, "Text file busy", "o arquivo está em uso"},
    {EXDEV, "Invalid cross-device link", "o destino está em outro disco"},
    {ENOMEM, "Cannot allocate memory", "memória insuficiente"},
};

// The system's text for a code in the process's language (GNU strerror_r: thread-safe).
QString textoDoCodigo(int codigo)
{
    char buffer[256];
    return QString::fromLocal8Bit(strerror_r(codigo, buffer, sizeof buffer));
}

QString comOriginal(const char* texto, const QString& original)
{
    return QString::fromUtf8(texto) + QStringLiteral(" (") + original + QLatin1Char(')');
}

} // namespace

QString motivoDoSistema(int codigo)
{
    const QString original = textoDoCodigo(codigo);
    for (const FalhaDoSistema& f : FalhasDoSistema)
        if (f.codigo == codigo)
            return comOriginal(f.texto, original);
    return comOriginal("erro do sistema", original);
}

QString fraseDoSistema(const QString& original)
{
    // Qt's "file to open is a directory" comes before the system is asked.
    if (original == QLatin1String("file to open is a directory"))
        return QStringLiteral("o caminho é uma pasta, não um arquivo");
    for (const FalhaDoSistema& f : FalhasDoSistema)
        if (original == QLatin1String(f.ingles) || original == textoDoCodigo(f.codigo))
            return QString::fromUtf8(f.texto);
    return QStringLiteral("erro do sistema");
}

QString motivoDoSistema(const QString& original)
{
    return fraseDoSistema(original) + QStringLiteral(" (")
        + (original.isEmpty() ? QStringLiteral("sem descrição") : original) + QLatin1Char(')');
}

void raiseInvalidInteger(const QString& text)
{
    throw EConvertError(QStringLiteral("'%1' is not a valid integer value").arg(text));
}

void raiseInvalidFloat(const QString& text)
{
    throw EConvertError(QStringLiteral("'%1' is not a valid floating point value").arg(text));
}

} // namespace util
