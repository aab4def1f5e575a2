/*
 * Fills the invoice's ide, references, parties, pick-up and delivery places and autXML list from
 * groups cut out of the document. Extrai at level 1 makes a group the current one, which Texto,
 * Inteiro, Data and Codigo then read; nested groups are cut at level 2. A group's own fields
 * therefore have to be read before a nested one is cut. V3 and V4 select the layout-dependent
 * tags, so LerInfNFe, which sets them, has to run first.
 */
#include "nfe/NFe.h"
#include "nfe/NFeR.h"
#include "nfe/NFeRIBSCBS.h"

namespace {
constexpr int PaisBrasil = 1058;
}

void TNFeR::LerIde()
{
    if (!Extrai(1, "ide"))
        return;
    TIde& ide = NFe.Ide;
    ide.cUF = Inteiro("cUF");
    ide.cNF = Inteiro("cNF");
    // A code of zeros is kept apart from "never read" by the access-key rebuilding.
    if (ide.cNF == 0)
        ide.cNF = -2;
    ide.natOp = Texto("natOp");
    Codigo(ide.indPag, "indPag");
    ide.modelo = Inteiro("mod");
    ide.serie = Inteiro("serie");
    ide.nNF = Inteiro("nNF");
    // Versao 2.00 leaves V3 false, so dEmi, dSaiEnt and a separate hSaiEnt are read. Versao 3.10
    // sets V3 but not V4: dhEmi and dhSaiEnt carry date and time together, and indIntermed further
    // down is skipped.
    if (V3) {
        ide.dEmi = Data("dhEmi", tcDatHor);
        ide.dSaiEnt = Data("dhSaiEnt", tcDatHor);
    } else {
        ide.dEmi = Data("dEmi");
        ide.dSaiEnt = Data("dSaiEnt");
        ide.hSaiEnt = Data("hSaiEnt", tcHor);
    }
    // LerImposto hands this value to LerIPI, so ide has to be read before the items' taxes.
    Codigo(ide.tpNF, "tpNF");
    if (V3)
        Codigo(ide.idDest, "idDest");
    ide.cMunFG = Inteiro("cMunFG");
    ide.cMunFGIBS = InteiroSe("cMunFGIBS");
    Codigo(ide.tpImp, "tpImp");
    Codigo(ide.tpEmis, "tpEmis");
    ide.cDV = Inteiro("cDV");
    Codigo(ide.tpAmb, "tpAmb");
    Codigo(ide.finNFe, "finNFe");
    ide.tpNFDebito = Texto("tpNFDebito");
    ide.tpNFCredito = Texto("tpNFCredito");
    if (V3) {
        Codigo(ide.indFinal, "indFinal");
        Codigo(ide.indPres, "indPres");
    }
    if (V4)
        Codigo(ide.indIntermed, "indIntermed");
    Codigo(ide.procEmi, "procEmi");
    ide.verProc = Texto("verProc");
    ide.dhCont = Data("dhCont", tcDatHor);
    ide.xJust = Texto("xJust");

    // These come last because both cut groups at level 2: a field of ide read after them would be
    // looked up in whichever group was cut last.
    LerNFref();
    LerIdeIBSCBS(*this, ide);
}

void TNFeR::LerNFref()
{
    Extrai(1, "ide");
    // Emptied first, so a second reading into the same model does not append to the old
    // references.
    NFe.Ide.NFref.Clear();
    // Each reference's tags are read from the whole NFref group, whichever sub-group it holds.
    for (int i = 1; Extrai(2, "NFref", i); ++i) {
        TNFrefCollectionItem& ref = NFe.Ide.NFref.Add();
        ref.refNFe = TextoEsp("refNFe");
        // The test is needed because cUF, mod, serie and nNF are read for refNFP too: with the
        // whole NFref searched, one reference would otherwise fill both members.
        if (!TextoEsp("refNF").trimmed().isEmpty()) {
            ref.RefNF.cUF = Inteiro("cUF");
            ref.RefNF.AAMM = TextoEsp("AAMM");
            ref.RefNF.CNPJ = TextoEsp("CNPJ");
            ref.RefNF.modelo = Inteiro("mod");
            ref.RefNF.serie = Inteiro("serie");
            ref.RefNF.nNF = Inteiro("nNF");
        }
        if (!TextoEsp("refNFP").trimmed().isEmpty()) {
            ref.RefNFP.cUF = Inteiro("cUF");
            ref.RefNFP.AAMM = TextoEsp("AAMM");
            ref.RefNFP.CNPJCPF = CNPJCPF();
            ref.RefNFP.IE = TextoEsp("IE");
            // Kept as text in the model, but passing through Inteiro drops leading zeros: «04» is
            // stored as «4».
            ref.RefNFP.modelo = QString::number(Inteiro("mod"));
            ref.RefNFP.serie = Inteiro("serie");
            ref.RefNFP.nNF = Inteiro("nNF");
        }
        ref.refCTe = TextoEsp("refCTe");
        // «mod» of a reference to another kind of document is no ECF model.
        if (!TextoEsp("refECF").trimmed().isEmpty())
            Codigo(ref.RefECF.modelo, "mod");
        ref.RefECF.nECF = Texto("nECF");
        ref.RefECF.nCOO = Texto("nCOO");
    }
}

