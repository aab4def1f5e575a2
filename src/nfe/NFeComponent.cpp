#include "nfe/NFeComponent.h"

#include "nfe/NFeDANFEInterface.h"

TNFeComponent::TNFeComponent() : NotasFiscais(*this) {}

TNFeComponent::~TNFeComponent()
{
    // The renderer must not keep pointing at a component that is gone.
    SetDANFE(nullptr);
}

void TNFeComponent::SetDANFE(INFeDANFE* valor)
{
    if (valor == FDANFE)
        return;
    INFeDANFE* antigo = FDANFE;
    FDANFE = valor;
    if (antigo && antigo->NFeComponent() == this)
        antigo->SetNFeComponent(nullptr);
    if (valor && valor->NFeComponent() != this)
        valor->SetNFeComponent(this);
}
