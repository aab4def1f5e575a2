#pragma once

// The renderer's side of its link with the loading component, kept apart so the renderer's
// settings compile without the component's whole header.

class INFeDANFE;
class TNFe;
class TNFeComponent;

namespace danfe_ligacao {

INFeDANFE* DANFEDo(TNFeComponent* componente);
void LigarDANFE(TNFeComponent* componente, INFeDANFE* danfe);
// The models of every loaded document, in collection order.
int QuantidadeNotas(TNFeComponent* componente);
TNFe* NFeDaNota(TNFeComponent* componente, int indice);

} // namespace danfe_ligacao
