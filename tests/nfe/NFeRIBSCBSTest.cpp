#include <gtest/gtest.h>

#include "nfe/NFe.h"
#include "support/CamposModelo.h"
#include "support/Fixtures.h"

namespace {

QMap<QString, QString> camposDaFixture(const char* nome)
{
    TNFe nfe;
    nfe.SetXMLString(testsupport::readBytes(testsupport::fixturePath(QString::fromLatin1(nome))));
    return testsupport::camposDe(nfe);
}

struct Caso {
    const char* caminho;
    const char* esperado;   // nullptr: the path must not exist (group or field absent)
};

void conferir(const QMap<QString, QString>& campos, std::initializer_list<Caso> casos)
{
    for (const Caso& c : casos) {
        const QString caminho = QString::fromLatin1(c.caminho);
        if (!c.esperado)
            EXPECT_FALSE(campos.contains(caminho)) << c.caminho;
        else
            EXPECT_EQ(campos.value(caminho, QStringLiteral("<ausente>")), QString::fromUtf8(c.esperado)) << c.caminho;
    }
}

} // namespace

// Every value from its own group: the item's gTransfCred and gAjusteCompet repeat vIBS and vCBS,
// IBSCBSTot repeats vDif in gIBSUF, gIBSMun and gCBS, and the IS repeats the product's uTrib
// and qTrib; none of them may reach another group's field.
TEST(NFeRIBSCBS, CadaValorDoSeuGrupo)
{
    conferir(camposDaFixture("reforma-2026-normal.xml"), {
        {"Ide.cMunFGIBS", "3550308"},
        {"Ide.cMunFG", "3550308"},
        {"Ide.tpNF", "tnSaida"},
        {"Ide.tpNFDebito", nullptr},
        {"Ide.gCompraGov.tpEnteGov", nullptr},
        // item 1: full taxation with a deferral on the state IBS, and IS
        {"Det[0].Imposto.IBSCBS.CST", "000"},
        {"Det[0].Imposto.IBSCBS.cClassTrib", "000001"},
        {"Det[0].Imposto.IBSCBS.gIBSCBS.vBC", "100"},
        {"Det[0].Imposto.IBSCBS.gIBSCBS.gIBSUF.pIBSUF", "0.1"},
        {"Det[0].Imposto.IBSCBS.gIBSCBS.gIBSUF.gDif.pDif", "10"},
        {"Det[0].Imposto.IBSCBS.gIBSCBS.gIBSUF.gDif.vDif", "0.01"},
        {"Det[0].Imposto.IBSCBS.gIBSCBS.gIBSUF.vIBSUF", "0.1"},
        {"Det[0].Imposto.IBSCBS.gIBSCBS.gIBSMun.gDif.vDif", nullptr},
        {"Det[0].Imposto.IBSCBS.gIBSCBS.vIBS", "0.1"},
        {"Det[0].Imposto.IBSCBS.gIBSCBS.gCBS.pCBS", "0.9"},
        {"Det[0].Imposto.IBSCBS.gIBSCBS.gCBS.vCBS", "0.9"},
        {"Det[0].Imposto.IBSCBS.gIBSCBS.gTribRegular.CSTReg", nullptr},
        {"Det[0].Imposto.IS.CSTIS", "000"},
        {"Det[0].Imposto.IS.vBCIS", "100"},
        {"Det[0].Imposto.IS.pIS", "10"},
        {"Det[0].Imposto.IS.uTrib", "L"},
        {"Det[0].Imposto.IS.qTrib", "3.5"},
        {"Det[0].Imposto.IS.vIS", "10"},
        {"Det[0].Prod.uTrib", "UN"},
        {"Det[0].Prod.qTrib", "10"},
        {"Det[0].vItem", "111"},
        {"Det[0].DFeReferenciado.chaveAcesso", nullptr},
        // item 2: reduced rates; a later group's vIBS and vCBS stay in it
        {"Det[1].Imposto.IBSCBS.gIBSCBS.gIBSUF.gRed.pAliqEfet", "0.06"},
        {"Det[1].Imposto.IBSCBS.gIBSCBS.gCBS.gRed.pRedAliq", "40"},
        {"Det[1].Imposto.IBSCBS.gIBSCBS.vIBS", "0.06"},
        {"Det[1].Imposto.IBSCBS.gIBSCBS.gCBS.vCBS", "0.54"},
        {"Det[1].Imposto.IBSCBS.gAjusteCompet.competApur", "2025-12"},
        {"Det[1].Imposto.IBSCBS.gAjusteCompet.vIBS", "7.77"},
        {"Det[1].Imposto.IBSCBS.gAjusteCompet.vCBS", "8.88"},
        {"Det[1].Imposto.IS.vIS", nullptr},
        // item 3: not taxed, no values; the credit transfer's vIBS makes none
        {"Det[2].Imposto.IBSCBS.CST", "410"},
        {"Det[2].Imposto.IBSCBS.gIBSCBS.vIBS", nullptr},
        {"Det[2].Imposto.IBSCBS.gTransfCred.vIBS", "5.55"},
        {"Det[2].Imposto.IBSCBS.gTransfCred.vCBS", "6.66"},
        // totals
        {"Total.ISTot.vIS", "10"},
        {"Total.IBSCBSTot.vBCIBSCBS", "200"},
        {"Total.IBSCBSTot.gIBS.gIBSUF.vDif", "0.01"},
        {"Total.IBSCBSTot.gIBS.gIBSUF.vIBSUF", "0.16"},
        {"Total.IBSCBSTot.gIBS.vIBS", "0.16"},
        {"Total.IBSCBSTot.gCBS.vDif", "0"},
        {"Total.IBSCBSTot.gCBS.vCBS", "1.44"},
        {"Total.IBSCBSTot.gMono.vIBSMono", nullptr},
        {"Total.vNFTot", "261.6"},
        {"Total.ICMSTot.vNF", "250"},
    });
}

