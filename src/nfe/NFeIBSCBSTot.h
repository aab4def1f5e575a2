/*
 * Holds invoice-level totals as plain public data and shows them to a visitor: each const campos
 * passes its members' names and values to the object the caller supplies. TIBSCBSTot is the root
 * for IBS and CBS and nests the smaller totals, while TISTot stands apart from that tree. No
 * method adds or checks amounts, so vIBS keeps its value when vIBSUF or vIBSMun changes.
 */
#pragma once

// The invoice's totals of the 2026 reform taxes (IS, IBS, CBS), each group optional.

#include <optional>

#include "nfe/NFeIBSCBS.h"
#include "util/Currency.h"

class TISTot {
public:
    Currency vIS;

    template <class V>
    void campos(V& v) const { v.campo("vIS", vIS); }
};

class TgIBSUFTot {
public:
    Currency vDif;
    Currency vDevTrib;
    Currency vIBSUF;

    template <class V>
    void campos(V& v) const
    {
        v.campo("vDif", vDif);
        v.campo("vDevTrib", vDevTrib);
        v.campo("vIBSUF", vIBSUF);
    }
};

class TgIBSMunTot {
public:
    Currency vDif;
    Currency vDevTrib;
    Currency vIBSMun;

    template <class V>
    void campos(V& v) const
    {
        v.campo("vDif", vDif);
        v.campo("vDevTrib", vDevTrib);
        v.campo("vIBSMun", vIBSMun);
    }
};

// gIBSUF and gIBSMun are plain members, so they exist and are visited whenever this object is;
// only the enclosing std::optional in TIBSCBSTot can say that they are absent.
class TgIBSTot {
public:
    TgIBSUFTot gIBSUF;
    TgIBSMunTot gIBSMun;
    Currency vIBS;
    Currency vCredPres;
    Currency vCredPresCondSus;

    template <class V>
    void campos(V& v) const
    {
        v.grupo("gIBSUF", gIBSUF);
        v.grupo("gIBSMun", gIBSMun);
        v.campo("vIBS", vIBS);
        v.campo("vCredPres", vCredPres);
        v.campo("vCredPresCondSus", vCredPresCondSus);
    }
};

class TgCBSTot {
public:
    Currency vDif;
    Currency vDevTrib;
    Currency vCBS;
    Currency vCredPres;
    Currency vCredPresCondSus;

    template <class V>
    void campos(V& v) const
    {
        v.campo("vDif", vDif);
        v.campo("vDevTrib", vDevTrib);
        v.campo("vCBS", vCBS);
        v.campo("vCredPres", vCredPres);
        v.campo("vCredPresCondSus", vCredPresCondSus);
    }
};

class TgMonoTot {
public:
    Currency vIBSMono;
    Currency vCBSMono;
    Currency vIBSMonoReten;
    Currency vCBSMonoReten;
    Currency vIBSMonoRet;
    Currency vCBSMonoRet;

    template <class V>
    void campos(V& v) const
    {
        v.campo("vIBSMono", vIBSMono);
        v.campo("vCBSMono", vCBSMono);
        v.campo("vIBSMonoReten", vIBSMonoReten);
        v.campo("vCBSMonoReten", vCBSMonoReten);
        v.campo("vIBSMonoRet", vIBSMonoRet);
        v.campo("vCBSMonoRet", vCBSMonoRet);
    }
};

class TIBSCBSTot {
public:
    Currency vBCIBSCBS;
    std::optional<TgIBSTot> gIBS;
    std::optional<TgCBSTot> gCBS;
    std::optional<TgMonoTot> gMono;
    std::optional<TgEstornoCred> gEstornoCred;

    // grupoSe receives the std::optional itself and is called even when it is empty, so the
    // visitor has to test it before reading. An absent gCBS thereby stays distinct from one that
    // is present with zero amounts.
    template <class V>
    void campos(V& v) const
    {
        v.campo("vBCIBSCBS", vBCIBSCBS);
        v.grupoSe("gIBS", gIBS);
        v.grupoSe("gCBS", gCBS);
        v.grupoSe("gMono", gMono);
        v.grupoSe("gEstornoCred", gEstornoCred);
    }
};
