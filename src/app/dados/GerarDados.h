#pragma once

#include <QString>

#include <array>

#include "util/Currency.h"

class TNFe;
class TNotasFiscais;
class TTabelaMemoria;

// The header and totals of the displayed document, as the window's labels show them.
struct TextosCabecalho {
    QString chave;          // the access key, without the leading "NFe" of the identifier
    QString emitente;
    QString destinatario;
    QString numero;
    QString data;
    QString observacao;     // line breaks kept: they become lines of the memo
    QString situacao;       // "NF-e CANCELADA" for a cancelled document, else empty

    struct Total {
        const char* controle;   // the label that shows it
        QString texto;          // "R$ 1234,50"
    };
    std::array<Total, 11> totais{{{"lbl_bc_icms", {}}, {"lbl_valor_icms", {}}, {"lbl_bc_icms_st", {}},
                                  {"lbl_valor_icms_st", {}}, {"lbl_desc", {}}, {"lbl_total_prod", {}},
                                  {"lbl_valor_frete", {}}, {"lbl_valor_seguro", {}}, {"lbl_valor_outros", {}},
                                  {"lbl_valor_ipi", {}}, {"lbl_total_nota", {}}}};
};

// Appends one record per item of the document to cds_prod and gives the header texts. The
// header is only produced when every item went in; an item that fails stays unposted.
TextosCabecalho GerarDados(const TNFe& D, TTabelaMemoria& cds_prod);
// Document 0 of the collection ("Argument out of range" when there is none).
TextosCabecalho GerarDados(TNotasFiscais& notas, TTabelaMemoria& cds_prod);

// The ICMS-ST share of a normal-regime item as the grid shows it ("4,79%"): the percentage is
// rounded to a double before its hundredths are cut, in extended precision throughout.
QString percentualST(Currency vICMSST, Currency qCom, double vUnTrib);
