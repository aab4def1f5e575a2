/*
 * Reads the IS, IBS and CBS groups of an item, of the totals and of ide into optional members, so
 * that an absent group stays distinct from one holding zeros. The helper grupo cuts a tag at a
 * given level and runs a lambda on it; the lambda's reads then see that group alone. Nested groups
 * are cut one level deeper, from the group still held above them. After a cut the current group
 * stays the one cut last, so a group's own values are read before its sub-groups.
 */
#include "nfe/NFeRIBSCBS.h"

#include "nfe/NFeCabecalho.h"
#include "nfe/NFeTotais.h"

namespace {

// Amounts have two decimals and rates four; both are read in full.
constexpr TpcnTipoCampo Aliquota = tcDe4;

// Returns nullopt when the tag is not found under the group held at nivel-1; otherwise ler
// receives a fresh Grupo while the cut group is current. Members that ler does not set keep their
// initial values. Grupo has to be named at each call, because it appears only in the return type
// and cannot be deduced.
template <class Grupo, class Leitura>
std::optional<Grupo> grupo(CamposDoGrupo& c, int nivel, NomeFixo tag, Leitura&& ler)
{
    if (!c.Extrai(nivel, tag))
        return std::nullopt;
    Grupo g;
    ler(g);
    return g;
}

// The deferral, returned tax and reduction of one tax, below its group at nivel-1. Each cut
// leaves the tax's group at its level, so they can be taken in any order.
void lerAjustes(CamposDoGrupo& c, int nivel, TAjustesAliquota& a)
{
    // The deferral's rate and amount are assigned together or not at all: without gDif the member
    // becomes nullopt, which also discards a value left by an earlier reading.
    a.gDif = grupo<TgDif>(c, nivel, "gDif", [&](TgDif& g) {
        g.pDif = c.Moeda("pDif", Aliquota);
        g.vDif = c.Moeda("vDif");
    });
    a.gDevTrib = grupo<TgDevTrib>(c, nivel, "gDevTrib", [&](TgDevTrib& g) { g.vDevTrib = c.Moeda("vDevTrib"); });
    a.gRed = grupo<TgRed>(c, nivel, "gRed", [&](TgRed& g) {
        g.pRedAliq = c.Moeda("pRedAliq", Aliquota);
        g.pAliqEfet = c.Moeda("pAliqEfet", Aliquota);
    });
}

// Here nivel is the level of gIBSCBS itself. For an item LerImposto starts IBSCBS at 3, so gIBSCBS
// is at 4, gIBSUF, gIBSMun and gCBS at 5, and their gDif, gDevTrib and gRed at 6.
void lerValores(CamposDoGrupo& c, int nivel, TgIBSCBS& g)
{
    g.vBC = c.Moeda("vBC");
    // Read before any sub-group is cut: gIBSCBS is then the current group.
    g.vIBS = c.Moeda("vIBS");
    // The three taxes are plain members, not optional ones, so an absent group leaves the freshly
    // created values in place. The rate and amount are read before lerAjustes, whose cuts replace
    // the current group.
    if (c.Extrai(nivel + 1, "gIBSUF")) {
        g.gIBSUF.pIBSUF = c.Moeda("pIBSUF", Aliquota);
        g.gIBSUF.vIBSUF = c.Moeda("vIBSUF");
        lerAjustes(c, nivel + 2, g.gIBSUF);
    }
    if (c.Extrai(nivel + 1, "gIBSMun")) {
        g.gIBSMun.pIBSMun = c.Moeda("pIBSMun", Aliquota);
        g.gIBSMun.vIBSMun = c.Moeda("vIBSMun");
        lerAjustes(c, nivel + 2, g.gIBSMun);
    }
    if (c.Extrai(nivel + 1, "gCBS")) {
        g.gCBS.pCBS = c.Moeda("pCBS", Aliquota);
        g.gCBS.vCBS = c.Moeda("vCBS");
        lerAjustes(c, nivel + 2, g.gCBS);
    }
    // Cut at nivel+1 again, which searches gIBSCBS and not the gCBS or adjustment group cut just
    // before.
    g.gTribRegular = grupo<TgTribRegular>(c, nivel + 1, "gTribRegular", [&](TgTribRegular& r) {
        r.CSTReg = c.Texto("CSTReg");
        r.cClassTribReg = c.Texto("cClassTribReg");
        r.pAliqEfetRegIBSUF = c.Moeda("pAliqEfetRegIBSUF", Aliquota);
        r.vTribRegIBSUF = c.Moeda("vTribRegIBSUF");
        r.pAliqEfetRegIBSMun = c.Moeda("pAliqEfetRegIBSMun", Aliquota);
        r.vTribRegIBSMun = c.Moeda("vTribRegIBSMun");
        r.pAliqEfetRegCBS = c.Moeda("pAliqEfetRegCBS", Aliquota);
        r.vTribRegCBS = c.Moeda("vTribRegCBS");
    });
    g.gTribCompraGov = grupo<TgTribCompraGov>(c, nivel + 1, "gTribCompraGov", [&](TgTribCompraGov& r) {
        r.pAliqIBSUF = c.Moeda("pAliqIBSUF", Aliquota);
        r.vTribIBSUF = c.Moeda("vTribIBSUF");
        r.pAliqIBSMun = c.Moeda("pAliqIBSMun", Aliquota);
        r.vTribIBSMun = c.Moeda("vTribIBSMun");
        r.pAliqCBS = c.Moeda("pAliqCBS", Aliquota);
        r.vTribCBS = c.Moeda("vTribCBS");
    });
}

// Expects gIBSCBSMono at nivel and current. The two item totals are read first, since each grupo
// below changes the current group.
void lerMonofasico(CamposDoGrupo& c, int nivel, TgIBSCBSMono& m)
{
    m.vTotIBSMonoItem = c.Moeda("vTotIBSMonoItem");
    m.vTotCBSMonoItem = c.Moeda("vTotCBSMonoItem");
    m.gMonoPadrao = grupo<TgMonoPadrao>(c, nivel + 1, "gMonoPadrao", [&](TgMonoPadrao& g) {
        // Aliquota serves here for the quantity base as well as for the per-unit rates, so both
        // are read with four decimals.
        g.qBCMono = c.Moeda("qBCMono", Aliquota);
        g.adRemIBS = c.Moeda("adRemIBS", Aliquota);
        g.adRemCBS = c.Moeda("adRemCBS", Aliquota);
        g.vIBSMono = c.Moeda("vIBSMono");
        g.vCBSMono = c.Moeda("vCBSMono");
    });
    m.gMonoReten = grupo<TgMonoReten>(c, nivel + 1, "gMonoReten", [&](TgMonoReten& g) {
        g.qBCMonoReten = c.Moeda("qBCMonoReten", Aliquota);
        g.adRemIBSReten = c.Moeda("adRemIBSReten", Aliquota);
        g.vIBSMonoReten = c.Moeda("vIBSMonoReten");
        g.adRemCBSReten = c.Moeda("adRemCBSReten", Aliquota);
        g.vCBSMonoReten = c.Moeda("vCBSMonoReten");
    });
    // gMonoRet and gMonoReten are different groups with their own tags; the suffixes Ret and Reten
    // must not be swapped when editing.
    m.gMonoRet = grupo<TgMonoRet>(c, nivel + 1, "gMonoRet", [&](TgMonoRet& g) {
        g.qBCMonoRet = c.Moeda("qBCMonoRet", Aliquota);
        g.adRemIBSRet = c.Moeda("adRemIBSRet", Aliquota);
        g.vIBSMonoRet = c.Moeda("vIBSMonoRet");
        g.adRemCBSRet = c.Moeda("adRemCBSRet", Aliquota);
        g.vCBSMonoRet = c.Moeda("vCBSMonoRet");
    });
    m.gMonoDif = grupo<TgMonoDif>(c, nivel + 1, "gMonoDif", [&](TgMonoDif& g) {
        g.pDifIBS = c.Moeda("pDifIBS", Aliquota);
        g.vIBSMonoDif = c.Moeda("vIBSMonoDif");
        g.pDifCBS = c.Moeda("pDifCBS", Aliquota);
        g.vCBSMonoDif = c.Moeda("vCBSMonoDif");
    });
}

// Cuts nothing itself: the caller makes gIBSCredPres or gCBSCredPres current, and the tag names
// are the same in both.
void lerCredPres(CamposDoGrupo& c, TgCredPres& g)
{
    g.pCredPres = c.Moeda("pCredPres", Aliquota);
    g.vCredPres = c.Moeda("vCredPres");
    g.vCredPresCondSus = c.Moeda("vCredPresCondSus");
}

// Shared by the item's gEstornoCred and the one in the totals, which use the same type and tags at
// different levels.
void lerEstorno(CamposDoGrupo& c, TgEstornoCred& g)
{
    g.vIBSEstCred = c.Moeda("vIBSEstCred");
    g.vCBSEstCred = c.Moeda("vCBSEstCred");
}

} // namespace

