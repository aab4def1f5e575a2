/*
 * Explains why writing a workbook failed, in words the user can read. While an ErrosRetidos is
 * alive, the process's standard error goes to a file in memory; terminar restores it and returns
 * the library's own lines. motivoDaPlanilha searches such lines for a system error and falls back
 * to the table of codes when there is none.
 */
#include "lote/ErrosDaPlanilha.h"

#include <QList>

#include <cstdio>
#include <sys/mman.h>
#include <unistd.h>

#include <xlsxwriter.h>

#include "util/Errors.h"

namespace lote {

namespace {

// The library's error codes a workbook can meet and what they mean; any other is "erro da
// biblioteca de planilhas".
struct TextoDaPlanilha {
    lxw_error codigo;
    const char* texto;
};

const TextoDaPlanilha TextosDaPlanilha[] = {
    {LXW_ERROR_MEMORY_MALLOC_FAILED, "memória insuficiente"},
    {LXW_ERROR_CREATING_XLSX_FILE, "o arquivo não pôde ser criado"},
    {LXW_ERROR_CREATING_TMPFILE, "os arquivos temporários não puderam ser criados"},
    {LXW_ERROR_READING_TMPFILE, "os arquivos temporários não puderam ser lidos"},
    {LXW_ERROR_ZIP_FILE_OPERATION, "a gravação do arquivo falhou"},
    {LXW_ERROR_ZIP_FILE_ADD, "a gravação do arquivo falhou"},
    {LXW_ERROR_ZIP_CLOSE, "o arquivo não pôde ser concluído"},
    {LXW_ERROR_ZIP_BAD_ZIP_FILE, "a planilha ficou grande demais para o formato do arquivo"},
};

// "[ERROR] workbook_close(): Error creating 'x.xlsx'. System error = No space left on device"
QString erroDoSistema(const QByteArray& impresso)
{
    static const QByteArray marca = "System error = ";
    const qsizetype i = impresso.indexOf(marca);
    if (i < 0)
        return {};
    // For the line above, this takes what follows the mark up to the line's end: "No space left on
    // device". Without a newline it runs to the end of the text.
    const qsizetype inicio = i + marca.size();
    qsizetype fim = impresso.indexOf('\n', inicio);
    if (fim < 0)
        fim = impresso.size();
    return QString::fromLocal8Bit(impresso.mid(inicio, fim - inicio)).trimmed();
}

bool linhaDaBiblioteca(const QByteArray& linha) { return linha.startsWith("[ERROR]") || linha.startsWith("[WARNING]"); }

} // namespace

QString motivoDaPlanilha(int codigo, const QByteArray& impresso)
{
    QString original = QString::fromUtf8(lxw_strerror(static_cast<lxw_error>(codigo)));
    // The system's failure, when the library names one, says more than the library's code.
    const QString sistema = erroDoSistema(impresso);
    if (!sistema.isEmpty())
        return util::fraseDoSistema(sistema) + QStringLiteral(" (") + original + QLatin1Char(' ') + sistema + QLatin1Char(')');
    QString texto = QStringLiteral("erro da biblioteca de planilhas");
    for (const TextoDaPlanilha& t : TextosDaPlanilha)
        if (t.codigo == codigo)
            texto = QString::fromUtf8(t.texto);
    return texto + QStringLiteral(" (") + original + QLatin1Char(')');
}

ErrosRetidos::ErrosRetidos()
{
    // Text buffered earlier must reach the real stderr before the descriptor is swapped.
    std::fflush(stderr);
    guardado_ = memfd_create("leitor-ean-erros", MFD_CLOEXEC);
    // If the capture cannot be set up, guardado_ stays negative, stderr is untouched and terminar
    // returns nothing.
    if (guardado_ < 0)
        return;
    original_ = dup(STDERR_FILENO);
    if (original_ < 0 || dup2(guardado_, STDERR_FILENO) < 0) {
        if (original_ >= 0)
            close(original_);
        close(guardado_);
        guardado_ = original_ = -1;
    }
}

ErrosRetidos::~ErrosRetidos() { terminar(); }

QByteArray ErrosRetidos::terminar()
{
    // Also makes a second call harmless, such as the destructor's after an explicit terminar.
    if (guardado_ < 0)
        return {};
    // Flushed while the descriptor still points at the memory file; after dup2 the last lines
    // would escape the capture.
    std::fflush(stderr);
    dup2(original_, STDERR_FILENO);
    close(original_);
    QByteArray tudo;
    char bloco[4096];
    // Writing left the shared offset at the end, so reading must start from the beginning again.
    lseek(guardado_, 0, SEEK_SET);
    for (ssize_t n; (n = read(guardado_, bloco, sizeof bloco)) > 0;)
        tudo.append(bloco, n);
    close(guardado_);
    guardado_ = original_ = -1;

    // The redirection covers the whole process, so lines from elsewhere may be caught too; those
    // are written back to the restored stderr.
    QByteArray daBiblioteca, outros;
    for (const QByteArray& linha : tudo.split('\n')) {
        if (linha.isEmpty())
            continue;
        (linhaDaBiblioteca(linha) ? daBiblioteca : outros) += linha + '\n';
    }
    if (!outros.isEmpty()) {
        std::fwrite(outros.constData(), 1, static_cast<std::size_t>(outros.size()), stderr);
        std::fflush(stderr);
    }
    return daBiblioteca;
}

} // namespace lote
