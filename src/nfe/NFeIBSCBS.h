#pragma once

// The item's taxes of the 2026 reform: the selective tax (IS) and the goods-and-services taxes
// (IBS of the state and of the municipality, CBS of the Union). Every group is optional in the
// layout and kept as std::optional here, so an invoice without it describes nothing of it.
// Codes (CST, cClassTrib...) are kept as the text read: their tables keep growing.

#include <QString>

#include <optional>

#include "util/Currency.h"

// The deferral, returned tax and rate reduction that may follow the rate of IBS UF, IBS
// municipal and CBS alike.
class TgDif {
public:
    Currency pDif;
    Currency vDif;

    template <class V>
    void campos(V& v) const
    {
        v.campo("pDif", pDif);
        v.campo("vDif", vDif);
    }
};

class TgDevTrib {
public:
    Currency vDevTrib;

    template <class V>
    void campos(V& v) const { v.campo("vDevTrib", vDevTrib); }
};

class TgRed {
public:
    Currency pRedAliq;
    Currency pAliqEfet;

    template <class V>
    void campos(V& v) const
    {
        v.campo("pRedAliq", pRedAliq);
        v.campo("pAliqEfet", pAliqEfet);
    }
};

// What the three taxes' groups share between their rate and their value.
class TAjustesAliquota {
public:
    std::optional<TgDif> gDif;
    std::optional<TgDevTrib> gDevTrib;
    std::optional<TgRed> gRed;

protected:
    template <class V>
    void camposAjustes(V& v) const
    {
        v.grupoSe("gDif", gDif);
        v.grupoSe("gDevTrib", gDevTrib);
        v.grupoSe("gRed", gRed);
    }
};

class TgIBSUF : public TAjustesAliquota {
public:
    Currency pIBSUF;
    Currency vIBSUF;

    template <class V>
    void campos(V& v) const
    {
        v.campo("pIBSUF", pIBSUF);
        camposAjustes(v);
        v.campo("vIBSUF", vIBSUF);
    }
};

class TgIBSMun : public TAjustesAliquota {
public:
    Currency pIBSMun;
    Currency vIBSMun;

    template <class V>
    void campos(V& v) const
    {
        v.campo("pIBSMun", pIBSMun);
        camposAjustes(v);
        v.campo("vIBSMun", vIBSMun);
    }
};

class TgCBS : public TAjustesAliquota {
public:
    Currency pCBS;
    Currency vCBS;

    template <class V>
    void campos(V& v) const
    {
        v.campo("pCBS", pCBS);
        camposAjustes(v);
        v.campo("vCBS", vCBS);
    }
};

// The taxation the item would have under the regular regime, for comparison.
class TgTribRegular {
public:
    QString CSTReg;
    QString cClassTribReg;
    Currency pAliqEfetRegIBSUF;
    Currency vTribRegIBSUF;
    Currency pAliqEfetRegIBSMun;
    Currency vTribRegIBSMun;
    Currency pAliqEfetRegCBS;
    Currency vTribRegCBS;

    template <class V>
    void campos(V& v) const
    {
        v.campo("CSTReg", CSTReg);
        v.campo("cClassTribReg", cClassTribReg);
        v.campo("pAliqEfetRegIBSUF", pAliqEfetRegIBSUF);
        v.campo("vTribRegIBSUF", vTribRegIBSUF);
        v.campo("pAliqEfetRegIBSMun", pAliqEfetRegIBSMun);
        v.campo("vTribRegIBSMun", vTribRegIBSMun);
        v.campo("pAliqEfetRegCBS", pAliqEfetRegCBS);
        v.campo("vTribRegCBS", vTribRegCBS);
    }
};

// Purchases by a government body: the taxes that would be due without its reduction.
class TgTribCompraGov {
public:
    Currency pAliqIBSUF;
    Currency vTribIBSUF;
    Currency pAliqIBSMun;
    Currency vTribIBSMun;
    Currency pAliqCBS;
    Currency vTribCBS;

    template <class V>
    void campos(V& v) const
    {
        v.campo("pAliqIBSUF", pAliqIBSUF);
        v.campo("vTribIBSUF", vTribIBSUF);
        v.campo("pAliqIBSMun", pAliqIBSMun);
        v.campo("vTribIBSMun", vTribIBSMun);
        v.campo("pAliqCBS", pAliqCBS);
        v.campo("vTribCBS", vTribCBS);
    }
};

