#include "nfe/NFe.h"
#include "nfe/NFeR.h"
#include "nfe/CamposDoGrupo.h"
#include "nfe/SeparadorItens.h"
#include "util/IntegerText.h"
#include "util/Win1252.h"

namespace {

// The number of «<det nItem="n">»: the text after the opening quote up to the next quote of the
// document's kind. A number in the other kind of quote therefore fails the conversion.
int NumeroDoItem(const QByteArray& item, char aspas)
{
    const qsizetype inicio = item.indexOf("nItem=") + 7;
    const qsizetype fim = item.indexOf(aspas, inicio);
    const QByteArray numero = fim < 0 ? QByteArray() : item.mid(inicio, fim - inicio);
    return util::StrToInt(util::fromWin1252(numero));
}

void LerComb(CamposDoGrupo& c, TComb& comb)
{
    comb.cProdANP = c.Inteiro(QStringLiteral("cProdANP"));
    comb.pMixGN = c.Moeda(QStringLiteral("pMixGN"), tcDe4);
    comb.descANP = c.Texto(QStringLiteral("descANP"));
    comb.pGLP = c.Moeda(QStringLiteral("pGLP"), tcDe4);
    comb.pGNn = c.Moeda(QStringLiteral("pGNn"), tcDe4);
    comb.pGNi = c.Moeda(QStringLiteral("pGNi"), tcDe4);
    comb.vPart = c.Moeda(QStringLiteral("vPart"));
    comb.CODIF = c.TextoEsp(QStringLiteral("CODIF"));
    comb.qTemp = c.Moeda(QStringLiteral("qTemp"), tcDe4);
    comb.UFcons = c.Texto(QStringLiteral("UFCons"));

    if (c.Extrai(4, QStringLiteral("CIDE"))) {
        comb.CIDE.qBCProd = c.Moeda(QStringLiteral("qBCProd"), tcDe4);
        comb.CIDE.vAliqProd = c.Moeda(QStringLiteral("vAliqProd"), tcDe4);
        comb.CIDE.vCIDE = c.Moeda(QStringLiteral("vCIDE"));
    }
    if (c.Extrai(4, QStringLiteral("encerrante"))) {
        comb.encerrante.nBico = c.Inteiro(QStringLiteral("nBico"));
        comb.encerrante.nBomba = c.Inteiro(QStringLiteral("nBomba"));
        comb.encerrante.nTanque = c.Inteiro(QStringLiteral("nTanque"));
        comb.encerrante.vEncIni = c.Moeda(QStringLiteral("vEncIni"), tcDe3);
        comb.encerrante.vEncFin = c.Moeda(QStringLiteral("vEncFin"), tcDe3);
    }
    if (c.Extrai(4, QStringLiteral("ICMSComb"))) {
        comb.ICMS.vBCICMS = c.Moeda(QStringLiteral("vBCICMS"));
        comb.ICMS.vICMS = c.Moeda(QStringLiteral("vICMS"));
        comb.ICMS.vBCICMSST = c.Moeda(QStringLiteral("vBCICMSST"));
        comb.ICMS.vICMSST = c.Moeda(QStringLiteral("vICMSST"));
    }
    if (c.Extrai(4, QStringLiteral("ICMSInter"))) {
        comb.ICMSInter.vBCICMSSTDest = c.Moeda(QStringLiteral("vBCICMSSTDest"));
        comb.ICMSInter.vICMSSTDest = c.Moeda(QStringLiteral("vICMSSTDest"));
    }
    if (c.Extrai(4, QStringLiteral("ICMSCons"))) {
        comb.ICMSCons.vBCICMSSTCons = c.Moeda(QStringLiteral("vBCICMSSTCons"));
        comb.ICMSCons.vICMSSTCons = c.Moeda(QStringLiteral("vICMSSTCons"));
        comb.ICMSCons.UFcons = c.Texto(QStringLiteral("UFCons"));
    }
}

} // namespace

void TNFeR::LerItens()
{
    const QByteArray documento = Leitor.Arquivo;
    SeparadorItens itens(SeparadorItens::textoDosItens(documento));
    NFe.Det.Clear();
    const QString inicioDet = QStringLiteral("det nItem=") + QLatin1Char(Aspas);
    QByteArray det;
    for (int i = 0; itens.proximo(det); ++i) {
        // The field reader sees only this item while it is read.
        Leitor.Arquivo = "Item " + det;
        const int nItem = NumeroDoItem(det, Aspas);
        if (Leitor.rExtrai(1, inicioDet + QString::number(nItem) + QLatin1Char(Aspas), QStringLiteral("det")).isEmpty()) {
            // An attribute written otherwise («02», « 2») is not found again by its number. Level 1
            // would still hold an earlier group (the previous item), so read an empty item instead.
            Leitor.Arquivo = QByteArrayLiteral("<det></det>");
            Leitor.rExtrai(1, QStringLiteral("det"));
        }
        TDetCollectionItem& item = NFe.Det.Add();
        // The position in the document, whatever the attribute says.
        item.Prod.nItem = i + 1;
        LerProd(item);
        LerImposto(item);
    }
    Leitor.Arquivo = documento;
}