// Values are read from IS once it is cut at nivel, so LerImposto passes 3 with imposto held at 2.
std::optional<TIS> LerIS(CamposDoGrupo& c, int nivel)
{
    return grupo<TIS>(c, nivel, "IS", [&](TIS& is) {
        is.CSTIS = c.Texto("CSTIS");
        is.cClassTribIS = c.Texto("cClassTribIS");
        is.vBCIS = c.Moeda("vBCIS");
        is.pIS = c.Moeda("pIS", Aliquota);
        is.pISEspec = c.Moeda("pISEspec", Aliquota);
        is.uTrib = c.Texto("uTrib");
        // A quantity rather than a rate, but read with the same four-decimal type.
        is.qTrib = c.Moeda("qTrib", Aliquota);
        is.vIS = c.Moeda("vIS");
    });
}

std::optional<TIBSCBS> LerIBSCBS(CamposDoGrupo& c, int nivel)
{
    return grupo<TIBSCBS>(c, nivel, "IBSCBS", [&](TIBSCBS& t) {
        t.CST = c.Texto("CST");
        t.cClassTrib = c.Texto("cClassTrib");
        t.indDoacao = c.Texto("indDoacao");
        // All groups below are siblings one level under IBSCBS. Each cut replaces the previous one
        // at this level and searches IBSCBS again, so a missing group does not affect the next.
        const int sub = nivel + 1;
        t.gIBSCBS = grupo<TgIBSCBS>(c, sub, "gIBSCBS", [&](TgIBSCBS& g) { lerValores(c, sub, g); });
        t.gIBSCBSMono = grupo<TgIBSCBSMono>(c, sub, "gIBSCBSMono", [&](TgIBSCBSMono& g) { lerMonofasico(c, sub, g); });
        // vIBS and vCBS also occur in gAjusteCompet, and vIBS in gIBSCBS; reading them inside the
        // lambda keeps each pair with its own group.
        t.gTransfCred = grupo<TgTransfCred>(c, sub, "gTransfCred", [&](TgTransfCred& g) {
            g.vIBS = c.Moeda("vIBS");
            g.vCBS = c.Moeda("vCBS");
        });
        t.gAjusteCompet = grupo<TgAjusteCompet>(c, sub, "gAjusteCompet", [&](TgAjusteCompet& g) {
            g.competApur = c.Texto("competApur");
            g.vIBS = c.Moeda("vIBS");
            g.vCBS = c.Moeda("vCBS");
        });
        t.gEstornoCred = grupo<TgEstornoCred>(c, sub, "gEstornoCred", [&](TgEstornoCred& g) { lerEstorno(c, g); });
        t.gCredPresOper = grupo<TgCredPresOper>(c, sub, "gCredPresOper", [&](TgCredPresOper& g) {
            // The base and code come before the two nested cuts, after which gCredPresOper is no
            // longer current.
            g.vBCCredPres = c.Moeda("vBCCredPres");
            g.cCredPres = c.Texto("cCredPres");
            g.gIBSCredPres = grupo<TgCredPres>(c, sub + 1, "gIBSCredPres", [&](TgCredPres& p) { lerCredPres(c, p); });
            g.gCBSCredPres = grupo<TgCredPres>(c, sub + 1, "gCBSCredPres", [&](TgCredPres& p) { lerCredPres(c, p); });
        });
        t.gCredPresIBSZFM = grupo<TgCredPresIBSZFM>(c, sub, "gCredPresIBSZFM", [&](TgCredPresIBSZFM& g) {
            g.competApur = c.Texto("competApur");
            g.tpCredPresIBSZFM = c.Texto("tpCredPresIBSZFM");
            g.vCredPresIBSZFM = c.Moeda("vCredPresIBSZFM");
        });
        // A Simples Nacional issuer's values, found wherever the issuer nested them in IBSCBS.
        t.gTribSN = grupo<TgTribSN>(c, sub, "gTribSN", [&](TgTribSN& g) {
            g.vIBSSN = c.Moeda("vIBSSN");
            g.vCBSSN = c.Moeda("vCBSSN");
        });
    });
}