// The values of a taxed item: absent for the CSTs that carry none (410, immune or not taxed).
class TgIBSCBS {
public:
    Currency vBC;
    TgIBSUF gIBSUF;
    TgIBSMun gIBSMun;
    Currency vIBS;   // vIBSUF + vIBSMun
    TgCBS gCBS;
    std::optional<TgTribRegular> gTribRegular;
    std::optional<TgTribCompraGov> gTribCompraGov;

    template <class V>
    void campos(V& v) const
    {
        v.campo("vBC", vBC);
        v.grupo("gIBSUF", gIBSUF);
        v.grupo("gIBSMun", gIBSMun);
        v.campo("vIBS", vIBS);
        v.grupo("gCBS", gCBS);
        v.grupoSe("gTribRegular", gTribRegular);
        v.grupoSe("gTribCompraGov", gTribCompraGov);
    }
};

// Single-phase taxation of fuels.
class TgMonoPadrao {
public:
    Currency qBCMono;
    Currency adRemIBS;
    Currency adRemCBS;
    Currency vIBSMono;
    Currency vCBSMono;

    template <class V>
    void campos(V& v) const
    {
        v.campo("qBCMono", qBCMono);
        v.campo("adRemIBS", adRemIBS);
        v.campo("adRemCBS", adRemCBS);
        v.campo("vIBSMono", vIBSMono);
        v.campo("vCBSMono", vCBSMono);
    }
};

class TgMonoReten {
public:
    Currency qBCMonoReten;
    Currency adRemIBSReten;
    Currency vIBSMonoReten;
    Currency adRemCBSReten;
    Currency vCBSMonoReten;

    template <class V>
    void campos(V& v) const
    {
        v.campo("qBCMonoReten", qBCMonoReten);
        v.campo("adRemIBSReten", adRemIBSReten);
        v.campo("vIBSMonoReten", vIBSMonoReten);
        v.campo("adRemCBSReten", adRemCBSReten);
        v.campo("vCBSMonoReten", vCBSMonoReten);
    }
};

class TgMonoRet {
public:
    Currency qBCMonoRet;
    Currency adRemIBSRet;
    Currency vIBSMonoRet;
    Currency adRemCBSRet;
    Currency vCBSMonoRet;

    template <class V>
    void campos(V& v) const
    {
        v.campo("qBCMonoRet", qBCMonoRet);
        v.campo("adRemIBSRet", adRemIBSRet);
        v.campo("vIBSMonoRet", vIBSMonoRet);
        v.campo("adRemCBSRet", adRemCBSRet);
        v.campo("vCBSMonoRet", vCBSMonoRet);
    }
};

class TgMonoDif {
public:
    Currency pDifIBS;
    Currency vIBSMonoDif;
    Currency pDifCBS;
    Currency vCBSMonoDif;

    template <class V>
    void campos(V& v) const
    {
        v.campo("pDifIBS", pDifIBS);
        v.campo("vIBSMonoDif", vIBSMonoDif);
        v.campo("pDifCBS", pDifCBS);
        v.campo("vCBSMonoDif", vCBSMonoDif);
    }
};

class TgIBSCBSMono {
public:
    std::optional<TgMonoPadrao> gMonoPadrao;
    std::optional<TgMonoReten> gMonoReten;
    std::optional<TgMonoRet> gMonoRet;
    std::optional<TgMonoDif> gMonoDif;
    Currency vTotIBSMonoItem;
    Currency vTotCBSMonoItem;

    template <class V>
    void campos(V& v) const
    {
        v.grupoSe("gMonoPadrao", gMonoPadrao);
        v.grupoSe("gMonoReten", gMonoReten);
        v.grupoSe("gMonoRet", gMonoRet);
        v.grupoSe("gMonoDif", gMonoDif);
        v.campo("vTotIBSMonoItem", vTotIBSMonoItem);
        v.campo("vTotCBSMonoItem", vTotCBSMonoItem);
    }
};

// Credits transferred, adjusted to another period, or reversed.
class TgTransfCred {
public:
    Currency vIBS;
    Currency vCBS;

    template <class V>
    void campos(V& v) const
    {
        v.campo("vIBS", vIBS);
        v.campo("vCBS", vCBS);
    }
};

class TgAjusteCompet {
public:
    QString competApur;
    Currency vIBS;
    Currency vCBS;

    template <class V>
    void campos(V& v) const
    {
        v.campo("competApur", competApur);
        v.campo("vIBS", vIBS);
        v.campo("vCBS", vCBS);
    }
};

// Also the shape of the totals' group of the same name.
class TgEstornoCred {
public:
    Currency vIBSEstCred;
    Currency vCBSEstCred;

