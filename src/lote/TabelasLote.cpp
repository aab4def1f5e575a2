#include "lote/TabelasLote.h"

#include "app/dados/CalcResumo.h"
#include "app/dados/ExportarCsv.h"
#include "app/dados/GerarDados.h"
#include "app/dados/TabelasJanela.h"
#include "app/dados/TextoErro.h"
#include "nfe/NFe.h"
#include "util/DateFormat.h"

namespace lote {

TabelasLote montarTabelas(const Lote& lote)
{
    TabelasLote t{criarCdsProd(), criarCdsResumo(), criarCdsCfop(), {}, {}};
    for (std::size_t n = 0; n < lote.notas.size(); ++n) {
        const int antes = t.itens->RecordCount();
        try {
            GerarDados(lote.notas[n].nfe(), *t.itens);
        } catch (const std::exception& e) {
            // The invoice's rows are taken back whole, so no sum holds part of it.
            if (t.itens->estado() != TTabelaMemoria::Estado::Navegando)
                t.itens->Cancel();
            while (t.itens->RecordCount() > antes) {
                t.itens->irPara(t.itens->RecordCount() - 1);
                t.itens->Delete();
            }
            t.falhas.push_back({lote.notas[n].arquivo, textoDoErro(e)});
            continue;
        }
        t.notaDaLinha.insert(t.notaDaLinha.end(), static_cast<std::size_t>(t.itens->RecordCount() - antes), static_cast<int>(n));
    }
    calcResumo(*t.itens, *t.resumo, *t.cfop);
    return t;
}

QStringList titulosDaNota()
{
    return {QStringLiteral("Arquivo"), QStringLiteral("Chave"), QStringLiteral("Número"), QStringLiteral("Emitente"),
            QStringLiteral("Emissão")};
}

QStringList textosDaNota(const NotaLote& nota)
{
    const TNFe& nfe = nota.nfe();
    return {nota.arquivo, nota.chave(), QString::number(nfe.Ide.nNF), nfe.Emit.xNome,
            nfe.Ide.dEmi == 0 ? QString() : util::DateToStr(nfe.Ide.dEmi)};
}

void escreverItensCsv(const Lote& lote, const TabelasLote& tabelas, QTextStream& out)
{
    const TTabelaMemoria& itens = *tabelas.itens;
    const QList<ColunaGrade> colunas = colunasProd(itens);
    if (lote.notas.size() <= 1) {
        escreverCsv(itens, colunas, out);
        return;
    }
    QStringList linha;
    for (const QString& t : titulosDaNota())
        linha.append(celulaCsv(t));
    for (const ColunaGrade& c : colunas)
        linha.append(celulaCsv(c.titulo));
    out << linha.join(QLatin1Char(';')) << '\n';
    int notaAnterior = -1;
    QStringList daNota;
    for (int r = 0; r < itens.RecordCount(); ++r) {
        const int n = tabelas.notaDaLinha[static_cast<std::size_t>(r)];
        if (n != notaAnterior) {
            daNota.clear();
            for (const QString& t : textosDaNota(lote.notas[static_cast<std::size_t>(n)]))
                daNota.append(celulaCsv(t));
            notaAnterior = n;
        }
        linha = daNota;
        for (int c = 0; c < static_cast<int>(itens.campos().size()); ++c)
            linha.append(celulaCsv(itens.textoExibicao(r, c)));
        out << linha.join(QLatin1Char(';')) << '\n';
    }
}

void escreverResumoCsv(const TabelasLote& tabelas, QTextStream& out)
{
    escreverCsv(*tabelas.resumo, colunasResumo(), out);
    out << '\n';
    escreverCsv(*tabelas.cfop, colunasCfop(), out);
}

} // namespace lote
