/*
 * Builds the item table and the tax summaries of a batch of invoices and writes them as CSV.
 * tabelarNota makes one invoice's rows, either while montarTabelas runs or beforehand through
 * registrarItens, which leaves the outcome in the note and the rows in its record. A batch kept as
 * records has to be tabulated first, because failures and the optional-columns flag are then read
 * from the notes. escreverItensCsvDosRegistros goes from records to CSV one note at a time,
 * without the whole table in memory.
 */
#include "lote/TabelasLote.h"

#include <algorithm>

#include "dados/CalcResumo.h"
#include "dados/ExportarCsv.h"
#include "dados/GerarDados.h"
#include "dados/TextoErro.h"
#include "lote/RegistroNota.h"
#include "nfe/SituacaoNFe.h"
#include "nfe/NFe.h"
#include "util/DateFormat.h"

namespace lote {

// A std::exception raised while making or summing the rows becomes text in the result: falha means
// there are no rows, falhaDosResumos means the rows are good to show but not to sum.
ItensDaNota tabelarNota(const TNFe& nfe)
{
    ItensDaNota d;
    try {
        gerarItens(nfe, d.itens);
    } catch (const std::exception& e) {
        d.itens.clear();
        d.tabelados.falha = mensagemDeErro(e).texto;
        return d;
    }
    // Summed alone first: an item that cannot be summed leaves its invoice out of the sums,
    // named, and every other invoice in them.
    try {
        // These sums are discarded; what matters is whether calcResumo throws. montarTabelas later
        // calls it, with no catch, on sums shared by the whole batch.
        std::vector<LinhaResumo> porAliquota, porCfop;
        calcResumo(d.itens, porAliquota, porCfop);
    } catch (const std::exception& e) {
        d.tabelados.falhaDosResumos = mensagemDeErro(e).texto;
    }
    // Made on the first call and reused, since here it only tells whether the items fill the
    // optional columns.
    static const auto tabela = criarCdsProd();
    d.tabelados.opcionais = tabela->preencheOpcionais(d.itens);
    return d;
}

// Also sets nota.tabelados, so that the outcome can be read later without opening the record. When
// tabulation fails, the record still has the note's texts but no items.
RegistroNota registroDosItens(NotaLote& nota)
{
    RegistroNota registro;
    registro.textosDaNota = textosDaNota(nota);
    ItensDaNota daNota = tabelarNota(nota.nfe());
    nota.tabelados = daNota.tabelados;
    registro.itens = std::move(daNota.itens);
    return registro;
}

QByteArray registrarItens(NotaLote& nota) { return gravarRegistro(registroDosItens(nota)); }

// With guardarItens false the item table stays empty, and with somar false the summaries do; the
// notes are still sorted into failed, left out and summed, and counted.
TabelasLote montarTabelas(const Lote& lote, bool guardarItens, bool somar)
{
    TabelasLote t;
    std::vector<ItemGrade> itens;
    std::vector<LinhaResumo> porAliquota, porCfop;
    std::vector<LinhaResumoIBSCBS> porIBSCBS;
    // One flag per note, by its index in the batch; notes that failed or were left out keep false.
    t.notaSomada.assign(lote.notas.size(), false);
    for (std::size_t n = 0; n < lote.notas.size(); ++n) {
        const NotaLote& nota = lote.notas[n];
        ItensDaNota daNota;
        if (lote.registros)
            daNota.tabelados = nota.tabelados;
        else
            daNota = tabelarNota(nota.nfe());
        const ItensTabelados& tabelados = daNota.tabelados;
        if (!tabelados.falha.isEmpty()) {
            t.falhas.push_back({nota.arquivo, tabelados.falha});
            continue;
        }
        const bool somada = somadaNoLote(lote, nota);
        const bool somavel = somada && tabelados.falhaDosResumos.isEmpty();
        // A record is read back only when its rows are to be kept or summed, which spares the read
        // for the other notes.
        if (lote.registros && (guardarItens || (somar && somavel)))
            daNota.itens = itensDoRegistroDe(lote, nota).itens;
        ++t.notasNaTabela;
        if (guardarItens) {
            // One entry per row, added in step with the rows: notes of 2 and 3 items give 0, 0, 1,
            // 1, 1. escreverItensCsv finds a row's note through it.
            t.notaDaLinha.insert(t.notaDaLinha.end(), daNota.itens.size(), static_cast<int>(n));
            itens.insert(itens.end(), daNota.itens.begin(), daNota.itens.end());
        }
        // Tested before the summing failure, so a note that is out of the sums anyway is counted
        // here and not reported as failed. Its rows are already in the item table.
        if (!somada) {
            ++t.foraDasSomas;
            continue;
        }
        if (!somavel) {
            t.falhas.push_back({nota.arquivo, tabelados.falhaDosResumos + QStringLiteral(" A nota ficou fora dos resumos.")});
            continue;
        }
        // Summed into the running sums: rows in the order their keys first occur over the batch.
        if (somar) {
            calcResumo(daNota.itens, porAliquota, porCfop);
            calcResumoIBSCBS(daNota.itens, porIBSCBS);
        }
        // Set even when somar is false: it marks the note as one that counts in the sums, not that
        // they were made.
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
// celulasDaNota takes each text's kind from here by position, so this list and textosDaNota must
// change together; an extra text would index past the end.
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

// A zero date counts as not given and shows as an empty text.
QString dataDaNota(TDateTime dEmi) { return dEmi == 0 ? QString() : util::DateToStr(dEmi); }

QStringList textosDaNota(const NotaLote& nota)
{
    auto textos = [&nota](int nNF, const QString& emitente, TDateTime dEmi, const QString& modelo) {
        return QStringList{nota.arquivo, nota.chave(), QString::number(nNF), emitente,
                           dataDaNota(dEmi), modelo, nota.textoDaSituacao()};
    };
    // A document let go by the window keeps what its lists show.
    if (nota.resumo)
        return textos(nota.resumo->nNF, nota.resumo->emitente, nota.resumo->dEmi, nota.resumo->modelo);
    const TNFe& nfe = nota.nfe();
    return textos(nfe.Ide.nNF, nfe.Emit.xNome, nfe.Ide.dEmi, textoDoModelo(nfe));
}

namespace {

QStringList titulosDoLote(const TabelaGrade& itens)
{
    QStringList linha;
    for (const QString& t : titulosDaNota())
        linha.append(celulaCsv(t));
    return linha + titulosCsv(itens);
}

QStringList celulasDaNota(const QStringList& textos)
{
    QStringList celulas;
    for (qsizetype c = 0; c < textos.size(); ++c)
        celulas.append(celulaCsv(textos[c], ColunasDaNota[c].tipo));
    return celulas;
}

} // namespace

void escreverItensCsv(const Lote& lote, const TabelasLote& tabelas, QTextStream& out)
{
    const TabelaItens& itens = *tabelas.itens;
    // With a single invoice the leading columns would repeat the same texts on every row, so the
    // plain item table is written.
    if (lote.notas.size() <= 1) {
        escreverCsv(itens, out);
        return;
    }
    out << titulosDoLote(itens).join(QLatin1Char(';')) << '\n';
    int notaAnterior = -1;
    QString daNota, linha;
    for (int r = 0; r < itens.linhas(); ++r) {
        const int n = tabelas.notaDaLinha[static_cast<std::size_t>(r)];
        // montarTabelas adds a note's rows side by side, so its leading cells are built once, when
        // the index changes, and reused for its other rows.
        if (n != notaAnterior) {
            daNota = celulasDaNota(textosDaNota(lote.notas[static_cast<std::size_t>(n)])).join(QLatin1Char(';'));
            notaAnterior = n;
        }
        linha = daNota;
        acrescentarLinhaCsv(linha, itens, r);
        linha += QLatin1Char('\n');
        out << linha;
    }
}

bool opcionaisDoLote(const Lote& lote)
{
    // The optional columns are the whole table's: shown for every invoice when one fills them.
    return std::any_of(lote.notas.begin(), lote.notas.end(),
                       [](const NotaLote& n) { return n.tabelados.falha.isEmpty() && n.tabelados.opcionais; });
}

void escreverItensCsvDosRegistros(const Lote& lote, QTextStream& out)
{
    const auto itens = criarCdsProd();
    // Settled for the whole batch before the header goes out: the table later holds one note's
    // rows at a time, and a choice made per note could leave rows out of line with the titles.
    itens->fixarOpcionais(opcionaisDoLote(lote));
    if (lote.notas.size() <= 1) {
        if (!lote.notas.empty() && lote.notas.front().tabelados.falha.isEmpty())
            itens->definir(itensDoRegistroDe(lote, lote.notas.front()).itens);
        escreverCsv(*itens, out);
        return;
    }
    out << titulosDoLote(*itens).join(QLatin1Char(';')) << '\n';
    QString linha;
    linha.reserve(1024);
    for (const NotaLote& nota : lote.notas) {
        // A note that failed has no items to write, so its record is not read.
        if (!nota.tabelados.falha.isEmpty())
            continue;
        RegistroNota registro = itensDoRegistroDe(lote, nota);
        itens->definir(std::move(registro.itens));
        const QString daNota = celulasDaNota(registro.textosDaNota).join(QLatin1Char(';'));
        for (int r = 0; r < itens->linhas(); ++r) {
            // One buffer for every row: emptied, not let go, so a row is written without growing it.
            linha.resize(0);
            linha += daNota;
            acrescentarLinhaCsv(linha, *itens, r);
            linha += QLatin1Char('\n');
            out << linha;
        }
    }
}

void escreverResumoCsv(const TabelasLote& tabelas, QTextStream& out)
{
    escreverCsvComTotal(*tabelas.resumo, out);
    out << '\n';
    escreverCsvComTotal(*tabelas.cfop, out);
    // The IBS/CBS part, with the blank line before it, is written only when some row exists.
    if (tabelas.ibscbs->linhas() > 0) {
        out << '\n';
        escreverCsvComTotal(*tabelas.ibscbs, out);
    }
}

} // namespace lote
