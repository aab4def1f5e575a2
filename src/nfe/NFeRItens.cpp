/*
 * Turns the det groups of the document into entries of NFe.Det. LerItens takes a list of item
 * cuts, made beforehand or on the spot, points the reader at one cut at a time and has LerProd and
 * then LerImposto fill the new entry. The field calls read from the group cut last, so the fields
 * of a group are taken before its subgroups are cut. An error met while cutting is kept in
 * FErroItens and thrown after the items that could be cut have been read.
 */
#include <QLocale>

#include <cmath>

#include "nfe/NFe.h"
#include "nfe/NFeR.h"
#include "nfe/NFeRIBSCBS.h"
#include "nfe/CamposDoGrupo.h"
#include "nfe/Limites.h"
#include "nfe/NFeException.h"
#include "nfe/SeparadorItens.h"
#include "util/IntegerText.h"
#include "util/Win1252.h"

namespace {

// The number of «<det nItem="n">»: the text after the opening quote up to the next quote of the
// document's kind. A number in the other kind of quote therefore fails the conversion.
int NumeroDoItem(QByteArrayView item, char aspas)
{
    // Six characters of the name plus the opening quote make 7. In «<det nItem="12">» the name is
    // at 5, so the number starts at 12, the closing quote is at 14 and the slice is 2 bytes long.
    const qsizetype inicio = item.indexOf("nItem=") + 7;
    // An item that ends right after the equals sign would put the start past its end, so it is not
    // searched. That case and a missing closing quote both give an empty number, which the
    // conversion refuses.
    const qsizetype fim = inicio > item.size() ? -1 : item.indexOf(aspas, inicio);
    const QByteArrayView numero = fim < 0 ? QByteArrayView() : item.sliced(inicio, fim - inicio);
    return util::StrToInt(util::fromWin1252(numero));
}

// A number as QString::number(v, 'g', shortest) writes it; a single digit, as indTot always is,
// without the general work.
QString textoDoNumero(double v)
{
    // Negative zero compares equal to 0, so signbit is what sends it to the general conversion.
    // 3.0 gives «3» here, while 1.5 and 10 go on to the line below.
    if (v >= 0 && v <= 9 && v == std::trunc(v) && !std::signbit(v))
        return QString(QChar(u'0' + static_cast<int>(v)));
    return QString::number(v, 'g', QLocale::FloatingPointShortest);
}

// Expects the comb group to be the current one. Its own fields are read first, because each level
// 4 cut that follows changes the current group; a subgroup that is not found leaves its part of
// comb as it was.
void LerComb(CamposDoGrupo& c, TComb& comb)
{
    comb.cProdANP = c.Inteiro("cProdANP");
    comb.pMixGN = c.Moeda("pMixGN", tcDe4);
    comb.descANP = c.Texto("descANP");
    comb.pGLP = c.Moeda("pGLP", tcDe4);
    comb.pGNn = c.Moeda("pGNn", tcDe4);
    comb.pGNi = c.Moeda("pGNi", tcDe4);
    comb.vPart = c.Moeda("vPart");
    comb.CODIF = c.TextoEsp("CODIF");
    comb.qTemp = c.Moeda("qTemp", tcDe4);
    // This tag is read twice, here for comb and again below for ICMSCons, each time from the group
    // that is current at that moment.
    comb.UFcons = c.Texto("UFCons");

    if (c.Extrai(4, "CIDE")) {
        comb.CIDE.qBCProd = c.Moeda("qBCProd", tcDe4);
        comb.CIDE.vAliqProd = c.Moeda("vAliqProd", tcDe4);
        comb.CIDE.vCIDE = c.Moeda("vCIDE");
    }
    if (c.Extrai(4, "encerrante")) {
        comb.encerrante.nBico = c.Inteiro("nBico");
        comb.encerrante.nBomba = c.Inteiro("nBomba");
        comb.encerrante.nTanque = c.Inteiro("nTanque");
        comb.encerrante.vEncIni = c.Moeda("vEncIni", tcDe3);
        comb.encerrante.vEncFin = c.Moeda("vEncFin", tcDe3);
    }
    if (c.Extrai(4, "ICMSComb")) {
        comb.ICMS.vBCICMS = c.Moeda("vBCICMS");
        comb.ICMS.vICMS = c.Moeda("vICMS");
        comb.ICMS.vBCICMSST = c.Moeda("vBCICMSST");
        comb.ICMS.vICMSST = c.Moeda("vICMSST");
    }
    if (c.Extrai(4, "ICMSInter")) {
        comb.ICMSInter.vBCICMSSTDest = c.Moeda("vBCICMSSTDest");
        comb.ICMSInter.vICMSSTDest = c.Moeda("vICMSSTDest");
    }
    if (c.Extrai(4, "ICMSCons")) {
        comb.ICMSCons.vBCICMSSTCons = c.Moeda("vBCICMSSTCons");
        comb.ICMSCons.vICMSSTCons = c.Moeda("vICMSSTCons");
        comb.ICMSCons.UFcons = c.Texto("UFCons");
    }
}

} // namespace

