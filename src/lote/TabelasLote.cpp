#include "lote/TabelasLote.h"

#include "dados/CalcResumo.h"
#include "dados/ExportarCsv.h"
#include "dados/GerarDados.h"
#include "dados/TextoErro.h"
#include "nfe/SituacaoNFe.h"
#include "nfe/NFe.h"
#include "util/DateFormat.h"

namespace lote {

TabelasLote montarTabelas(const Lote& lote)
{
    TabelasLote t;
    std::vector<ItemGrade> itens;
    std::vector<LinhaResumo> porAliquota, porCfop;
    std::vector<LinhaResumoIBSCBS> porIBSCBS;
    t.notaSomada.assign(lote.notas.size(), false);
    for (std::size_t n = 0; n < lote.notas.size(); ++n) {
        const NotaLote& nota = lote.notas[n];
        const std::size_t antes = itens.size();
        try {
            gerarItens(nota.nfe(), itens);
        } catch (const std::exception& e) {
            // The invoice's rows are taken back whole, so no sum holds part of it.
            itens.resize(antes);
            t.falhas.push_back({nota.arquivo, mensagemDeErro(e).texto});
            continue;
        }
        t.notaDaLinha.insert(t.notaDaLinha.end(), itens.size() - antes, static_cast<int>(n));
        ++t.notasNaTabela;
        if (!somadaNoLote(lote, nota)) {
            ++t.foraDasSomas;
            continue;
        }
        // Summed alone first: an item that cannot be summed leaves its invoice out of the sums,
        // named, and every other invoice in them.
        const std::vector<ItemGrade> daNota(itens.begin() + static_cast<std::ptrdiff_t>(antes), itens.end());
        try {
            std::vector<LinhaResumo> porAliquotaDaNota, porCfopDaNota;
            calcResumo(daNota, porAliquotaDaNota, porCfopDaNota);
        } catch (const std::exception& e) {
            t.falhas.push_back({nota.arquivo, mensagemDeErro(e).texto + QStringLiteral(" A nota ficou fora dos resumos.")});
            continue;
        }
        // Summed into the running sums: rows in the order their keys first occur over the batch.
        calcResumo(daNota, porAliquota, porCfop);
        calcResumoIBSCBS(daNota, porIBSCBS);
        t.notaSomada[n] = true;
        ++t.notasSomadas;
    }
    t.itens->definir(std::move(itens));
    t.resumo->definir(std::move(porAliquota));
    t.cfop->definir(std::move(porCfop));
    t.ibscbs->definir(std::move(porIBSCBS));
    return t;
}

namespace {

// The columns that lead each item row of a batch: their titles and kinds (text, but for the
// invoice's number, which the program writes), in the order textosDaNota gives their texts.
struct ColunaDaNota {
    const char* titulo;
    TipoColuna tipo;
};
const ColunaDaNota ColunasDaNota[] = {
    {"Arquivo", TipoColuna::Texto}, {"Chave", TipoColuna::Texto},  {"Número", TipoColuna::Real},
    {"Emitente", TipoColuna::Texto}, {"Emissão", TipoColuna::Texto}, {"Modelo", TipoColuna::Texto},
    {"Situação", TipoColuna::Texto},
};

} // namespace

QStringList titulosDaNota()
{
    QStringList titulos;
    for (const ColunaDaNota& c : ColunasDaNota)
        titulos << QString::fromUtf8(c.titulo);
    return titulos;
}

QStringList textosDaNota(const NotaLote& nota)
{
    const TNFe& nfe = nota.nfe();
    return {nota.arquivo, nota.chave(), QString::number(nfe.Ide.nNF), nfe.Emit.xNome,
            nfe.Ide.dEmi == 0 ? QString() : util::DateToStr(nfe.Ide.dEmi), textoDoModelo(nfe),
            textoDaSituacaoComMotivo(nfe)};
}

void escreverItensCsv(const Lote& lote, const TabelasLote& tabelas, QTextStream& out)
{
    const TabelaItens& itens = *tabelas.itens;
    if (lote.notas.size() <= 1) {
        escreverCsv(itens, out);
        return;
    }
    QStringList linha;
    for (const QString& t : titulosDaNota())
        linha.append(celulaCsv(t));
    out << (linha + titulosCsv(itens)).join(QLatin1Char(';')) << '\n';
    int notaAnterior = -1;
    QStringList daNota;
    for (int r = 0; r < itens.linhas(); ++r) {
        const int n = tabelas.notaDaLinha[static_cast<std::size_t>(r)];
        if (n != notaAnterior) {
            daNota.clear();
            const QStringList textos = textosDaNota(lote.notas[static_cast<std::size_t>(n)]);
            for (qsizetype c = 0; c < textos.size(); ++c)
                daNota.append(celulaCsv(textos[c], ColunasDaNota[c].tipo));
            notaAnterior = n;
        }
        out << (daNota + celulasCsv(itens, r)).join(QLatin1Char(';')) << '\n';
    }
}

void escreverResumoCsv(const TabelasLote& tabelas, QTextStream& out)
{
    escreverCsvComTotal(*tabelas.resumo, out);
    out << '\n';
    escreverCsvComTotal(*tabelas.cfop, out);
    if (tabelas.ibscbs->linhas() > 0) {
        out << '\n';
        escreverCsvComTotal(*tabelas.ibscbs, out);
    }
}

} // namespace lote
