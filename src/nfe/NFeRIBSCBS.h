#pragma once

#include <optional>

#include "nfe/CamposDoGrupo.h"
#include "nfe/NFeIBSCBS.h"

class TIde;
class TTotal;

// Readers of the 2026 reform groups. The same tag names (vIBS, vCBS, vDif, vCredPres...) repeat
// at several depths, so each value is read from its own group, cut out before it is read.

// The item's IS and IBSCBS, cut out of the group held at level nivel-1 (imposto).
std::optional<TIS> LerIS(CamposDoGrupo& c, int nivel);
std::optional<TIBSCBS> LerIBSCBS(CamposDoGrupo& c, int nivel);
// The item's own DFeReferenciado, with det at level nivel-1.
std::optional<TDFeReferenciado> LerDFeReferenciado(CamposDoGrupo& c, int nivel);
// ISTot, IBSCBSTot and vNFTot, with total at level 1 and current.
void LerTotaisIBSCBS(CamposDoGrupo& c, TTotal& total);
// gCompraGov and gPagAntecipado, with ide at level 1.
void LerIdeIBSCBS(CamposDoGrupo& c, TIde& ide);
