/*
 * Gathers the groups of one invoice in a single object, TNFe. SetXMLString fills it from the
 * document's text, and campos presents it group by group to a visitor, so code that walks the
 * model needs no knowledge of the reader. The groups are plain members, so copying a TNFe copies
 * the whole document.
 */
#pragma once

// The NF-e document model: one object per group of the layout, owned by value.

#include <QByteArray>

#include "nfe/NFeCabecalho.h"
#include "nfe/NFeInfAdic.h"
#include "nfe/NFeItens.h"
#include "nfe/NFeProtocolo.h"
#include "nfe/NFeTotais.h"

class TNFe {
public:
    // A new document starts with both addresses in Brazil, name and code together; a TEndereco
    // alone starts with no name and code 0.
    TNFe()
    {
        Emit.EnderEmit.xPais = QStringLiteral("BRASIL");
        Emit.EnderEmit.cPais = 1058;
        Dest.EnderDest.xPais = QStringLiteral("BRASIL");
        Dest.EnderDest.cPais = 1058;
    }

    TInfNFe infNFe;
    TIde Ide;
    TEmit Emit;
    TAvulsa Avulsa;
    TDest Dest;
    TRetirada Retirada;
    TEntrega Entrega;
    TDetCollection Det;
    TTotal Total;
    TTransp Transp;
    TCobr Cobr;
    TpagCollection pag;
    TInfAdic InfAdic;
    TExporta exporta;
    TCompra compra;
    TCana cana;
    TSignature signature;
    TProcNFe procNFe;
    TCancelamento Cancelamento;
    TCartaCorrecao CartaCorrecao;
    TautXMLCollection autXML;
    TinfNFeSupl infNFeSupl;

    // Reads a whole document from its 8-bit (Windows-1252) text into this model.
    void SetXMLString(const QByteArray& AValue);

    template <class V>
    void campos(V& v) const
    {
        v.grupo("infNFe", infNFe);
        v.grupo("Ide", Ide);
        v.grupo("Emit", Emit);
        v.grupo("Avulsa", Avulsa);
        v.grupo("Dest", Dest);
        v.grupo("Retirada", Retirada);
        v.grupo("Entrega", Entrega);
        v.lista("Det", Det);
        v.grupo("Total", Total);
        v.grupo("Transp", Transp);
        v.grupo("Cobr", Cobr);
        v.grupo("pag", pag);
        v.grupo("InfAdic", InfAdic);
        v.grupo("exporta", exporta);
        v.grupo("compra", compra);
        v.grupo("cana", cana);
        v.grupo("signature", signature);
        v.grupo("procNFe", procNFe);
        // Both groups exist in each TNFe, so a condition goes with them: nSeqEvento 0 means no
        // letter, 1 or more means there is one.
        v.grupoSe(Cancelamento.Cancelada, "Cancelamento", Cancelamento);
        v.grupoSe(CartaCorrecao.nSeqEvento > 0, "CartaCorrecao", CartaCorrecao);
        v.lista("autXML", autXML);
        v.grupo("infNFeSupl", infNFeSupl);
    }

    void Assign(const TNFe& origem) { *this = origem; }
};