TEST(NFeRIBSCBS, SimplesNacionalENotaDeDebito)
{
    conferir(camposDaFixture("reforma-2026-simples-gtribsn.xml"), {
        {"Emit.CRT", "crtSimplesNacional"},
        {"Det[0].Imposto.IBSCBS.CST", "000"},
        {"Det[0].Imposto.IBSCBS.gIBSCBS.vBC", nullptr},
        {"Det[0].Imposto.IBSCBS.gTribSN.vIBSSN", "0.12"},
        {"Det[0].Imposto.IBSCBS.gTribSN.vCBSSN", "1.08"},
        {"Total.IBSCBSTot.vBCIBSCBS", nullptr},
        {"Total.vNFTot", nullptr},
    });
    conferir(camposDaFixture("reforma-2026-nota-debito.xml"), {
        {"Ide.finNFe", "fnNotaDebito"},
        {"Ide.tpNFDebito", "04"},
        {"Ide.tpNFCredito", nullptr},
        {"Ide.gCompraGov.tpEnteGov", "4"},
        {"Ide.gCompraGov.pRedutor", "12.5"},
        {"Ide.gPagAntecipado.refNFe",
         "35260111222333000181550010000010011123456786|35260111222333000181550010000010021123456791"},
        // the prepayment's keys are no references of the invoice
        {"Ide.NFref.Count", "0"},
        {"Det[0].vItem", "30.3"},
        {"Det[0].DFeReferenciado.chaveAcesso", "35260111222333000181550010000010011123456786"},
        {"Det[0].DFeReferenciado.nItem", "1"},
        {"Total.ISTot.vIS", nullptr},
        {"Total.vNFTot", "30.3"},
    });
    TNFe debito;
    debito.SetXMLString(testsupport::readBytes(testsupport::fixturePath(QStringLiteral("reforma-2026-nota-debito.xml"))));
    EXPECT_EQ(TextoMembro(debito.Ide.finNFe), QStringLiteral("Nota de débito"));
}

// An invoice of before the reform describes none of it.
TEST(NFeRIBSCBS, SemOsGruposNadaDeles)
{
    const QMap<QString, QString> antigo = camposDaFixture("impostos-v400.xml");
    for (auto it = antigo.cbegin(); it != antigo.cend(); ++it)
        for (const char* nome : {"IBSCBS", "ISTot", ".IS.", "vItem", "vNFTot", "cMunFGIBS", "gCompraGov"})
            EXPECT_FALSE(it.key().contains(QLatin1String(nome))) << qPrintable(it.key());
}
