#pragma once

#include <QString>

#include <vector>

#include "lote/CargaLote.h"
#include "lote/Conferencia.h"
#include "lote/RegistroNota.h"
#include "lote/TabelasLote.h"

namespace lote {

// The sheets of the batch workbook, in order.
extern const char* const AbaNotas;
extern const char* const AbaItens;
extern const char* const AbaResumoAliquota;
extern const char* const AbaResumoCfop;
extern const char* const AbaResumoIBSCBS;   // only when some item carries IBS, CBS or IS
extern const char* const AbaConferencia;
extern const char* const AbaOcorrencias;    // only when some file was not read, failed or warned

// Writes the workbook: "Notas" (one row per invoice, with its standing and whether it counts in
// the sums), "Itens" (every item with its invoice), the summaries of the invoices the month counts
// (each with its total row, and a line saying so when some invoice could not be summed),
// "Conferência" (the findings) and "Ocorrências" (what was not read, and why). Numbers are numeric cells with Brazilian
// display formats, dates are date cells, each sheet's first row is frozen and filters. The file
// appears whole or not at all. Returns an empty text, or why it could not be written.
QString escreverPlanilha(const QString& caminho, const Lote& lote, const TabelasLote& tabelas,
                         const std::vector<Achado>& achados);

// The same of a batch loaded with `registrarPlanilha` as its record (OpcoesCarga::registrar), the
// tables made from those records (montarTabelas without the item rows): each sheet is written
// as the records are read back, and the findings are the records' own and the batch's.
QByteArray registrarPlanilha(NotaLote& nota);
QString escreverPlanilhaDosRegistros(const QString& caminho, const Lote& lote, const TabelasLote& tabelas);

// What the workbook shows of an invoice, from its model.
NotaNaPlanilha notaNaPlanilha(const NotaLote& nota);

} // namespace lote
