/*
 * Checks which fields GerarXml rewrites in the invoice it is given. TNFeW works on the caller's
 * TNFe, so the tests ignore the XML and read the adjusted field back from the same object. Each
 * case starts from an invoice that has not been through GerarXml yet, because a run changes the
 * values a second one would read. Three of the tests also vary the layout version, since the same
 * input gives different results on either side of a version limit.
 */
#include <gtest/gtest.h>

#include "nfe/NFe.h"
#include "nfe/NFeW.h"

namespace {

// Picks the ST amount regenerar fills in: Ret sets vICMSSTRet, Dest sets vBCSTDest, and Nenhum
// leaves both at their defaults.
enum class ST { Nenhum, Ret, Dest };

struct CasoIcms {
    TpcnCRT CRT;
    double versao;
    TpcnCSTIcms CST;
    ST st;
    const char* UFST;
    double pBCOp;
    TpcnISSQNcSitTrib cSitTrib;
    const char* cListServ;
    TpcnCSTIcms esperado;
};

// Returns the CST the item has after the writer ran, which equals c.CST when no rule applied.
TpcnCSTIcms regenerar(const CasoIcms& c)
{
    TNFe nfe;
    nfe.infNFe.SetVersao(c.versao);
    nfe.Emit.CRT = c.CRT;
    TICMS& icms = nfe.Det.Add().Imposto.ICMS;
    icms.CST = c.CST;
    if (c.st == ST::Ret)
        icms.vICMSSTRet = Currency::fromDouble(-1);   // negative values count
    if (c.st == ST::Dest)
        icms.vBCSTDest = Currency::fromDouble(10);
    icms.UFST = QLatin1String(c.UFST);
    icms.pBCOp = Currency::fromDouble(c.pBCOp);
    nfe.Det.Items(0).Imposto.ISSQN.cSitTrib = c.cSitTrib;
    nfe.Det.Items(0).Imposto.ISSQN.cListServ = QLatin1String(c.cListServ);
    TNFeW(nfe).GerarXml();
    return nfe.Det.Items(0).Imposto.ICMS.CST;
}

} // namespace

TEST(TNFeW, RefinesIcmsCstOfGoodsUnderNormalRegime)
{
    const auto N = ISSQNcSitTribVazio;
    // The first three rows change one input at a time: cst41 with an ST amount becomes cstRep41,
    // but stays as it is without the amount or under crtSimplesNacional. crtSimplesExcessoReceita
    // is refined like the normal regime.
    const CasoIcms casos[] = {
        {crtRegimeNormal, 4.0, cst41, ST::Ret, "", 0, N, "", cstRep41},
        {crtRegimeNormal, 4.0, cst41, ST::Nenhum, "", 0, N, "", cst41},
        {crtSimplesNacional, 4.0, cst41, ST::Ret, "", 0, N, "", cst41},
        {crtSimplesExcessoReceita, 4.0, cst10, ST::Nenhum, "SP", 0, N, "", cstPart10},
        {crtRegimeNormal, 4.0, cst90, ST::Nenhum, "", 0.5, N, "", cstPart90},
        {crtRegimeNormal, 4.0, cst90, ST::Dest, "", 0, N, "", cst90},
        // Only a layout after 4.00 knows the repassed CST 60.
        {crtRegimeNormal, 4.0, cst60, ST::Dest, "", 0, N, "", cst60},
        {crtRegimeNormal, 4.01, cst60, ST::Dest, "", 0, N, "", cstRep60},
        // Service items are left alone; a service list code makes one only after layout 3.00.
        {crtRegimeNormal, 4.0, cst41, ST::Ret, "", 0, ISSQNcSitTribNORMAL, "", cst41},
        {crtRegimeNormal, 3.1, cst41, ST::Ret, "", 0, N, "14.01", cst41},
        {crtRegimeNormal, 3.0, cst41, ST::Ret, "", 0, N, "14.01", cstRep41},
    };
    for (const CasoIcms& c : casos)
        EXPECT_EQ(regenerar(c), c.esperado) << NomeMembro(c.CST) << " v" << c.versao << " " << NomeMembro(c.CRT);
}

