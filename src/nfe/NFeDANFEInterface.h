#pragma once

#include "nfe/ConversaoNFe.h"

class TNFe;

// What the document collection needs from a DANFE renderer. The renderer itself lives in the
// danfe layer and implements this; the NF-e layer never sees more of it.
class INFeDANFE {
public:
    virtual ~INFeDANFE() = default;
    // The layout chosen for printing; preset into Ide.tpImp of a new document.
    virtual TpcnTipoImpressao TipoDANFE() const = 0;
    virtual void ImprimirDANFE(TNFe* NFe) = 0;
    virtual void ImprimirDANFEPDF(TNFe* NFe) = 0;
};
