/*
 * Serves the commands that work over a batch: it loads their inputs with an optional progress bar,
 * reports what was skipped, doubtful or failed, and turns the result into an exit status. A
 * command with --cadeia calls opcaoCadeia first, passes the chain to carregarParaComando, and
 * later asks statusDoLote for its status from the same batch. Nothing is kept between calls; the
 * batch carries it all.
 */
#include "cli/EntradasLote.h"

#include "nfe/NFe.h"
#include "util/Errors.h"

#include <cstdio>
#include <unistd.h>

namespace {

// "[#########...........]  412/1000 arquivos  2 erros", redrawn in place.
void desenharProgresso(int feitos, int total, int falhas)
{
    constexpr int Largura = 30;
    // Integer division rounds down: 412 of 1000 gives 412 * 30 / 1000 = 12 filled cells, and the
    // bar is full only when feitos reaches total. A total of zero draws a full bar instead of
    // dividing by zero.
    const int cheio = total > 0 ? feitos * Largura / total : Largura;
    char barra[Largura + 1];
    for (int i = 0; i < Largura; ++i)
        barra[i] = i < cheio ? '#' : '.';
    barra[Largura] = 0;
    // The carriage return with no newline makes each call overwrite the previous bar.
    std::fprintf(stderr, "\r[%s] %d/%d arquivos, %d erro%s ", barra, feitos, total, falhas, falhas == 1 ? "" : "s");
    std::fflush(stderr);
}

} // namespace

lote::Lote carregarParaComando(const QStringList& entradas, QTextStream& err, bool assinaturas,
                               std::shared_ptr<const lote::CadeiaConfianca> cadeia,
                               std::function<QByteArray(lote::NotaLote&)> registrar)
{
    lote::OpcoesCarga opcoes;
    opcoes.registrar = std::move(registrar);
    opcoes.assinaturas = assinaturas;
    opcoes.cadeia = std::move(cadeia);
    // Tests stderr, not stdout: the bar still shows when the CSV is redirected to a file, and a
    // redirected stderr gets no control sequences.
    const bool terminal = isatty(fileno(stderr)) != 0;
    if (terminal)
        opcoes.progresso = desenharProgresso;
    lote::Lote lote;
    try {
        lote = lote::carregarLote(entradas, opcoes);
    } catch (const util::Exception& e) {
        // The records of a batch could not be kept (a full disk, a file size limit): nothing of it
        // can be printed whole.
        lote = lote::Lote();
        // The fresh batch holds this one failure and no invoices, so statusDoLote returns 1
        // without adding the empty-batch message.
        lote.falhas.push_back({QStringLiteral("leitor-ean-cli"), e.message()});
    }
    if (terminal && lote.arquivos > 0) {
        // Returns to the first column and erases the line, so the reports below don't start on the
        // remains of the bar.
        std::fputs("\r\033[K", stderr);
        std::fflush(stderr);
    }
    for (const auto& o : lote.ignorados)
        err << o.nome << ": ignorado: " << o.motivo << '\n';
    for (const auto& o : lote.repetidas)
        err << o.nome << ": aviso: " << o.motivo << '\n';
    for (const auto& o : lote.avisos)
        err << o.nome << ": aviso: " << o.motivo << '\n';
    for (const auto& e : lote.eventosSemNota)
        err << e.arquivo << ": aviso: " << lote::mensagemDoEventoSemNota(e) << '\n';
    for (const auto& o : lote.falhas)
        err << o.nome << ": " << o.motivo << '\n';
    err.flush();
    return lote;
}

bool opcaoCadeia(QStringList& args, std::shared_ptr<const lote::CadeiaConfianca>& cadeia, QTextStream& err)
{
    const qsizetype i = args.indexOf(QStringLiteral("--cadeia"));
    // The option is optional: cadeia is left as the caller had it.
    if (i < 0)
        return true;
    if (i + 1 >= args.size()) {
        err << "leitor-ean-cli: --cadeia pede o arquivo PEM com os certificados das autoridades\n";
        return false;
    }
    const QString caminho = args[i + 1];
    // Option and value leave the caller's list together, so what remains holds neither.
    args.remove(i, 2);
    try {
        cadeia = lote::CadeiaConfianca::ler(caminho);
    } catch (const std::exception& e) {
        err << "leitor-ean-cli: " << QString::fromUtf8(e.what()) << '\n';
        return false;
    }
    return true;
}

int statusDoLote(const lote::Lote& lote, QTextStream& err)
{
    if (lote.notas.empty()) {
        // Failures already say why; only a batch of skipped files needs saying so.
        if (lote.falhas.empty())
            err << lote::mensagemLoteVazio() << '\n';
        err.flush();
        return 1;
    }
    // Some invoices read and some inputs failed still gives 1.
    return lote.falhas.empty() ? 0 : 1;
}

void avisarForaDasSomas(const lote::Lote& lote, QTextStream& err)
{
    for (const lote::NotaLote& nota : lote.notas)
        if (!lote::somadaNoLote(lote, nota))
            err << nota.arquivo << ": aviso: " << nota.textoDaSituacao() << ", fora das somas\n";
    err.flush();
}
