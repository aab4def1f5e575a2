#pragma once

#include "nfe/ConversaoNFe.h"

class TNFe;

// The printer the document collection is handed (the component's DANFE). The renderer lives in
// a layer above and implements this; the NF-e layer knows nothing more of it.
class INFeDANFE {
public:
    virtual ~INFeDANFE() = default;
    // The layout chosen for printing; preset into Ide.tpImp of a new document.
    virtual TpcnTipoImpressao TipoDANFE() const = 0;
    virtual void ImprimirDANFE(TNFe* NFe) = 0;
    virtual void ImprimirDANFEPDF(TNFe* NFe) = 0;
};