    template <class V>
    void campos(V& v) const
    {
        v.campo("vIBSEstCred", vIBSEstCred);
        v.campo("vCBSEstCred", vCBSEstCred);
    }
};

// Presumed credit of one tax (gIBSCredPres, gCBSCredPres).
class TgCredPres {
public:
    Currency pCredPres;
    Currency vCredPres;
    Currency vCredPresCondSus;

    template <class V>
    void campos(V& v) const
    {
        v.campo("pCredPres", pCredPres);
        v.campo("vCredPres", vCredPres);
        v.campo("vCredPresCondSus", vCredPresCondSus);
    }
};

class TgCredPresOper {
public:
    Currency vBCCredPres;
    QString cCredPres;
    std::optional<TgCredPres> gIBSCredPres;
    std::optional<TgCredPres> gCBSCredPres;

    template <class V>
    void campos(V& v) const
    {
        v.campo("vBCCredPres", vBCCredPres);
        v.campo("cCredPres", cCredPres);
        v.grupoSe("gIBSCredPres", gIBSCredPres);
        v.grupoSe("gCBSCredPres", gCBSCredPres);
    }
};

class TgCredPresIBSZFM {
public:
    QString competApur;
    QString tpCredPresIBSZFM;
    Currency vCredPresIBSZFM;

    template <class V>
    void campos(V& v) const
    {
        v.campo("competApur", competApur);
        v.campo("tpCredPresIBSZFM", tpCredPresIBSZFM);
        v.campo("vCredPresIBSZFM", vCredPresIBSZFM);
    }
};

// A Simples Nacional issuer's IBS and CBS.
class TgTribSN {
public:
    Currency vIBSSN;
    Currency vCBSSN;

    template <class V>
    void campos(V& v) const
    {
        v.campo("vIBSSN", vIBSSN);
        v.campo("vCBSSN", vCBSSN);
    }
};

class TIBSCBS {
public:
    QString CST;          // 3 digits: 000 full taxation, 200 reduced, 410 immune or not taxed...
    QString cClassTrib;   // 6 digits
    QString indDoacao;    // empty when absent
    std::optional<TgIBSCBS> gIBSCBS;
    std::optional<TgIBSCBSMono> gIBSCBSMono;
    std::optional<TgTransfCred> gTransfCred;
    std::optional<TgAjusteCompet> gAjusteCompet;
    std::optional<TgEstornoCred> gEstornoCred;
    std::optional<TgCredPresOper> gCredPresOper;
    std::optional<TgCredPresIBSZFM> gCredPresIBSZFM;
    std::optional<TgTribSN> gTribSN;

    template <class V>
    void campos(V& v) const
    {
        v.campo("CST", CST);
        v.campo("cClassTrib", cClassTrib);
        v.campoSe(!indDoacao.isEmpty(), "indDoacao", indDoacao);
        v.grupoSe("gIBSCBS", gIBSCBS);
        v.grupoSe("gIBSCBSMono", gIBSCBSMono);
        v.grupoSe("gTransfCred", gTransfCred);
        v.grupoSe("gAjusteCompet", gAjusteCompet);
        v.grupoSe("gEstornoCred", gEstornoCred);
        v.grupoSe("gCredPresOper", gCredPresOper);
        v.grupoSe("gCredPresIBSZFM", gCredPresIBSZFM);
        v.grupoSe("gTribSN", gTribSN);
    }
};

// The selective tax on goods and services harmful to health or the environment.
class TIS {
public:
    QString CSTIS;
    QString cClassTribIS;
    Currency vBCIS;
    Currency pIS;
    Currency pISEspec;
    QString uTrib;
    Currency qTrib;
    Currency vIS;

    template <class V>
    void campos(V& v) const
    {
        v.campo("CSTIS", CSTIS);
        v.campo("cClassTribIS", cClassTribIS);
        v.campo("vBCIS", vBCIS);
        v.campo("pIS", pIS);
        v.campo("pISEspec", pISEspec);
        v.campo("uTrib", uTrib);
        v.campo("qTrib", qTrib);
        v.campo("vIS", vIS);
    }
};

// The document an item refers to (a credit or debit note's item, say).
class TDFeReferenciado {
public:
    QString chaveAcesso;
    QString nItem;   // empty when absent

    template <class V>
    void campos(V& v) const
    {
        v.campo("chaveAcesso", chaveAcesso);
        v.campoSe(!nItem.isEmpty(), "nItem", nItem);
    }
};