void TNFeR::LerProd(TDetCollectionItem& item)
{
    CamposDoGrupo c(Leitor);
    item.infAdProd = c.Texto(QStringLiteral("infAdProd"));

    c.Extrai(2, QStringLiteral("prod"));
    TProd& prod = item.Prod;
    prod.cProd = c.Texto(QStringLiteral("cProd"));
    prod.cEAN = c.Texto(QStringLiteral("cEAN"));
    prod.xProd = c.Texto(QStringLiteral("xProd"));
    prod.NCM = c.Texto(QStringLiteral("NCM"));
    prod.CEST = c.Texto(QStringLiteral("CEST"));
    if (V4) {
        prod.indEscala = c.Converter(CodigoParaIndEscala, c.Texto(QStringLiteral("indEscala")));
        prod.CNPJFab = c.Texto(QStringLiteral("CNPJFab"));
        prod.cBenef = c.Texto(QStringLiteral("cBenef"));
    }
    prod.EXTIPI = c.Texto(QStringLiteral("EXTIPI"));
    prod.CFOP = c.TextoEsp(QStringLiteral("CFOP"));
    prod.uCom = c.Texto(QStringLiteral("uCom"));
    prod.qCom = c.Moeda(QStringLiteral("qCom"), tcDe4);
    prod.vUnCom = c.Decimal(QStringLiteral("vUnCom"), tcDe10);
    prod.vProd = c.Moeda(QStringLiteral("vProd"));
    prod.cEANTrib = c.Texto(QStringLiteral("cEANTrib"));
    prod.uTrib = c.Texto(QStringLiteral("uTrib"));
    prod.qTrib = c.Moeda(QStringLiteral("qTrib"), tcDe4);
    prod.vUnTrib = c.Decimal(QStringLiteral("vUnTrib"), tcDe10);
    prod.vFrete = c.Moeda(QStringLiteral("vFrete"));
    prod.vSeg = c.Moeda(QStringLiteral("vSeg"));
    prod.vDesc = c.Moeda(QStringLiteral("vDesc"));
    prod.vOutro = c.Moeda(QStringLiteral("vOutro"));
    // Read as a number and converted back to text, so an absent indTot is «0».
    prod.IndTot = c.Converter(CodigoParaIndicadorTotal, Leitor.rCampo(tcDe2, QStringLiteral("indTot")).toString());
    prod.xPed = c.Texto(QStringLiteral("xPed"));
    prod.nItemPed = c.Texto(QStringLiteral("nItemPed"));
    prod.nRECOPI = c.Texto(QStringLiteral("nRECOPI"));
    prod.nFCI = c.Texto(QStringLiteral("nFCI"));

    // The subgroups are cut from prod, which stays at level 2 throughout.
    prod.NVE.Clear();
    for (int j = 1; c.Extrai(3, QStringLiteral("NVE"), j); ++j)
        prod.NVE.Add().NVE = c.Texto(QStringLiteral("NVE"));

    prod.DI.Clear();
    for (int j = 1; c.Extrai(3, QStringLiteral("DI"), j); ++j) {
        TDICollectionItem& di = prod.DI.Add();
        di.nDi = c.Texto(QStringLiteral("nDI"));
        di.dDi = c.Data(QStringLiteral("dDI"));
        di.xLocDesemb = c.Texto(QStringLiteral("xLocDesemb"));
        di.UFDesemb = c.Texto(QStringLiteral("UFDesemb"));
        di.dDesemb = c.Data(QStringLiteral("dDesemb"));
        di.tpViaTransp = c.Converter(CodigoParaTipoViaTransp, QString::number(c.Inteiro(QStringLiteral("tpViaTransp"))));
        di.vAFRMM = c.Moeda(QStringLiteral("vAFRMM"));
        di.tpIntermedio = c.Converter(CodigoParaTipoIntermedio, QString::number(c.Inteiro(QStringLiteral("tpIntermedio"))));
        di.CNPJ = c.CNPJCPF();
        di.UFTerceiro = c.Texto(QStringLiteral("UFTerceiro"));
        di.cExportador = c.Texto(QStringLiteral("cExportador"));
        di.adi.Clear();
        for (int k = 1; c.Extrai(4, QStringLiteral("adi"), k); ++k) {
            TAdiCollectionItem& adi = di.adi.Add();
            adi.nAdicao = c.Inteiro(QStringLiteral("nAdicao"));
            adi.nSeqAdi = c.Inteiro(QStringLiteral("nSeqAdic"));
            adi.cFabricante = c.Texto(QStringLiteral("cFabricante"));
            adi.vDescDI = c.Moeda(QStringLiteral("vDescDI"));
            adi.nDraw = c.Texto(QStringLiteral("nDraw"));
        }
    }

    prod.detExport.Clear();
    for (int j = 1; c.Extrai(3, QStringLiteral("detExport"), j); ++j) {
        TdetExportCollectionItem& exp = prod.detExport.Add();
        exp.nDraw = c.Texto(QStringLiteral("nDraw"));
        // Without exportInd the current group is empty and these read empty or zero.
        c.Extrai(4, QStringLiteral("exportInd"));
        exp.nRE = c.Texto(QStringLiteral("nRE"));
        exp.chNFe = c.Texto(QStringLiteral("chNFe"));
        exp.qExport = c.Moeda(QStringLiteral("qExport"), tcDe4);
    }

    prod.rastro.Clear();
    for (int j = 1; c.Extrai(3, QStringLiteral("rastro"), j); ++j) {
        TrastroCollectionItem& r = prod.rastro.Add();
        r.nLote = c.Texto(QStringLiteral("nLote"));
        r.qLote = c.Moeda(QStringLiteral("qLote"), tcDe3);
        r.dFab = c.Data(QStringLiteral("dFab"));
        r.dVal = c.Data(QStringLiteral("dVal"));
        r.cAgreg = c.Texto(QStringLiteral("cAgreg"));
    }

    if (c.Extrai(3, QStringLiteral("veicProd"))) {
        TveicProd& v = prod.veicProd;
        v.tpOP = c.Converter(CodigoParaTipoOperacao, c.Texto(QStringLiteral("tpOp")));
        v.chassi = c.Texto(QStringLiteral("chassi"));
        v.cCor = c.Texto(QStringLiteral("cCor"));
        v.xCor = c.Texto(QStringLiteral("xCor"));
        v.pot = c.Texto(QStringLiteral("pot"));
        v.Cilin = c.Texto(QStringLiteral("cilin"));
        v.pesoL = c.Texto(QStringLiteral("pesoL"));
        v.pesoB = c.Texto(QStringLiteral("pesoB"));
        v.nSerie = c.Texto(QStringLiteral("nSerie"));
        v.tpComb = c.Texto(QStringLiteral("tpComb"));
        v.nMotor = c.Texto(QStringLiteral("nMotor"));
        v.CMT = c.Texto(QStringLiteral("CMT"));
        v.dist = c.Texto(QStringLiteral("dist"));
        v.anoMod = c.Inteiro(QStringLiteral("anoMod"));
        v.anoFab = c.Inteiro(QStringLiteral("anoFab"));
        v.tpPint = c.Texto(QStringLiteral("tpPint"));
        v.tpVeic = c.Inteiro(QStringLiteral("tpVeic"));
        v.espVeic = c.Inteiro(QStringLiteral("espVeic"));
        v.VIN = c.Texto(QStringLiteral("VIN"));
        v.condVeic = c.Converter(CodigoParaCondicaoVeiculo, c.Texto(QStringLiteral("condVeic")));
        v.cMod = c.Texto(QStringLiteral("cMod"));
        v.cCorDENATRAN = c.Texto(QStringLiteral("cCorDENATRAN"));
        v.lota = c.Inteiro(QStringLiteral("lota"));
        v.tpRest = c.Inteiro(QStringLiteral("tpRest"));
    }

    prod.med.Clear();
    for (int j = 1; c.Extrai(3, QStringLiteral("med"), j); ++j) {
        TmedCollectionItem& m = prod.med.Add();
        m.cProdANVISA = c.Texto(QStringLiteral("cProdANVISA"));
        m.nLote = c.Texto(QStringLiteral("nLote"));
        m.qLote = c.Moeda(QStringLiteral("qLote"), tcDe3);
        m.dFab = c.Data(QStringLiteral("dFab"));
        m.dVal = c.Data(QStringLiteral("dVal"));
        m.vPMC = c.Moeda(QStringLiteral("vPMC"));
    }

    prod.arma.Clear();
    for (int j = 1; c.Extrai(3, QStringLiteral("arma"), j); ++j) {
        TarmaCollectionItem& a = prod.arma.Add();
        a.tpArma = c.Converter(CodigoParaTipoArma, c.Texto(QStringLiteral("tpArma")));
        a.nSerie = c.Texto(QStringLiteral("nSerie"));
        a.nCano = c.Texto(QStringLiteral("nCano"));
        a.descr = c.Texto(QStringLiteral("descr"));
    }

    if (c.Extrai(3, QStringLiteral("comb")))
        LerComb(c, prod.comb);
}
