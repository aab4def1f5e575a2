#pragma once

#include <QString>

#include <memory>
#include <vector>

#include "dados/GerarDados.h"
#include "dados/TabelasJanela.h"
#include "lote/AssinaturasDoLote.h"
#include "lote/CargaLote.h"
#include "lote/Conferencia.h"
#include "lote/TabelasLote.h"

namespace lote {

// An item row of "all invoices": the item as the single-invoice grid shows it, led by the
// invoice it comes from.
struct ItemDoLote : ItemGrade {
    QString arquivo, chave, numero, emitente, emissao, modelo, situacao;
    int nota = 0;                       // index into the batch's notas
};
using TabelaItensLote = Tabela<ItemDoLote>;

// What the lists and header show of a document: from its model, or as kept when it was let go.
ResumoNota resumoDoModelo(const NotaLote& nota);
ResumoNota resumoDe(const NotaLote& nota);
// The window's record of a document (OpcoesCarga::registrar): its invoice columns, item rows,
// findings and line in the workbook; its summary is kept in the document itself.
QByteArray registrarJanela(NotaLote& nota);

// The invoice columns ("Arquivo", "Chave", "Número", "Emitente", "Emissão"), then every column
// of the item grid.
std::vector<Coluna<ItemDoLote>> colunasItensLote();
std::unique_ptr<TabelaItensLote> tabelaDeTodosOsItens(const Lote& lote, const TabelasLote& tabelas);

// One row of the list of invoices.
struct LinhaNota {
    QString numero, serie, emissao, emitente, destinatario, modelo;
    Currency total;
    // The invoice's IBS plus CBS (its IBSCBSTot); empty for an invoice without them, and the
    // column shows only when some invoice has them.
    MoedaOpcional ibscbs;
    QString situacao;
    QString assinatura;                 // as textoDaAssinatura says it
    Currency achados;                   // a count, kept as a number so it sorts as one
    int nota = -1;                      // index into the batch's notas; -1 for "Todas as notas"
};
using TabelaNotas = Tabela<LinhaNota>;

// "Todas as notas" first (the total of the invoices the month counts, and the findings over the
// batch), then one row per invoice with its model and standing.
std::unique_ptr<TabelaNotas> tabelaDeNotas(const Lote& lote, const std::vector<Achado>& achados,
                                           const std::vector<int>& notaDoAchado);
extern const char* const TodasAsNotas;

// What the invoice box says of "Todas as notas": how many invoices (by model) and items, the days
// they were issued, the totals of the invoices the month counts (summed as each invoice gives
// them), and how many were left out of those sums and why.
struct CabecalhoLote {
    QString notas;          // "12 NF-e e 2 NFC-e, 11 nas somas"
    QString itens;          // "340"
    QString periodo;        // "02/03/2026 a 30/03/2026"; one day alone when all are of one day
    QString fora;           // "3: 2 Cancelada, 1 Homologação (sem valor fiscal)", "nenhuma"
    QString observacao;     // each invoice left out, on a line of its own, with its reason
    // In the order and for the labels of one invoice's totals (TextosCabecalho).
    TextosCabecalho totais;
};
CabecalhoLote cabecalhoDoLote(const Lote& lote, const TabelasLote& tabelas);

// Why a file opened alone shows no invoice, in the words "Não lidos" uses for it in a batch (an
// event file names the events it holds, whose invoice is not there); empty when it may hold one.
QString motivoParaNaoAbrir(const QByteArray& bytes);


// A finding with the invoice it belongs to.
struct LinhaAchado {
    QString regra, arquivo, numero, item, campo, esperado, encontrado, mensagem;
    int nota = -1;
    int nItem = 0;
};
using TabelaAchados = Tabela<LinhaAchado>;

// Every check over every invoice of the batch; `notaDoAchado` receives each finding's invoice.
std::vector<Achado> conferirLoteComNotas(const Lote& lote, std::vector<int>& notaDoAchado);
std::unique_ptr<TabelaAchados> tabelaDeAchados(const Lote& lote, const std::vector<Achado>& achados,
                                               const std::vector<int>& notaDoAchado);
// One finding's row, of the invoice `nota` (-1: of the batch) whose number is `numero`
// (numeroDaNota).
LinhaAchado linhaDoAchado(const Achado& achado, int nota, const QString& numero);
QString numeroDaNota(const Lote& lote, int nota);

// The signatures checked after the lists were made (aplicarAssinaturas): each invoice's line says
// its signature and counts its findings, which join the list of findings where the lists of the
// whole batch have them. The list of invoices keeps its current row.
void acrescentarAssinaturas(const Lote& lote, const std::vector<AssinaturaDaNota>& assinaturas, TabelaNotas& notas,
                            TabelaAchados& achados);

// A file that was skipped, failed, or repeated an invoice already read.
struct LinhaOcorrencia {
    QString tipo, arquivo, motivo;
};
using TabelaOcorrencias = Tabela<LinhaOcorrencia>;
std::unique_ptr<TabelaOcorrencias> tabelaDeOcorrencias(const Lote& lote, const TabelasLote& tabelas);

} // namespace lote