TEST(TNFeW, FillsIpiFrameworkCodeOfInformedIpi)
{
    struct Caso { int modelo; double versao; TpcnCstIpi CST; double vIPI; const char* cEnq; TpcnISSQNcSitTrib sit; const char* esperado; };
    // An empty cEnq becomes 999 for ipi99 or a non-zero vIPI, so ipi00 with 0 stays empty. A code
    // already given, such as 123, is kept, and model 65 gets none. The last two rows show a
    // service item left empty in layout 2.00 but filled in 3.10.
    const Caso casos[] = {
        {55, 4.0, ipi99, 0, "", ISSQNcSitTribVazio, "999"},
        {55, 4.0, ipi00, 1.5, "", ISSQNcSitTribVazio, "999"},
        {55, 4.0, ipi00, 0, "", ISSQNcSitTribVazio, ""},
        {55, 4.0, ipi50, 0, "123", ISSQNcSitTribVazio, "123"},
        {65, 4.0, ipi50, 1.5, "", ISSQNcSitTribVazio, ""},
        {55, 2.0, ipi50, 1.5, "", ISSQNcSitTribNORMAL, ""},
        {55, 3.1, ipi50, 1.5, "", ISSQNcSitTribNORMAL, "999"},
    };
    for (const Caso& c : casos) {
        TNFe nfe;
        nfe.infNFe.SetVersao(c.versao);
        nfe.Ide.modelo = c.modelo;
        // A reference into the invoice, so the check after GerarXml sees what the writer stored
        // there.
        TDetCollectionItem& item = nfe.Det.Add();
        item.Imposto.IPI.CST = c.CST;
        item.Imposto.IPI.vIPI = Currency::fromDouble(c.vIPI);
        item.Imposto.IPI.cEnq = QLatin1String(c.cEnq);
        item.Imposto.ISSQN.cSitTrib = c.sit;
        TNFeW(nfe).GerarXml();
        EXPECT_EQ(item.Imposto.IPI.cEnq.toStdString(), c.esperado) << c.modelo << " v" << c.versao << " " << NomeMembro(c.CST);
    }
}

TEST(TNFeW, RecipientIsContributorBeforeLayout310)
{
    for (const auto& [versao, esperado] : {std::pair{3.0, inContribuinte}, std::pair{3.1, inNaoContribuinte}}) {
        TNFe nfe;
        nfe.infNFe.SetVersao(versao);
        nfe.Dest.indIEDest = inNaoContribuinte;
        TNFeW(nfe).GerarXml();
        EXPECT_EQ(nfe.Dest.indIEDest, esperado) << versao;
    }
}

TEST(TNFeW, SignatureReferenceIsTheRebuiltKeyWhenTheSignatureIsComplete)
{
    TNFe nfe;
    nfe.Ide.cUF = 35;
    nfe.Ide.cNF = 1;
    nfe.signature.DigestValue = QStringLiteral("d");
    nfe.signature.SignatureValue = QStringLiteral("s");
    nfe.signature.X509Certificate = QStringLiteral("c");
    nfe.signature.URI = QStringLiteral("#NFe1");
    // Copied before the first GerarXml, while the URI is still the one set above; the two invoices
    // then differ only in the certificate.
    TNFe semCertificado = nfe;
    semCertificado.signature.X509Certificate.clear();

    TNFeW(nfe).GerarXml();
    // The ID carries a three-character prefix that the reference leaves out, hence mid(3) and 44
    // characters.
    EXPECT_EQ(nfe.signature.URI, nfe.infNFe.ID.mid(3));
    EXPECT_EQ(nfe.signature.URI.size(), 44);
    TNFeW(semCertificado).GerarXml();
    EXPECT_EQ(semCertificado.signature.URI, QStringLiteral("#NFe1"));
}
