#pragma once

#include <QString>

#include <optional>

#include "util/Currency.h"
#include "util/DateTime.h"

namespace lote {

// What the batch's lists and header show of an invoice (its line among the invoices, its part of
// the batch's totals), kept when its model is let go so that the window holds only what it shows.
struct ResumoNota {
    int nNF = 0, serie = 0;
    TDateTime dEmi = 0;
    QString emitente;               // xNome
    QString destinatario;           // document and name
    QString modelo;                 // "NF-e", "NFC-e"
    QString assinatura;             // as textoDaAssinatura says it
    // What a signature checked after the list is shown is weighed against: the infNFe Id, the
    // issuer's CNPJ or CPF, the protocol's digVal.
    QString id, documentoEmitente, digVal;
    // vBC, vICMS, vBCST, vST, vDesc, vProd, vFrete, vSeg, vOutro, vIPI, vNF
    Currency totais[11];
    std::optional<Currency> ibs, cbs;       // present when the invoice has the IBS/CBS total
    std::optional<Currency> is, vNFTot;
};

} // namespace lote