// The caller must hold the item's det at nivel-1, not imposto, because the group is searched
// there.
std::optional<TDFeReferenciado> LerDFeReferenciado(CamposDoGrupo& c, int nivel)
{
    return grupo<TDFeReferenciado>(c, nivel, "DFeReferenciado", [&](TDFeReferenciado& d) {
        d.chaveAcesso = c.Texto("chaveAcesso");
        d.nItem = c.Texto("nItem");
    });
}

void LerTotaisIBSCBS(CamposDoGrupo& c, TTotal& total)
{
    // Read while total is still current; the cut of ISTot on the next line would move the search
    // into that group.
    total.vNFTot = c.MoedaSe("vNFTot");
    total.ISTot = grupo<TISTot>(c, 2, "ISTot", [&](TISTot& t) { t.vIS = c.Moeda("vIS"); });
    total.IBSCBSTot = grupo<TIBSCBSTot>(c, 2, "IBSCBSTot", [&](TIBSCBSTot& t) {
        t.vBCIBSCBS = c.Moeda("vBCIBSCBS");
        // The credit amounts here are those of gIBS as a whole and precede the state and municipal
        // cuts at level 4. gCBS and gMono return to level 3, searching IBSCBSTot again.
        t.gIBS = grupo<TgIBSTot>(c, 3, "gIBS", [&](TgIBSTot& g) {
            g.vIBS = c.Moeda("vIBS");
            g.vCredPres = c.Moeda("vCredPres");
            g.vCredPresCondSus = c.Moeda("vCredPresCondSus");
            // vDif and vDevTrib have the same names under gIBSUF, gIBSMun and gCBS, so each needs
            // its own cut to avoid taking another tax's amount.
            if (c.Extrai(4, "gIBSUF")) {
                g.gIBSUF.vDif = c.Moeda("vDif");
                g.gIBSUF.vDevTrib = c.Moeda("vDevTrib");
                g.gIBSUF.vIBSUF = c.Moeda("vIBSUF");
            }
            if (c.Extrai(4, "gIBSMun")) {
                g.gIBSMun.vDif = c.Moeda("vDif");
                g.gIBSMun.vDevTrib = c.Moeda("vDevTrib");
                g.gIBSMun.vIBSMun = c.Moeda("vIBSMun");
            }
        });
        t.gCBS = grupo<TgCBSTot>(c, 3, "gCBS", [&](TgCBSTot& g) {
            g.vDif = c.Moeda("vDif");
            g.vDevTrib = c.Moeda("vDevTrib");
            g.vCBS = c.Moeda("vCBS");
            g.vCredPres = c.Moeda("vCredPres");
            g.vCredPresCondSus = c.Moeda("vCredPresCondSus");
        });
        t.gMono = grupo<TgMonoTot>(c, 3, "gMono", [&](TgMonoTot& g) {
            g.vIBSMono = c.Moeda("vIBSMono");
            g.vCBSMono = c.Moeda("vCBSMono");
            g.vIBSMonoReten = c.Moeda("vIBSMonoReten");
            g.vCBSMonoReten = c.Moeda("vCBSMonoReten");
            g.vIBSMonoRet = c.Moeda("vIBSMonoRet");
            g.vCBSMonoRet = c.Moeda("vCBSMonoRet");
        });
        t.gEstornoCred = grupo<TgEstornoCred>(c, 3, "gEstornoCred", [&](TgEstornoCred& g) { lerEstorno(c, g); });
    });
}

void LerIdeIBSCBS(CamposDoGrupo& c, TIde& ide)
{
    // Replaces whatever LerNFref left at level 2; only ide at level 1 has to be intact.
    ide.gCompraGov = grupo<TgCompraGov>(c, 2, "gCompraGov", [&](TgCompraGov& g) {
        g.tpEnteGov = c.Texto("tpEnteGov");
        g.pRedutor = c.Moeda("pRedutor", Aliquota);
        g.tpOperGov = c.Texto("tpOperGov");
    });
    ide.gPagAntecipado = grupo<TgPagAntecipado>(c, 2, "gPagAntecipado", [&](TgPagAntecipado& g) {
        // Searching inside gPagAntecipado at level 2 keeps out the refNFe tags of the NFref
        // groups, which lie elsewhere in ide. Indexes start at 1 and the list keeps document
        // order.
        for (int i = 1; c.Extrai(3, "refNFe", i); ++i)
            g.refNFe.append(c.Texto("refNFe"));
    });
}
