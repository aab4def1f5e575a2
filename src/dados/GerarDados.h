#pragma once

#include <QString>

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "util/Currency.h"

class TNFe;

// One row of the item table: an item of the document as the window shows it. Texts are
// already cut to the sizes the grid keeps; codes (EAN, NCM, CFOP, CST) are the text of the
// file, leading zeros and all; money, rates and quantities stay fixed point.
struct ItemGrade {
    QString codigo, ean, descricao;
    QString ncm, cfop;
    QString un;
    Currency quantidade, valorunit, desconto, totalprod;
    QString cst;                // the ICMS CST, or the CSOSN for a Simples Nacional issuer
    Currency icmsaliq, icmsbc, icmsvalor, substbc, substvalor;
    QString credicms;           // the ICMS-ST share, "4,79%"
    Currency ipialiq, ipivalor, seguro, outros, frete;
    // The 2026 reform taxes, empty where the item has no such group: the codes and values of
    // IBSCBS (a Simples Nacional issuer's gTribSN gives only the values) and the IS value.
    QString cstIbsCbs, cClassTrib;
    std::optional<Currency> baseIbsCbs, aliqIbsUf, valorIbs, aliqCbs, valorCbs, valorIs;
};

// The header and totals of the displayed document, as the window's labels show them.
struct TextosCabecalho {
    QString chave;          // the access key, without the leading "NFe" of the identifier
    QString emitente;
    QString destinatario;
    QString numero;
    QString data;
    QString observacao;     // line breaks kept: they become lines of the memo
    QString situacao;       // "NF-e CANCELADA" for a cancelled document, else empty
    QString finalidade;     // "Nota de crédito" or "Nota de débito" for those notes, else empty

    struct Total {
        const char* controle;   // the label that shows it
        QString texto;          // "R$ 1.234,50", as the grids show money
    };
    std::array<Total, 11> totais{{{"lbl_bc_icms", {}}, {"lbl_valor_icms", {}}, {"lbl_bc_icms_st", {}},
                                  {"lbl_valor_icms_st", {}}, {"lbl_desc", {}}, {"lbl_total_prod", {}},
                                  {"lbl_valor_frete", {}}, {"lbl_valor_seguro", {}}, {"lbl_valor_outros", {}},
                                  {"lbl_valor_ipi", {}}, {"lbl_total_nota", {}}}};
    // The invoice's IBS, CBS and IS totals and its total with them, each empty when the invoice
    // does not carry it.
    std::array<Total, 4> totaisReforma{{{"lbl_valor_ibs", {}}, {"lbl_valor_cbs", {}}, {"lbl_valor_is", {}},
                                        {"lbl_total_nftot", {}}}};
};

// Appends one row per item of the document, in order.
void gerarItens(const TNFe& D, std::vector<ItemGrade>& itens);

TextosCabecalho gerarCabecalho(const TNFe& D);

// The ICMS-ST share of a normal-regime item as the grid shows it ("4,79%"): the percentage is
// rounded to a double before its hundredths are cut, in extended precision throughout.
QString percentualST(Currency vICMSST, Currency qCom, double vUnTrib);
