#pragma once

// The printed carta de correção (event 110110): one A4 page with the invoice's key and, when
// the invoice is at hand, its parties; the correction's sequence, date, protocol and text, and
// the conditions of use the authority attaches to it.

#include <QString>

#include "danfe/NFeDANFeRL.h"
#include "nfe/SituacaoNFe.h"

class FormularioCartaCorrecao : public TfrlDANFeRL {
public:
    // The invoice (optional) only lends its parties, number and issue date.
    FormularioCartaCorrecao(TNFeDANFeRL* AOwner, const TEventoNFe& evento, const TNFe* nota);
    ~FormularioCartaCorrecao() override;

protected:
    void PreencherInformacoesDocumento() override;

private:
    void montar();

    TEventoNFe evento_;
    const TNFe* nota_;
};

// The registered carta de correção a document carries, as an event of its key (the issuer's
// CNPJ as its author when the event named none); an empty event (nSeqEvento 0) when it has none.
TEventoNFe CartaCorrecaoDoDocumento(const TNFe& nfe);
