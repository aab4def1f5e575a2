#pragma once

class TTabelaMemoria;

// Sums the items of cds_prod by tax class (an ICMS rate, "F" or "I/N") into cds_resumo and by
// CFOP into cds_cfop, one row per key in the order the keys first occur. Leaves cds_prod on
// its last record.
void calcResumo(TTabelaMemoria& cds_prod, TTabelaMemoria& cds_resumo, TTabelaMemoria& cds_cfop);