// Replaces the whole item list. Cuts left in FItens are used when FItensCortados is set; otherwise
// the document in the reader is cut here first.
void TNFeR::LerItens()
{
    if (!FItensCortados) {
        const QByteArray documento = Leitor.Arquivo;
        const SeparadorItens separador(documento);
        FItens.clear();
        for (const SeparadorItens::Trecho& t : separador.itens())
            FItens.append(cortarItem(documento, t.de, t.ate));
        // Kept rather than thrown, so the items cut before the error are still read.
        FErroItens = separador.erro();
    }
    // The flag and the list are used up before anything below can throw, so the next call cuts its
    // own document instead of reusing these items.
    FItensCortados = false;
    const QList<ItemCortado> itens = std::move(FItens);
    FItens.clear();
    NFe.Det.Clear();
    const QByteArray inicioDet = QByteArrayLiteral("det nItem=") + Aspas;
    // A count equal to the limit still passes. One more throws before any item is read, when
    // NFe.Det is already empty.
    if (itens.size() > limites::ItensDoDocumento)
        throw ENFeLimite(QStringLiteral("A NF-e tem mais de %1 itens, o limite do leiaute.").arg(limites::ItensDoDocumento));
    for (qsizetype i = 0; i < itens.size(); ++i) {
        const ItemCortado& corte = itens[i];
        // The field reader sees only this item while it is read.
        if (corte.proprio.isEmpty())
            Leitor.DefinirTrechoDoArquivo(corte.de, corte.ate);
        else
            Leitor.DefinirTrechoDoArquivo(corte.proprio);
        // A cut either carries its own bytes in proprio or is the range from de up to, but not
        // including, ate of the file. This is a view of those bytes, so neither they nor itens may
        // change while it is in use.
        const QByteArrayView det = corte.proprio.isEmpty()
            ? QByteArrayView(Leitor.Arquivo).sliced(corte.de, corte.ate - corte.de) : QByteArrayView(corte.proprio);
        if (!det.startsWith("<det nItem=")) {
            // Without the attribute there is no number to look for: the item is the group.
            Leitor.DefinirGrupoComoTrecho(1);
        } else {
            const int nItem = NumeroDoItem(det, Aspas);
            // The number goes back to text in its plain form: 3 gives «det nItem="3"» when the
            // document uses double quotes. A wrong number has already stopped the load here,
            // before an entry is added.
            const QByteArray inicio = inicioDet + QByteArray::number(nItem) + Aspas;
            if (!Leitor.Extrai(1, inicio.constData(), "det")) {
                // An attribute written otherwise («02», « 2») is not found again by its number. Level 1
                // would still hold an earlier group (the previous item), so read an empty item instead.
                Leitor.DefinirTrechoDoArquivo(QByteArrayLiteral("<det></det>"));
                Leitor.Extrai(1, "det");
            } else if (Leitor.Grupo().size() != det.size()) {
                // A «</det>» in a decoded text ended the group early; the item was cut on the markup.
                Leitor.DefinirGrupoComoTrecho(1);
            }
        }
        TDetCollectionItem& item = NFe.Det.Add();
        // The position in the document, whatever the attribute says.
        item.Prod.nItem = static_cast<int>(i) + 1;
        // LerProd comes first because it reads fields of det itself, which is still the current
        // group at this point.
        LerProd(item);
        LerImposto(item);
    }
    // The groups after the items are searched in the whole document, so the reader must leave the
    // last item. The kept error is thrown after that, with the items read so far already in
    // NFe.Det.
    Leitor.RestaurarArquivo();
    if (!FErroItens.isEmpty())
        throw ENFeException(FErroItens);
}

