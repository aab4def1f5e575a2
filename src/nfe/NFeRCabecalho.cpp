#include "nfe/NFe.h"
#include "nfe/NFeR.h"
#include "nfe/NFeRConversao.h"

namespace {
constexpr int PaisBrasil = 1058;
}

void TNFeR::LerIde()
{
    if (!Extrai(1, QStringLiteral("ide")))
        return;
    TIde& ide = NFe.Ide;
    ide.cUF = Inteiro(QStringLiteral("cUF"));
    ide.cNF = Inteiro(QStringLiteral("cNF"));
    // A code of zeros is kept apart from "never read" by the access-key rebuilding.
    if (ide.cNF == 0)
        ide.cNF = -2;
    ide.natOp = Texto(QStringLiteral("natOp"));
    ide.indPag = Converte(CodigoParaIndicadorPagamento, Texto(QStringLiteral("indPag")));
    ide.modelo = Inteiro(QStringLiteral("mod"));
    ide.serie = Inteiro(QStringLiteral("serie"));
    ide.nNF = Inteiro(QStringLiteral("nNF"));
    if (V3) {
        ide.dEmi = Data(QStringLiteral("dhEmi"), tcDatHor);
        ide.dSaiEnt = Data(QStringLiteral("dhSaiEnt"), tcDatHor);
    } else {
        ide.dEmi = Data(QStringLiteral("dEmi"));
        ide.dSaiEnt = Data(QStringLiteral("dSaiEnt"));
        ide.hSaiEnt = Data(QStringLiteral("hSaiEnt"), tcHor);
    }
    ide.tpNF = Converte(CodigoParaTipoNFe, Texto(QStringLiteral("tpNF")));
    if (V3)
        ide.idDest = Converte(CodigoParaDestinoOperacao, Texto(QStringLiteral("idDest")));
    ide.cMunFG = Inteiro(QStringLiteral("cMunFG"));
    ide.tpImp = Converte(CodigoParaTipoImpressao, Texto(QStringLiteral("tpImp")));
    ide.tpEmis = Converte(CodigoParaTipoEmissao, Texto(QStringLiteral("tpEmis")));
    ide.cDV = Inteiro(QStringLiteral("cDV"));
    ide.tpAmb = Converte(CodigoParaTipoAmbiente, Texto(QStringLiteral("tpAmb")));
    ide.finNFe = Converte(CodigoParaFinalidadeNFe, Texto(QStringLiteral("finNFe")));
    if (V3) {
        ide.indFinal = Converte(CodigoParaConsumidorFinal, Texto(QStringLiteral("indFinal")));
        ide.indPres = Converte(CodigoParaPresencaComprador, Texto(QStringLiteral("indPres")));
    }
    ide.procEmi = Converte(CodigoParaProcessoEmissao, Texto(QStringLiteral("procEmi")));
    ide.verProc = Texto(QStringLiteral("verProc"));
    ide.dhCont = Data(QStringLiteral("dhCont"), tcDatHor);
    ide.xJust = Texto(QStringLiteral("xJust"));

    LerNFref();
}

void TNFeR::LerNFref()
{
    Extrai(1, QStringLiteral("ide"));
    NFe.Ide.NFref.Clear();
    // Each reference's tags are read from the whole NFref group, whichever sub-group it holds.
    for (int i = 1; Extrai(2, QStringLiteral("NFref"), i); ++i) {
        TNFrefCollectionItem& ref = NFe.Ide.NFref.Add();
        ref.refNFe = TextoEsp(QStringLiteral("refNFe"));
        if (!TextoEsp(QStringLiteral("refNF")).trimmed().isEmpty()) {
            ref.RefNF.cUF = Inteiro(QStringLiteral("cUF"));
            ref.RefNF.AAMM = TextoEsp(QStringLiteral("AAMM"));
            ref.RefNF.CNPJ = TextoEsp(QStringLiteral("CNPJ"));
            ref.RefNF.modelo = Inteiro(QStringLiteral("mod"));
            ref.RefNF.serie = Inteiro(QStringLiteral("serie"));
            ref.RefNF.nNF = Inteiro(QStringLiteral("nNF"));
        }
        if (!TextoEsp(QStringLiteral("refNFP")).trimmed().isEmpty()) {
            ref.RefNFP.cUF = Inteiro(QStringLiteral("cUF"));
            ref.RefNFP.AAMM = TextoEsp(QStringLiteral("AAMM"));
            ref.RefNFP.CNPJCPF = Leitor.rCampoCNPJCPF();
            ref.RefNFP.IE = TextoEsp(QStringLiteral("IE"));
            ref.RefNFP.modelo = QString::number(Inteiro(QStringLiteral("mod")));
            ref.RefNFP.serie = Inteiro(QStringLiteral("serie"));
            ref.RefNFP.nNF = Inteiro(QStringLiteral("nNF"));
        }
        ref.refCTe = TextoEsp(QStringLiteral("refCTe"));
        ref.RefECF.modelo = Converte(CodigoParaECFModRef, Texto(QStringLiteral("mod")));
        ref.RefECF.nECF = Texto(QStringLiteral("nECF"));
        ref.RefECF.nCOO = Texto(QStringLiteral("nCOO"));
    }
}

