/*
 * Checks what surrounds the drawing of a DANFE: the PDF's name and folder, the default settings,
 * the errors of unsupported operations, and the renderer's ties to the component and to the form.
 * Renderers are built directly for the plain defaults, or through CriarDANFEJanelaPrincipal for
 * the main window's settings. The objects are local to each test, so no setting passes from one to
 * another.
 */
#include <gtest/gtest.h>

#include "danfe/ConfiguracaoJanelaPrincipal.h"
#include "danfe/NFeDANFeRL.h"
#include "danfe/NFeDANFeRLClass.h"
#include "nfe/NFe.h"
#include "nfe/NFeComponent.h"
#include "nfe/NFeException.h"

namespace {

struct CasoNome {
    const char* id;
    const char* arquivo;
};

class NomeDoArquivo : public testing::TestWithParam<CasoNome> {};

TEST_P(NomeDoArquivo, ChaveMaisSufixo)
{
    TNFeDANFeRL danfe;
    TNFe nfe;
    nfe.infNFe.ID = QString::fromUtf8(GetParam().id);
    EXPECT_EQ(danfe.NomeArquivoPDF(nfe), QString::fromUtf8(GetParam().arquivo));
}

// One leading "NFe", in upper or lower case, is removed; a later one stays, as in 12NFe34. Dots
// and slashes become one underscore each, so "../../" turns into six. With no folder set, the
// result is the bare name.
INSTANTIATE_TEST_SUITE_P(Casos, NomeDoArquivo,
    testing::Values(CasoNome{"NFe35170512345678000195550010000012341000012345",
                             "35170512345678000195550010000012341000012345-nfe.pdf"},
        CasoNome{"nfe3517", "3517-nfe.pdf"}, CasoNome{"NFE3517", "3517-nfe.pdf"},
        CasoNome{"3517", "3517-nfe.pdf"}, CasoNome{"", "-nfe.pdf"}, CasoNome{"NFe12NFe34", "12NFe34-nfe.pdf"},
        // A name taken from the file never leaves the folder.
        CasoNome{"NFe../../etc/x", "______etc_x-nfe.pdf"}, CasoNome{"NFe..\\x", "___x-nfe.pdf"}));

TEST(Renderizador, PastaDoPDF)
{
    TNFeDANFeRL danfe;
    EXPECT_EQ(danfe.GetPathPDF(), "");
    danfe.SetPathPDF("/tmp/pdf");
    EXPECT_EQ(danfe.GetPathPDF(), "/tmp/pdf/");
    // A blank path is ignored and the earlier folder stays. The setter supplies the final slash
    // only where it is lacking, and the file name then follows it directly.
    danfe.SetPathPDF("   ");
    EXPECT_EQ(danfe.GetPathPDF(), "/tmp/pdf/");
    danfe.SetPathPDF("/tmp/outra/");
    EXPECT_EQ(danfe.GetPathPDF(), "/tmp/outra/");
    TNFe nfe;
    nfe.infNFe.ID = "NFe1234";
    EXPECT_EQ(danfe.NomeArquivoPDF(nfe), "/tmp/outra/1234-nfe.pdf");
}

TEST(Renderizador, PadroesEJanelaPrincipal)
{
    TNFeDANFEClass base;
    EXPECT_DOUBLE_EQ(base.MargemInferior, 0.8);
    EXPECT_DOUBLE_EQ(base.MargemDireita, 0.51);
    EXPECT_EQ(base.CasasDecimais._qCom(), 2);

    TNFeDANFeRL danfe;
    EXPECT_DOUBLE_EQ(danfe.MargemSuperior, 0.7);
    EXPECT_DOUBLE_EQ(danfe.MargemEsquerda, 0.7);
    // The renderer starts with four decimals where its base class has two. The mask keeps two all
    // the same, being a separate setting.
    EXPECT_EQ(danfe.CasasDecimais._qCom(), 4);
    EXPECT_EQ(danfe.CasasDecimais._vUnCom(), 4);
    EXPECT_EQ(danfe.CasasDecimais._Mask_qCom, ",0.00");
    EXPECT_EQ(danfe.TipoDANFE(), tiRetrato);
    EXPECT_EQ(danfe.LarguraCodProd, 54);
    EXPECT_EQ(danfe.AltLinhaComun, 30);
    EXPECT_TRUE(danfe.DetVeiculos.Contem(dv_chassi));
    EXPECT_FALSE(danfe.DetVeiculos.Contem(dv_tpOp));
    EXPECT_TRUE(danfe.DetCombustiveis.Contem(dc_vCIDE));
    EXPECT_EQ(danfe.Fonte.Nome, nfTimesNewRoman);
    EXPECT_EQ(danfe.Fonte.TamanhoFonte_RazaoSocial, 8);

    auto janela = CriarDANFEJanelaPrincipal();
    EXPECT_TRUE(janela->MostrarPreview);
    EXPECT_TRUE(janela->ImprimirTotalLiquido);
    EXPECT_EQ(janela->GetPathPDF(), "");
}

TEST(Renderizador, EANNuncaNoRetrato)
{
    TNFeDANFeRL danfe;
    danfe.SetExibirEAN(true);
    EXPECT_FALSE(danfe.ExibirEAN());
    danfe.SetTipoDANFE(tiPaisagem);
    // The request is repeated after the change to landscape, so the test does not depend on
    // whether the one made in portrait was remembered. Going back to portrait turns the answer
    // false with no further call.
    danfe.SetExibirEAN(true);
    EXPECT_TRUE(danfe.ExibirEAN());
    danfe.SetTipoDANFE(tiRetrato);
    EXPECT_FALSE(danfe.ExibirEAN());
}

TEST(Renderizador, OperacoesNaoImplementadas)
{
    TNFeDANFeRL danfe;
    // Runs a call and returns the text of its ENFeException. An empty result means that nothing
    // was thrown; an exception of another type escapes and fails the test.
    auto mensagem = [](auto&& f) {
        try {
            f();
        } catch (const ENFeException& e) {
            return e.message();
        }
        return QString();
    };
    EXPECT_EQ(mensagem([&] { danfe.ImprimirDANFECancelado(nullptr); }),
              "ImprimirCancelado não implementado em: TNFeDANFeRL");
    EXPECT_EQ(mensagem([&] { danfe.ImprimirDANFEResumido(nullptr); }),
              "ImprimirResumido não implementado em: TNFeDANFeRL");
    EXPECT_EQ(mensagem([&] { danfe.ImprimirDANFEResumidoPDF(nullptr); }),
              "ImprimirDANFEResumidoPDF não implementado em: TNFeDANFeRL");
    TNFeDANFEClass base;
    EXPECT_EQ(mensagem([&] { base.ImprimirDANFEPDF(nullptr); }), "ImprimirDANFEPDF não implementado em: TNFeDANFEClass");
    EXPECT_EQ(mensagem([&] { base.ImprimirEVENTOPDF(nullptr); }), "ImprimirPDF não implementado em: TNFeDANFEClass");
    // Only some message is required here: with a null invoice and no component linked, the call
    // must throw ENFeException.
    EXPECT_FALSE(mensagem([&] { danfe.ImprimirDANFE(nullptr); }).isEmpty());
}

// The link is made from the renderer's side: the component only holds the printer it is handed.
TEST(Renderizador, LigacaoComOComponente)
{
    // The components are declared outside the block so that they outlive the renderer, whose
    // destruction is part of what is tested.
    TNFeComponent a;
    TNFeComponent b;
    {
        TNFeDANFeRL danfe;
        danfe.SetNFeComponent(&a);
        EXPECT_EQ(a.DANFE(), &danfe);
        danfe.SetNFeComponent(&b);
        EXPECT_EQ(a.DANFE(), nullptr);
        EXPECT_EQ(b.DANFE(), &danfe);
        EXPECT_EQ(danfe.NFeComponent(), &b);
    }
    // A renderer that is gone is no longer the component's printer.
    EXPECT_EQ(b.DANFE(), nullptr);
}

// The form reads one copy of the renderer's settings: later changes to the renderer do not
// reach it, and the PDF road replaces only the logo size and indents.
TEST(Renderizador, FormLeCopiaDasConfiguracoes)
{
    auto danfe = CriarDANFEJanelaPrincipal();
    danfe->NFeCancelada = true;
    // Zero is set before the form copies the settings, so that the check after UsarValoresFixosPDF
    // can show this font size left alone. The last check shows that the fixed values are not
    // written back to the renderer.
    danfe->TamanhoFonteEndereco = 0;
    TfrlDANFeRL form(danfe.get());
    danfe->NFeCancelada = false;
    EXPECT_TRUE(form.Config.NFeCancelada);
    EXPECT_EQ(form.Config.CasasDecimais._qCom(), 4);

    form.UsarValoresFixosPDF();
    EXPECT_EQ(form.Config.RecuoEndereco, 10);
    EXPECT_EQ(form.Config.TamanhoLogoWidth, 200);
    EXPECT_EQ(form.Config.TamanhoFonteEndereco, 0);
    EXPECT_EQ(danfe->RecuoEndereco, 0);
}

} // namespace