void TNFeR::LerProd(TDetCollectionItem& item)
{
    CamposDoGrupo& c = *this;
    // infAdProd and vItem belong to det, not to prod, so they have to be read before prod becomes
    // the current group.
    item.infAdProd = c.Texto("infAdProd");
    item.vItem = c.MoedaSe("vItem");
    item.DFeReferenciado = LerDFeReferenciado(c, 2);

    // The result is not tested: without prod the current group is empty and the fields below read
    // empty or zero, but the item still counts.
    c.Extrai(2, "prod");
    TProd& prod = item.Prod;
    prod.cProd = c.Texto("cProd");
    prod.cEAN = c.Texto("cEAN");
    prod.xProd = c.Texto("xProd");
    prod.NCM = c.Texto("NCM");
    prod.CEST = c.Texto("CEST");
    // For other layouts these three keep the defaults of the new entry.
    if (V4) {
        c.Codigo(prod.indEscala, "indEscala");
        prod.CNPJFab = c.Texto("CNPJFab");
        prod.cBenef = c.Texto("cBenef");
    }
    prod.EXTIPI = c.Texto("EXTIPI");
    prod.CFOP = c.TextoEsp("CFOP");
    prod.uCom = c.Texto("uCom");
    prod.qCom = c.Moeda("qCom", tcDe4);
    prod.vUnCom = c.Decimal("vUnCom", tcDe10);
    prod.vProd = c.Moeda("vProd");
    prod.cEANTrib = c.Texto("cEANTrib");
    prod.uTrib = c.Texto("uTrib");
    prod.qTrib = c.Moeda("qTrib", tcDe4);
    prod.vUnTrib = c.Decimal("vUnTrib", tcDe10);
    prod.vFrete = c.Moeda("vFrete");
    prod.vSeg = c.Moeda("vSeg");
    prod.vDesc = c.Moeda("vDesc");
    prod.vOutro = c.Moeda("vOutro");
    // Read as a number and converted back to text, so an absent indTot is «0».
    // Read as a number: «01» and «1.0» count as 1.
    c.CodigoDoTexto(prod.IndTot, "indTot", textoDoNumero(c.Decimal("indTot")));
    prod.xPed = c.Texto("xPed");
    prod.nItemPed = c.Texto("nItemPed");
    prod.nRECOPI = c.Texto("nRECOPI");
    prod.nFCI = c.Texto("nFCI");

    // The subgroups are cut from prod, which stays at level 2 throughout.
    prod.NVE.Clear();
    // NVE holds its text directly, so the group and the field have the same tag. The entry is
    // added and filled in one step.
    for (int j = 1; c.Extrai(3, "NVE", j); ++j)
        prod.NVE.Add().NVE = c.Texto("NVE");

    prod.DI.Clear();
    // The fields of DI are read before the adi loop, which makes an adi group the current one. The
    // next DI is then cut from prod again, not from the last adi.
    for (int j = 1; c.Extrai(3, "DI", j); ++j) {
        TDICollectionItem& di = prod.DI.Add();
        di.nDi = c.Texto("nDI");
        di.dDi = c.Data("dDI");
        di.xLocDesemb = c.Texto("xLocDesemb");
        di.UFDesemb = c.Texto("UFDesemb");
        di.dDesemb = c.Data("dDesemb");
        c.CodigoDoTexto(di.tpViaTransp, "tpViaTransp", c.Numero("tpViaTransp"));
        di.vAFRMM = c.Moeda("vAFRMM");
        c.CodigoDoTexto(di.tpIntermedio, "tpIntermedio", c.Numero("tpIntermedio"));
        di.CNPJ = c.CNPJCPF();
        di.UFTerceiro = c.Texto("UFTerceiro");
        di.cExportador = c.Texto("cExportador");
        di.adi.Clear();
        // k starts again at 1 for each DI because the groups are counted inside it: a DI with two
        // adi groups ends its loop at k = 3.
        for (int k = 1; c.Extrai(4, "adi", k); ++k) {
            TAdiCollectionItem& adi = di.adi.Add();
            adi.nAdicao = c.Inteiro("nAdicao");
            adi.nSeqAdi = c.Inteiro("nSeqAdic");
            adi.cFabricante = c.Texto("cFabricante");
            adi.vDescDI = c.Moeda("vDescDI");
            adi.nDraw = c.Texto("nDraw");
        }
    }

    prod.detExport.Clear();
    for (int j = 1; c.Extrai(3, "detExport", j); ++j) {
        TdetExportCollectionItem& exp = prod.detExport.Add();
        // nDraw belongs to detExport itself, so it is read before exportInd is cut.
        exp.nDraw = c.Texto("nDraw");
        // Without exportInd the current group is empty and these read empty or zero.
        c.Extrai(4, "exportInd");
        exp.nRE = c.Texto("nRE");
        exp.chNFe = c.Texto("chNFe");
        exp.qExport = c.Moeda("qExport", tcDe4);
    }

    prod.rastro.Clear();
    for (int j = 1; c.Extrai(3, "rastro", j); ++j) {
        TrastroCollectionItem& r = prod.rastro.Add();
        r.nLote = c.Texto("nLote");
        r.qLote = c.Moeda("qLote", tcDe3);
        r.dFab = c.Data("dFab");
        r.dVal = c.Data("dVal");
        r.cAgreg = c.Texto("cAgreg");
    }

    // At most one such group is read, so there is no list to clear; without it prod.veicProd keeps
    // its defaults.
    if (c.Extrai(3, "veicProd")) {
        TveicProd& v = prod.veicProd;
        c.Codigo(v.tpOP, "tpOp");
        v.chassi = c.Texto("chassi");
        v.cCor = c.Texto("cCor");
        v.xCor = c.Texto("xCor");
        v.pot = c.Texto("pot");
        v.Cilin = c.Texto("cilin");
        v.pesoL = c.Texto("pesoL");
        v.pesoB = c.Texto("pesoB");
        v.nSerie = c.Texto("nSerie");
        v.tpComb = c.Texto("tpComb");
        v.nMotor = c.Texto("nMotor");
        v.CMT = c.Texto("CMT");
        v.dist = c.Texto("dist");
        v.anoMod = c.Inteiro("anoMod");
        v.anoFab = c.Inteiro("anoFab");
        v.tpPint = c.Texto("tpPint");
        v.tpVeic = c.Inteiro("tpVeic");
        v.espVeic = c.Inteiro("espVeic");
        v.VIN = c.Texto("VIN");
        c.Codigo(v.condVeic, "condVeic");
        v.cMod = c.Texto("cMod");
        v.cCorDENATRAN = c.Texto("cCorDENATRAN");
        v.lota = c.Inteiro("lota");
        v.tpRest = c.Inteiro("tpRest");
    }

    prod.med.Clear();
    for (int j = 1; c.Extrai(3, "med", j); ++j) {
        TmedCollectionItem& m = prod.med.Add();
        m.cProdANVISA = c.Texto("cProdANVISA");
        m.nLote = c.Texto("nLote");
        m.qLote = c.Moeda("qLote", tcDe3);
        m.dFab = c.Data("dFab");
        m.dVal = c.Data("dVal");
        m.vPMC = c.Moeda("vPMC");
    }

    prod.arma.Clear();
    for (int j = 1; c.Extrai(3, "arma", j); ++j) {
        TarmaCollectionItem& a = prod.arma.Add();
        c.Codigo(a.tpArma, "tpArma");
        a.nSerie = c.Texto("nSerie");
        a.nCano = c.Texto("nCano");
        a.descr = c.Texto("descr");
    }

    if (c.Extrai(3, "comb"))
        LerComb(c, prod.comb);
}
