/*
 * Loads the main window's fixed print settings into a renderer, either one the caller already has
 * or a new one whose ownership passes to the caller. Each assignment overwrites what the renderer
 * held, while settings not assigned here, such as Fax or Site, keep their value.
 */
#include "danfe/ConfiguracaoJanelaPrincipal.h"

#include "danfe/NFeDANFeRLClass.h"

void AplicarConfiguracaoJanelaPrincipal(TNFeDANFeRL& d)
{
    d.MostrarPreview = true;
    d.MostrarStatus = true;
    d.SetTipoDANFE(tiRetrato);
    d.NumCopias = 1;
    d.ImprimeNomeFantasia = false;
    d.ImprimirDescPorc = false;
    d.ImprimirTotalLiquido = true;
    d.MargemSuperior = 0.7;
    d.MargemInferior = 0.7;
    d.MargemEsquerda = 0.7;
    d.MargemDireita = 0.7;
    d.CasasDecimais.Formato = tdetInteger;
    // The setters replace a count outside their range with 2: quantities take 0 to 4, so 4 is the
    // highest that holds here, and unit values take up to 10.
    d.CasasDecimais.Set_qCom(4);
    d.CasasDecimais.Set_vUnCom(4);
    // FormatQuantidade and FormatValorUnitario read the masks only under tdetMascara, so the
    // counts above decide while Formato is tdetInteger.
    d.CasasDecimais._Mask_qCom = QStringLiteral(",0.00");
    d.CasasDecimais._Mask_vUnCom = QStringLiteral(",0.00");
    d.ExibirResumoCanhoto = false;
    d.FormularioContinuo = false;
    d.TamanhoFonte_DemaisCampos = 8;
    d.ProdutosPorPagina = 0;
    d.ImprimirDetalhamentoEspecifico = true;
    d.NFeCancelada = false;
    d.ImprimirItens = true;
    d.ViaConsumidor = true;
    d.TamanhoLogoHeight = 0;
    d.TamanhoLogoWidth = 0;
    d.RecuoEndereco = 0;
    d.RecuoEmpresa = 0;
    d.LogoemCima = false;
    d.RecuoLogo = 0;
    d.TamanhoFonteEndereco = 0;
    d.TributosSeparadamente = false;
    d.SetExibirEAN(false);
    d.LarguraCodProd = 54;
    d.QuebraLinhaEmDetalhamentoEspecifico = true;
    d.ExibeCampoFatura = false;
    d.ImprimirUnQtVlComercial = iuComercial;
    d.ImprimirDadosDocReferenciados = true;
}

std::unique_ptr<TNFeDANFeRL> CriarDANFEJanelaPrincipal()
{
    auto d = std::make_unique<TNFeDANFeRL>();
    AplicarConfiguracaoJanelaPrincipal(*d);
    return d;
}
