#pragma once

#include <QString>
#include <QStringList>
#include <QTextStream>

#include <memory>
#include <vector>

#include "dados/TabelasJanela.h"
#include "lote/CargaLote.h"
#include "lote/RegistroNota.h"

namespace lote {

// The window's item table over every invoice of a batch, with the invoice each row comes from,
// and the sums by ICMS rate, by CFOP and by IBS/CBS classification across the invoices the month
// counts: cancelled, denied and test-environment documents are listed but not summed, and an
// invoice whose items cannot be summed is named in the failures and left out of the sums alone.
struct TabelasLote {
    std::unique_ptr<TabelaItens> itens = criarCdsProd();
    std::unique_ptr<TabelaResumo> resumo = criarCdsResumo(), cfop = criarCdsCfop();
    std::unique_ptr<TabelaResumoIBSCBS> ibscbs = criarCdsIBSCBS();
    std::vector<int> notaDaLinha;           // index into the batch's notas, per item row
    std::vector<Ocorrencia> falhas;         // invoices whose items could not be tabled or summed
    int notasNaTabela = 0;
    int notasSomadas = 0;
    int foraDasSomas = 0;                   // left out for their standing
    std::vector<bool> notaSomada;           // per invoice of the batch: in the sums
};

// With a batch kept as records, the item rows are only read back when they are kept
// (`guardarItens`) or summed (`somar`); without `somar` the tables count and name the invoices
// that cannot be tabled or summed, but hold no sums.
TabelasLote montarTabelas(const Lote& lote, bool guardarItens = true, bool somar = true);

// One invoice's item rows, tabled alone, with why they could not be tabled or summed.
struct ItensDaNota {
    std::vector<ItemGrade> itens;
    ItensTabelados tabelados;
};
ItensDaNota tabelarNota(const TNFe& nfe);
// The record of an invoice that the item table and its sums need (OpcoesCarga::registrar): its
// invoice columns and item rows.
RegistroNota registroDosItens(NotaLote& nota);
QByteArray registrarItens(NotaLote& nota);

// Titles of the columns that lead each item row when more than one invoice is read, and their
// texts for one invoice.
QStringList titulosDaNota();
QStringList textosDaNota(const NotaLote& nota);
// The issue date as the lists show it; empty for an invoice that gives none.
QString dataDaNota(TDateTime dEmi);

// The item table as CSV. One invoice prints exactly the window's table; more than one gain the
// invoice's columns in front.
void escreverItensCsv(const Lote& lote, const TabelasLote& tabelas, QTextStream& out);
// Whether a batch kept as records shows the item table's optional columns: some invoice in the
// table fills one of them.
bool opcionaisDoLote(const Lote& lote);
// The same of a batch kept as records, each invoice's rows written as its record is read back.
void escreverItensCsvDosRegistros(const Lote& lote, QTextStream& out);
// The sums by ICMS rate, a blank line, the sums by CFOP and, when some item carries IBS, CBS
// or IS, a blank line and the sums by IBS/CBS classification; each ends with its total row.
void escreverResumoCsv(const TabelasLote& tabelas, QTextStream& out);

} // namespace lote