namespace {

// Works on the current group, so the caller cuts enderEmit or enderDest first. The two address
// types need the same member names, not a common base.
template <class Endereco>
void lerEndereco(Endereco& e, CamposDoGrupo& c)
{
    auto texto = [&](NomeFixo tag) { return c.Texto(tag); };
    auto inteiro = [&](NomeFixo tag) { return c.Inteiro(tag); };
    e.xLgr = texto("xLgr");
    e.nro = texto("nro");
    e.xCpl = texto("xCpl");
    e.xBairro = texto("xBairro");
    e.cMun = inteiro("cMun");
    e.xMun = texto("xMun");
    e.UF = texto("UF");
    e.CEP = inteiro("CEP");
    e.cPais = inteiro("cPais");
    if (e.cPais == 0)
        e.cPais = PaisBrasil;
    e.xPais = texto("xPais");
    if (e.xPais.isEmpty())
        e.xPais = QStringLiteral("BRASIL");
    e.fone = texto("fone");
}

template <class Local>
void lerLocal(Local& l, CamposDoGrupo& c)
{
    auto texto = [&](NomeFixo tag) { return c.Texto(tag); };
    l.CNPJCPF = c.CNPJCPF();
    l.xLgr = texto("xLgr");
    l.nro = texto("nro");
    l.xCpl = texto("xCpl");
    l.xBairro = texto("xBairro");
    l.cMun = c.Inteiro("cMun");
    l.xMun = texto("xMun");
    l.UF = texto("UF");
}

} // namespace

void TNFeR::LerEmit()
{
    TEmit& emitente = NFe.Emit;
    if (Extrai(1, "emit")) {
        emitente.CNPJCPF = CNPJCPF();
        emitente.xNome = Texto("xNome");
        emitente.xFant = Texto("xFant");
        emitente.IE = Texto("IE");
        emitente.IEST = Texto("IEST");
        emitente.IM = Texto("IM");
        emitente.CNAE = Texto("CNAE");
        Codigo(emitente.CRT, "CRT");
    }
    if (Extrai(1, "emit") && Extrai(2, "enderEmit"))
        lerEndereco(emitente.EnderEmit, *this);
}

void TNFeR::LerAvulsa()
{
    if (!Extrai(1, "avulsa"))
        return;
    TAvulsa& a = NFe.Avulsa;
    a.CNPJ = Texto("CNPJ");
    a.xOrgao = Texto("xOrgao");
    a.matr = Texto("matr");
    a.xAgente = Texto("xAgente");
    a.fone = Texto("fone");
    a.UF = Texto("UF");
    a.nDAR = Texto("nDAR");
    a.dEmi = Data("dEmi");
    a.vDAR = Moeda("vDAR");
    a.repEmi = Texto("repEmi");
    a.dPag = Data("dPag");
}

void TNFeR::LerDest()
{
    TDest& dest = NFe.Dest;
    if (!Extrai(1, "dest")) {
        // Without dest the recipient is set as a non-contributor, and its other members stay as
        // they were.
        dest.indIEDest = inNaoContribuinte;
        return;
    }
    dest.CNPJCPF = CNPJCPF();
    if (V3)
        dest.idEstrangeiro = Texto("idEstrangeiro");
    dest.xNome = Texto("xNome");
    if (V3)
        Codigo(dest.indIEDest, "indIEDest");
    dest.IE = Texto("IE");
    dest.ISUF = Texto("ISUF");
    if (V3)
        dest.IM = Texto("IM");
    dest.Email = Texto("email");

    if (Extrai(1, "dest") && Extrai(2, "enderDest"))
        lerEndereco(dest.EnderDest, *this);
}

void TNFeR::LerRetiradaEntrega()
{
    if (Extrai(1, "retirada"))
        lerLocal(NFe.Retirada, *this);
    if (Extrai(1, "entrega"))
        lerLocal(NFe.Entrega, *this);
}

void TNFeR::LerAutXML()
{
    NFe.autXML.Clear();
    // Occurrences count from 1 and the first index not found ends the loop: two autXML groups give
    // two entries, in document order.
    for (int i = 1; Extrai(1, "autXML", i); ++i)
        NFe.autXML.Add().CNPJCPF = CNPJCPF();
}
