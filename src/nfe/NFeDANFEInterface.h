#pragma once

#include "nfe/ConversaoNFe.h"

class TNFe;
class TNFeComponent;

// What the document collection needs from a DANFE renderer. The renderer itself lives in the
// danfe layer and implements this; the NF-e layer never sees more of it.
class INFeDANFE {
public:
    virtual ~INFeDANFE() = default;
    // The layout chosen for printing; preset into Ide.tpImp of a new document.
    virtual TpcnTipoImpressao TipoDANFE() const = 0;
    virtual void ImprimirDANFE(TNFe* NFe) = 0;
    virtual void ImprimirDANFEPDF(TNFe* NFe) = 0;

    // The two-way link: either side may be assigned and sets the other. Each setter stores the
    // new value first, then updates the other side only when it does not already point back,
    // so the mirror calls end. A component being destroyed clears its own link, then calls
    // SetNFeComponent(nullptr) on the renderer.
    virtual TNFeComponent* NFeComponent() const = 0;
    virtual void SetNFeComponent(TNFeComponent* componente) = 0;
};
