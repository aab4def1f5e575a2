#pragma once

class TICMS;

// The ICMS groups that the layout writes with a plain CST get members of their own: the sharing
// group (ICMSPart: 10 and 90 with the state owed the tax), the ST retained for another state
// (ICMSST: 41, or 60 after 4.00, with ST values). Reading refines from what the item carries;
// regenerating a normal-regime goods item refines again with its own, broader tests (a sharing
// base alone, any non-zero ST value). Both rules live here so they are read side by side.
void RefinarCSTLido(TICMS& icms);
void RefinarCSTRegenerado(TICMS& icms, double versao);
