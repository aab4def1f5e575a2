#pragma once

#include <QString>

#include <vector>

#include "lote/CargaLote.h"
#include "lote/Conferencia.h"
#include "lote/TabelasLote.h"

namespace lote {

// The sheets of the batch workbook, in order.
extern const char* const AbaNotas;
extern const char* const AbaItens;
extern const char* const AbaResumoAliquota;
extern const char* const AbaResumoCfop;
extern const char* const AbaResumoIBSCBS;   // only when some item carries IBS, CBS or IS
extern const char* const AbaConferencia;

// Writes the workbook: "Notas" (one row per invoice), "Itens" (every item with its invoice),
// the summaries and "Conferência" (the findings). Numbers are numeric cells with Brazilian
// display formats, dates are date cells, each sheet's first row is frozen and filters. The file
// appears whole or not at all. Returns an empty text, or why it could not be written.
QString escreverPlanilha(const QString& caminho, const Lote& lote, const TabelasLote& tabelas,
                         const std::vector<Achado>& achados);

} // namespace lote
