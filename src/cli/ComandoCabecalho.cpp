/*
 * Prints the header lines of each invoice named by the arguments. Loading formats every header
 * into a record and stores it; the loop afterwards reads the records back in the order of
 * lote.notas and writes them out, so the output follows that order. escreverCabecalho works on a
 * loaded invoice alone and does not need the command around it.
 */
#include "cli/ComandoCabecalho.h"

#include "cli/EntradasLote.h"
#include "lote/RegistroNota.h"
#include "nfe/Leitor.h"
#include "nfe/NFe.h"
#include "nfe/SituacaoNFe.h"
#include "util/CNPJChaveAcesso.h"
#include "util/DateFormat.h"
#include "util/FormatSettings.h"

namespace {

// The separator appears only when both parts are present; with both missing the result is empty.
QString parte(const QString& documento, const QString& nome)
{
    if (documento.isEmpty())
        return nome;
    if (nome.isEmpty())
        return documento;
    return documento + QStringLiteral(" - ") + nome;
}

} // namespace

void escreverCabecalho(const lote::NotaLote& nota, QTextStream& out)
{
    const TNFe& nfe = nota.nfe();
    // A date of 0 stands for no date and leaves the value blank, but the label is still written.
    out << QStringLiteral("Número: ") << nfe.Ide.nNF << '\n'
        << QStringLiteral("Série: ") << nfe.Ide.serie << '\n'
        << QStringLiteral("Emissão: ") << (nfe.Ide.dEmi == 0 ? QString() : util::DateTimeToStr(nfe.Ide.dEmi)) << '\n'
        << QStringLiteral("Emitente: ") << parte(nfe.Emit.CNPJCPF, nfe.Emit.xNome) << '\n'
        << QStringLiteral("Destinatário: ") << parte(nfe.Dest.CNPJCPF, nfe.Dest.xNome) << '\n'
        << QStringLiteral("Chave de acesso: ") << nota.chave() << '\n'
        << QStringLiteral("Modelo: ") << textoDoModelo(nfe) << '\n'
        << QStringLiteral("Situação: ") << textoDaSituacaoComMotivo(nfe) << '\n';
    // Sequence numbers start at 1, so 0 means there is no correction letter and the line is left
    // out.
    if (const TCartaCorrecao& cc = nfe.CartaCorrecao; cc.nSeqEvento > 0)
        out << QStringLiteral("Carta de correção (%1ª, %2): ")
                   .arg(cc.nSeqEvento)
                   .arg(cc.dhEvento == 0 ? QString() : util::DateTimeToStr(cc.dhEvento))
            << cc.xCorrecao << '\n';
}

int comandoCabecalho(const QStringList& args, QTextStream& out, QTextStream& err)
{
    if (args.isEmpty()) {
        err << "uso: leitor-ean-cli cabecalho ENTRADA...\n";
        return 2;
    }
    // Set before loading, because the dates are formatted in the callback that runs during the
    // load.
    util::FormatSettings::setCurrent(util::FormatSettings::brasil());
    // Each header is written as its invoice is loaded and kept in a temporary file, so memory
    // holds the invoices in flight, not the month.
    const lote::Lote lote = carregarParaComando(args, err, false, {}, [](lote::NotaLote& nota) {
        lote::RegistroNota registro;
        QTextStream texto(&registro.cabecalho);
        escreverCabecalho(nota, texto);
        // The stream is still alive when the record is stored, so its text has to be pushed into
        // cabecalho first.
        texto.flush();
        return lote::gravarRegistro(registro);
    });
    for (std::size_t i = 0; i < lote.notas.size(); ++i) {
        if (i > 0)
            out << '\n';
        out << lote::registroDe(lote, lote.notas[i]).cabecalho;
    }
    out.flush();
    return statusDoLote(lote, err);
}
