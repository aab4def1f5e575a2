#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "DanfeTeste.h"
#include "danfe/ConfiguracaoJanelaPrincipal.h"
#include "danfe/FormatacaoDANFE.h"
#include "danfe/NFeDANFeRLClass.h"
#include "danfe/NFeDANFeRLRetrato.h"
#include "report/Memo.h"

using namespace danfeteste;

namespace {

class DadosAdicionais : public testing::Test {
protected:
    void SetUp() override
    {
        danfe = CriarDANFEJanelaPrincipal();
        preencherNota(nfe);
        form = std::make_unique<TfrlDANFeRLRetrato>(danfe.get());
        form->FNFe = &nfe;
        form->CopiarConfiguracoes(*danfe);
    }
    QStringList cortar(const QString& texto, int limite)
    {
        report::Memo memo;
        form->InsereLinhas(texto, limite, &memo);
        return memo.lines();
    }

    std::unique_ptr<TNFeDANFeRL> danfe;
    TNFe nfe;
    std::unique_ptr<TfrlDANFeRLRetrato> form;
};

TEST_F(DadosAdicionais, CorteDeLinhas)
{
    EXPECT_EQ(cortar("PRIMEIRA;SEGUNDA", 81), QStringList({"PRIMEIRA;", "SEGUNDA"}));
    EXPECT_EQ(cortar("aaaa bbbb cccc dddd", 10), QStringList({"aaaa bbbb ", "cccc dddd"}));
    // A word longer than the limit is cut at the limit.
    EXPECT_EQ(cortar("abcdefghijkl", 5), QStringList({"abcde", "fghij", "kl"}));
    // A piece left with only its leading space still counts as a line.
    EXPECT_EQ(cortar("abc; ", 81), QStringList({"abc;", ""}));
    EXPECT_TRUE(cortar("", 81).isEmpty());
}

TEST_F(DadosAdicionais, TextosDosGrupos)
{
    TNFrefCollectionItem& r1 = nfe.Ide.NFref.Add();
    r1.refNFe = chaveExemplo;
    TNFrefCollectionItem& r2 = nfe.Ide.NFref.Add();
    r2.refNFe = chaveExemplo;
    TNFrefCollectionItem& r3 = nfe.Ide.NFref.Add();
    r3.refCTe = chaveExemplo;
    const QString k = AgruparChave(chaveExemplo);
    EXPECT_EQ(form->ManterDocreferenciados(),
              "NFe Ref.:(" + k + "), (" + k + "), CTe Ref.:(" + k + ") ");
    form->Config.ImprimirDadosDocReferenciados = false;
    EXPECT_EQ(form->ManterDocreferenciados(), "");

    TobsContCollectionItem& o1 = nfe.InfAdic.obsCont.Add();
    o1.xCampo = "A";
    o1.xTexto = "1";
    TobsContCollectionItem& o2 = nfe.InfAdic.obsCont.Add();
    o2.xCampo = "B";
    o2.xTexto = "2";
    EXPECT_EQ(form->ManterInfContr(), "A: 1;B: 2; ");
    EXPECT_EQ(form->ManterObsFisco(), "");
    nfe.InfAdic.infAdFisco = "FISCO";
    EXPECT_EQ(form->ManterInfAdFisco(), "FISCO");
    nfe.InfAdic.infCpl = "X";
    EXPECT_EQ(form->ManterInfAdFisco(), "FISCO; ");
}

TEST_F(DadosAdicionais, ContinuacaoDepoisDosItens)
{
    if (!temPrograma(QStringLiteral("pdftotext")))
        GTEST_SKIP() << "pdftotext not installed";
    QStringList partes;
    for (int i = 1; i <= 25; ++i)
        partes << QStringLiteral("LINHA %1").arg(i, 2, 10, QLatin1Char('0'));
    nfe.InfAdic.infCpl = partes.join(';');
    QTemporaryDir pasta;
    danfe->SetPathPDF(pasta.path());
    danfe->ImprimirDANFEPDF(&nfe);
    const QString texto = textoPDF(pasta.path() + "/" + chaveExemplo + "-nfe.pdf");
    EXPECT_TRUE(texto.contains("CONTINUAÇÃO DAS INFORMAÇÕES COMPLEMENTARES"));
    // The cutting makes as many lines as its passes allow (23 here; no empty first line, since
    // there is no fiscal part to join): every one of them is printed, ten in the footer and the
    // rest in the continuation, without its semicolon.
    for (int i = 1; i <= 23; ++i)
        EXPECT_TRUE(texto.contains(QStringLiteral("LINHA %1\n").arg(i, 2, 10, QLatin1Char('0')))) << i;
    EXPECT_FALSE(texto.contains("LINHA 24"));
    EXPECT_FALSE(texto.contains(";"));
    const int continuacao = texto.indexOf("CONTINUAÇÃO DAS INFORMAÇÕES");
    EXPECT_GT(texto.indexOf("LINHA 11"), continuacao);
    EXPECT_LT(texto.indexOf("LINHA 10"), texto.indexOf("RESERVADO AO FISCO"));
}

} // namespace