namespace {

template <class Endereco>
void lerEndereco(Endereco& e, TLeitor& leitor)
{
    auto texto = [&](const char* tag) { return leitor.rCampo(tcStr, QLatin1String(tag)).toString(); };
    auto inteiro = [&](const char* tag) { return leitor.rCampo(tcInt, QLatin1String(tag)).toInt(); };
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
void lerLocal(Local& l, TLeitor& leitor)
{
    auto texto = [&](const char* tag) { return leitor.rCampo(tcStr, QLatin1String(tag)).toString(); };
    l.CNPJCPF = leitor.rCampoCNPJCPF();
    l.xLgr = texto("xLgr");
    l.nro = texto("nro");
    l.xCpl = texto("xCpl");
    l.xBairro = texto("xBairro");
    l.cMun = leitor.rCampo(tcInt, QStringLiteral("cMun")).toInt();
    l.xMun = texto("xMun");
    l.UF = texto("UF");
}

} // namespace

void TNFeR::LerEmit()
{
    TEmit& emitente = NFe.Emit;
    if (Extrai(1, QStringLiteral("emit"))) {
        emitente.CNPJCPF = Leitor.rCampoCNPJCPF();
        emitente.xNome = Texto(QStringLiteral("xNome"));
        emitente.xFant = Texto(QStringLiteral("xFant"));
        emitente.IE = Texto(QStringLiteral("IE"));
        emitente.IEST = Texto(QStringLiteral("IEST"));
        emitente.IM = Texto(QStringLiteral("IM"));
        emitente.CNAE = Texto(QStringLiteral("CNAE"));
        emitente.CRT = Converte(CodigoParaCRT, Texto(QStringLiteral("CRT")));
    }
    if (Extrai(1, QStringLiteral("emit")) && Extrai(2, QStringLiteral("enderEmit")))
        lerEndereco(emitente.EnderEmit, Leitor);
}

void TNFeR::LerAvulsa()
{
    if (!Extrai(1, QStringLiteral("avulsa")))
        return;
    TAvulsa& a = NFe.Avulsa;
    a.CNPJ = Texto(QStringLiteral("CNPJ"));
    a.xOrgao = Texto(QStringLiteral("xOrgao"));
    a.matr = Texto(QStringLiteral("matr"));
    a.xAgente = Texto(QStringLiteral("xAgente"));
    a.fone = Texto(QStringLiteral("fone"));
    a.UF = Texto(QStringLiteral("UF"));
    a.nDAR = Texto(QStringLiteral("nDAR"));
    a.dEmi = Data(QStringLiteral("dEmi"));
    a.vDAR = Moeda(QStringLiteral("vDAR"));
    a.repEmi = Texto(QStringLiteral("repEmi"));
    a.dPag = Data(QStringLiteral("dPag"));
}

void TNFeR::LerDest()
{
    TDest& dest = NFe.Dest;
    if (!Extrai(1, QStringLiteral("dest"))) {
        dest.indIEDest = inNaoContribuinte;
        return;
    }
    dest.CNPJCPF = Leitor.rCampoCNPJCPF();
    if (V3)
        dest.idEstrangeiro = Texto(QStringLiteral("idEstrangeiro"));
    dest.xNome = Texto(QStringLiteral("xNome"));
    if (V3)
        dest.indIEDest = Converte(CodigoParaindIEDest, Texto(QStringLiteral("indIEDest")));
    dest.IE = Texto(QStringLiteral("IE"));
    dest.ISUF = Texto(QStringLiteral("ISUF"));
    if (V3)
        dest.IM = Texto(QStringLiteral("IM"));
    dest.Email = Texto(QStringLiteral("email"));

    if (Extrai(1, QStringLiteral("dest")) && Extrai(2, QStringLiteral("enderDest")))
        lerEndereco(dest.EnderDest, Leitor);
}

void TNFeR::LerRetiradaEntrega()
{
    if (Extrai(1, QStringLiteral("retirada")))
        lerLocal(NFe.Retirada, Leitor);
    if (Extrai(1, QStringLiteral("entrega")))
        lerLocal(NFe.Entrega, Leitor);
}

void TNFeR::LerAutXML()
{
    NFe.autXML.Clear();
    for (int i = 1; Extrai(1, QStringLiteral("autXML"), i); ++i)
        NFe.autXML.Add().CNPJCPF = Leitor.rCampoCNPJCPF();
}
