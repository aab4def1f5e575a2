/*
 * Forwards four small calls to the loading component, chosen at compile time: with
 * nfe/NFeComponent.h present they reach the real object, otherwise stubs with the same signatures
 * answer null or zero.
 */
#include "danfe/LigacaoComponente.h"

#if __has_include("nfe/NFeComponent.h")
#include "nfe/NFeComponent.h"
#include "nfe/NFeNotasFiscais.h"

namespace danfe_ligacao {

INFeDANFE* DANFEDo(TNFeComponent* componente) { return componente->DANFE(); }
void LigarDANFE(TNFeComponent* componente, INFeDANFE* danfe) { componente->SetDANFE(danfe); }
int QuantidadeNotas(TNFeComponent* componente) { return componente->NotasFiscais.Count(); }
// Points at the document held inside the collection item, so the pointer lasts only as long as
// that item.
TNFe* NFeDaNota(TNFeComponent* componente, int indice) { return &componente->NotasFiscais.Items(indice).NFe; }

} // namespace danfe_ligacao

#else
// Until the loading component exists, the renderer stands alone.
namespace danfe_ligacao {
INFeDANFE* DANFEDo(TNFeComponent*) { return nullptr; }
void LigarDANFE(TNFeComponent*, INFeDANFE*) {}
int QuantidadeNotas(TNFeComponent*) { return 0; }
TNFe* NFeDaNota(TNFeComponent*, int) { return nullptr; }
} // namespace danfe_ligacao
#endif
