#include <gtest/gtest.h>

#include "nfe/NFeComponent.h"
#include "support/CamposModelo.h"
#include "support/Fixtures.h"

// The model's description reaches every group and collection: a copy of a document rich in
// groups compares equal field by field, and stays equal when the original changes deep down.
TEST(CamposModelo, CopiaDeUmDocumentoCompletoIgualCampoACampoEIndependente)
{
    LEITOR_REQUIRE_SAMPLES();
    TNFeComponent componente;
    ASSERT_TRUE(componente.NotasFiscais.LoadFromFile(
        testsupport::samplePath(QStringLiteral("v400-envinfe-3nfe-todas-tags-bom.xml")), true));
    TNFe& original = componente.NotasFiscais.GetItem(0).NFe;
    const QMap<QString, QString> antes = testsupport::camposDe(original);
    // Paths from every level: a top group, an item's nested group, a collection inside a
    // collection, and the payment collection's own field.
    for (const char* caminho : {"Ide.nNF", "Det[0].Prod.comb.CIDE.vCIDE", "Det[0].Imposto.ICMS.CST",
                                "Transp.Vol[0].Lacres.Count", "pag.vTroco", "pag.Items.Count", "Det.Count"})
        EXPECT_TRUE(antes.contains(QString::fromLatin1(caminho))) << caminho;

    TNFe copia;
    copia.Assign(original);
    EXPECT_EQ(testsupport::camposDe(copia), antes);

    original.Det[0].Prod.comb.CIDE.vCIDE = Currency::fromInt(99);
    original.Transp.Vol.Add();
    original.pag.vTroco = Currency::fromInt(7);
    const QMap<QString, QString> depois = testsupport::camposDe(original);
    EXPECT_EQ(testsupport::camposDe(copia), antes);
    EXPECT_EQ(depois.value(QStringLiteral("Det[0].Prod.comb.CIDE.vCIDE")), QStringLiteral("99"));
    EXPECT_NE(depois.value(QStringLiteral("Transp.Vol.Count")), antes.value(QStringLiteral("Transp.Vol.Count")));
}
