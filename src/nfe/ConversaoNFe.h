#pragma once

// The coded fields of an invoice and their conversions between XML code and enumeration.
// A code missing from a table gives the table's first member with ok false; a member without a
// code gives empty text. Codes are compared whole and without regard to letter case.

#include <QString>

#include <span>

struct CodigoEnumerado {
    const char* codigo;
    int membro;
};

int TextoParaEnumerado(bool& ok, const QString& codigo, std::span<const CodigoEnumerado> tabela);
QString EnumeradoParaTexto(int membro, std::span<const CodigoEnumerado> tabela);

enum TpcnIndicadorPagamento { ipVista, ipPrazo, ipOutras };
TpcnIndicadorPagamento CodigoParaIndicadorPagamento(bool& ok, const QString& codigo);
QString IndicadorPagamentoParaCodigo(TpcnIndicadorPagamento membro);
const char* NomeMembro(TpcnIndicadorPagamento membro);

enum TpcnTipoImpressao { tiSemGeracao, tiRetrato, tiPaisagem, tiSimplificado, tiNFCe, tiMsgEletronica, tiNFCeA4 };
TpcnTipoImpressao CodigoParaTipoImpressao(bool& ok, const QString& codigo);
QString TipoImpressaoParaCodigo(TpcnTipoImpressao membro);
const char* NomeMembro(TpcnTipoImpressao membro);

enum TpcnTipoEmissao { teNormal, teContingencia, teSCAN, teDPEC, teFSDA, teSVCAN, teSVCRS, teSVCSP, teOffLine };
TpcnTipoEmissao CodigoParaTipoEmissao(bool& ok, const QString& codigo);
QString TipoEmissaoParaCodigo(TpcnTipoEmissao membro);
const char* NomeMembro(TpcnTipoEmissao membro);

enum TpcnTipoAmbiente { taProducao, taHomologacao };
TpcnTipoAmbiente CodigoParaTipoAmbiente(bool& ok, const QString& codigo);
QString TipoAmbienteParaCodigo(TpcnTipoAmbiente membro);
const char* NomeMembro(TpcnTipoAmbiente membro);

enum TpcnProcessoEmissao { peAplicativoContribuinte, peAvulsaFisco, peAvulsaContribuinte, peContribuinteAplicativoFisco };
TpcnProcessoEmissao CodigoParaProcessoEmissao(bool& ok, const QString& codigo);
QString ProcessoEmissaoParaCodigo(TpcnProcessoEmissao membro);
const char* NomeMembro(TpcnProcessoEmissao membro);

enum TpcnOrigemMercadoria { oeNacional, oeEstrangeiraImportacaoDireta, oeEstrangeiraAdquiridaBrasil, oeNacionalConteudoImportacaoSuperior40, oeNacionalProcessosBasicos, oeNacionalConteudoImportacaoInferiorIgual40, oeEstrangeiraImportacaoDiretaSemSimilar, oeEstrangeiraAdquiridaBrasilSemSimilar, oeNacionalConteudoImportacaoSuperior70 };
TpcnOrigemMercadoria CodigoParaOrigemMercadoria(bool& ok, const QString& codigo);
QString OrigemMercadoriaParaCodigo(TpcnOrigemMercadoria membro);
const char* NomeMembro(TpcnOrigemMercadoria membro);

enum TpcnCSOSNIcms { csosnVazio, csosn101, csosn102, csosn103, csosn201, csosn202, csosn203, csosn300, csosn400, csosn500, csosn900 };
TpcnCSOSNIcms CodigoParaCSOSNIcms(bool& ok, const QString& codigo);
QString CSOSNIcmsParaCodigo(TpcnCSOSNIcms membro);
const char* NomeMembro(TpcnCSOSNIcms membro);

enum TpcnCSTIcms { cst00, cst10, cst20, cst30, cst40, cst41, cst45, cst50, cst51, cst60, cst70, cst80, cst81, cst90, cstPart10, cstPart90, cstRep41, cstVazio, cstICMSOutraUF, cstICMSSN, cstRep60 };
TpcnCSTIcms CodigoParaCSTIcms(bool& ok, const QString& codigo);
QString CSTIcmsParaCodigo(TpcnCSTIcms membro);
const char* NomeMembro(TpcnCSTIcms membro);

enum TpcnDeterminacaoBaseIcms { dbiMargemValorAgregado, dbiPauta, dbiPrecoTabelado, dbiValorOperacao };
TpcnDeterminacaoBaseIcms CodigoParaDeterminacaoBaseIcms(bool& ok, const QString& codigo);
QString DeterminacaoBaseIcmsParaCodigo(TpcnDeterminacaoBaseIcms membro);
const char* NomeMembro(TpcnDeterminacaoBaseIcms membro);

enum TpcnDeterminacaoBaseIcmsST { dbisPrecoTabelado, dbisListaNegativa, dbisListaPositiva, dbisListaNeutra, dbisMargemValorAgregado, dbisPauta };
TpcnDeterminacaoBaseIcmsST CodigoParaDeterminacaoBaseIcmsST(bool& ok, const QString& codigo);
QString DeterminacaoBaseIcmsSTParaCodigo(TpcnDeterminacaoBaseIcmsST membro);
const char* NomeMembro(TpcnDeterminacaoBaseIcmsST membro);

enum TpcnMotivoDesoneracaoICMS { mdiTaxi, mdiDeficienteFisico, mdiProdutorAgropecuario, mdiFrotistaLocadora, mdiDiplomaticoConsular, mdiAmazoniaLivreComercio, mdiSuframa, mdiVendaOrgaosPublicos, mdiOutros, mdiDeficienteCondutor, mdiDeficienteNaoCondutor, mdiOrgaoFomento, mdiOlimpiadaRio2016 };
TpcnMotivoDesoneracaoICMS CodigoParaMotivoDesoneracaoICMS(bool& ok, const QString& codigo);
QString MotivoDesoneracaoICMSParaCodigo(TpcnMotivoDesoneracaoICMS membro);
const char* NomeMembro(TpcnMotivoDesoneracaoICMS membro);

enum TpcnCstIpi { ipi00, ipi49, ipi50, ipi99, ipi01, ipi02, ipi03, ipi04, ipi05, ipi51, ipi52, ipi53, ipi54, ipi55 };
TpcnCstIpi CodigoParaCstIpi(bool& ok, const QString& codigo);
QString CstIpiParaCodigo(TpcnCstIpi membro);
const char* NomeMembro(TpcnCstIpi membro);

enum TpcnCstPis { pis01, pis02, pis03, pis04, pis05, pis06, pis07, pis08, pis09, pis49, pis50, pis51, pis52, pis53, pis54, pis55, pis56, pis60, pis61, pis62, pis63, pis64, pis65, pis66, pis67, pis70, pis71, pis72, pis73, pis74, pis75, pis98, pis99 };
TpcnCstPis CodigoParaCstPis(bool& ok, const QString& codigo);
QString CstPisParaCodigo(TpcnCstPis membro);
const char* NomeMembro(TpcnCstPis membro);

enum TpcnCstCofins { cof01, cof02, cof03, cof04, cof05, cof06, cof07, cof08, cof09, cof49, cof50, cof51, cof52, cof53, cof54, cof55, cof56, cof60, cof61, cof62, cof63, cof64, cof65, cof66, cof67, cof70, cof71, cof72, cof73, cof74, cof75, cof98, cof99 };
TpcnCstCofins CodigoParaCstCofins(bool& ok, const QString& codigo);
QString CstCofinsParaCodigo(TpcnCstCofins membro);
const char* NomeMembro(TpcnCstCofins membro);

enum TpcnModalidadeFrete { mfContaEmitente, mfContaDestinatario, mfContaTerceiros, mfProprioRemetente, mfProprioDestinatario, mfSemFrete };
TpcnModalidadeFrete CodigoParaModalidadeFrete(bool& ok, const QString& codigo);
QString ModalidadeFreteParaCodigo(TpcnModalidadeFrete membro);
const char* NomeMembro(TpcnModalidadeFrete membro);

enum TpcnIndicadorProcesso { ipSEFAZ, ipJusticaFederal, ipJusticaEstadual, ipSecexRFB, ipOutros };
TpcnIndicadorProcesso CodigoParaIndicadorProcesso(bool& ok, const QString& codigo);
QString IndicadorProcessoParaCodigo(TpcnIndicadorProcesso membro);
const char* NomeMembro(TpcnIndicadorProcesso membro);

enum TpcnCRT { crtSimplesNacional, crtSimplesExcessoReceita, crtRegimeNormal };
TpcnCRT CodigoParaCRT(bool& ok, const QString& codigo);
QString CRTParaCodigo(TpcnCRT membro);
const char* NomeMembro(TpcnCRT membro);

enum TpcnIndicadorTotal { itSomaTotalNFe, itNaoSomaTotalNFe };
TpcnIndicadorTotal CodigoParaIndicadorTotal(bool& ok, const QString& codigo);
QString IndicadorTotalParaCodigo(TpcnIndicadorTotal membro);
const char* NomeMembro(TpcnIndicadorTotal membro);

enum TpcnECFModRef { ECFModRefVazio, ECFModRef2B, ECFModRef2C, ECFModRef2D };
TpcnECFModRef CodigoParaECFModRef(bool& ok, const QString& codigo);
QString ECFModRefParaCodigo(TpcnECFModRef membro);
const char* NomeMembro(TpcnECFModRef membro);

enum TpcnISSQNcSitTrib { ISSQNcSitTribVazio, ISSQNcSitTribNORMAL, ISSQNcSitTribRETIDA, ISSQNcSitTribSUBSTITUTA, ISSQNcSitTribISENTA };
TpcnISSQNcSitTrib CodigoParaISSQNcSitTrib(bool& ok, const QString& codigo);
QString ISSQNcSitTribParaCodigo(TpcnISSQNcSitTrib membro);
const char* NomeMembro(TpcnISSQNcSitTrib membro);

enum TpcnDestinoOperacao { doInterna, doInterestadual, doExterior };
TpcnDestinoOperacao CodigoParaDestinoOperacao(bool& ok, const QString& codigo);
QString DestinoOperacaoParaCodigo(TpcnDestinoOperacao membro);
const char* NomeMembro(TpcnDestinoOperacao membro);

enum TpcnConsumidorFinal { cfNao, cfConsumidorFinal };
TpcnConsumidorFinal CodigoParaConsumidorFinal(bool& ok, const QString& codigo);
QString ConsumidorFinalParaCodigo(TpcnConsumidorFinal membro);
const char* NomeMembro(TpcnConsumidorFinal membro);

enum TpcnPresencaComprador { pcNao, pcPresencial, pcInternet, pcTeleatendimento, pcEntregaDomicilio, pcPresencialForaEstabelecimento, pcOutros };
TpcnPresencaComprador CodigoParaPresencaComprador(bool& ok, const QString& codigo);
QString PresencaCompradorParaCodigo(TpcnPresencaComprador membro);
const char* NomeMembro(TpcnPresencaComprador membro);

enum TpcnFormaPagamento { fpDinheiro, fpCheque, fpCartaoCredito, fpCartaoDebito, fpCreditoLoja, fpValeAlimentacao, fpValeRefeicao, fpValePresente, fpValeCombustivel, fpDuplicataMercantil, fpOutro };
TpcnFormaPagamento CodigoParaFormaPagamento(bool& ok, const QString& codigo);
QString FormaPagamentoParaCodigo(TpcnFormaPagamento membro);
const char* NomeMembro(TpcnFormaPagamento membro);

enum TpcnBandeiraCartao { bcVisa, bcMasterCard, bcAmericanExpress, bcSorocred, bcDinersClub, bcElo, bcHipercard, bcAura, bcCabal, bcOutros };
TpcnBandeiraCartao CodigoParaBandeiraCartao(bool& ok, const QString& codigo);
QString BandeiraCartaoParaCodigo(TpcnBandeiraCartao membro);
const char* NomeMembro(TpcnBandeiraCartao membro);

enum TpcnRegTribISSQN { RTISSMicroempresaMunicipal, RTISSEstimativa, RTISSSociedadeProfissionais, RTISSCooperativa, RTISSMEI, RTISSMEEPP, RTISSNenhum };
TpcnRegTribISSQN CodigoParaRegTribISSQN(bool& ok, const QString& codigo);
QString RegTribISSQNParaCodigo(TpcnRegTribISSQN membro);
const char* NomeMembro(TpcnRegTribISSQN membro);

enum TpcnindIEDest { inContribuinte, inIsento, inNaoContribuinte };
TpcnindIEDest CodigoParaindIEDest(bool& ok, const QString& codigo);
QString indIEDestParaCodigo(TpcnindIEDest membro);
const char* NomeMembro(TpcnindIEDest membro);

enum TpcnTipoViaTransp { tvMaritima, tvFluvial, tvLacustre, tvAerea, tvPostal, tvFerroviaria, tvRodoviaria, tvConduto, tvMeiosProprios, tvEntradaSaidaFicta, tvCourier, tvHandcarry };
TpcnTipoViaTransp CodigoParaTipoViaTransp(bool& ok, const QString& codigo);
QString TipoViaTranspParaCodigo(TpcnTipoViaTransp membro);
const char* NomeMembro(TpcnTipoViaTransp membro);

enum TpcnTipoIntermedio { tiContaPropria, tiContaOrdem, tiEncomenda };
TpcnTipoIntermedio CodigoParaTipoIntermedio(bool& ok, const QString& codigo);
QString TipoIntermedioParaCodigo(TpcnTipoIntermedio membro);
const char* NomeMembro(TpcnTipoIntermedio membro);

enum TpcnindISS { iiExigivel, iiNaoIncidencia, iiIsencao, iiExportacao, iiImunidade, iiExigSuspDecisaoJudicial, iiExigSuspProcessoAdm };
TpcnindISS CodigoParaindISS(bool& ok, const QString& codigo);
QString indISSParaCodigo(TpcnindISS membro);
const char* NomeMembro(TpcnindISS membro);

enum TpcnindIncentivo { iiSim, iiNao };
TpcnindIncentivo CodigoParaindIncentivo(bool& ok, const QString& codigo);
QString indIncentivoParaCodigo(TpcnindIncentivo membro);
const char* NomeMembro(TpcnindIncentivo membro);

enum TpcnTipoNFe { tnEntrada, tnSaida };
TpcnTipoNFe CodigoParaTipoNFe(bool& ok, const QString& codigo);
QString TipoNFeParaCodigo(TpcnTipoNFe membro);
const char* NomeMembro(TpcnTipoNFe membro);

enum TpcnFinalidadeNFe { fnNormal, fnComplementar, fnAjuste, fnDevolucao };
TpcnFinalidadeNFe CodigoParaFinalidadeNFe(bool& ok, const QString& codigo);
QString FinalidadeNFeParaCodigo(TpcnFinalidadeNFe membro);
const char* NomeMembro(TpcnFinalidadeNFe membro);

enum TpcnModeloDF { moNFe, moNFCe };
TpcnModeloDF CodigoParaModeloDF(bool& ok, const QString& codigo);
QString ModeloDFParaCodigo(TpcnModeloDF membro);
const char* NomeMembro(TpcnModeloDF membro);

enum TpcnTipoOperacao { toVendaConcessionaria, toFaturamentoDireto, toVendaDireta, toOutros };
TpcnTipoOperacao CodigoParaTipoOperacao(bool& ok, const QString& codigo);
QString TipoOperacaoParaCodigo(TpcnTipoOperacao membro);
const char* NomeMembro(TpcnTipoOperacao membro);

enum TpcnCondicaoVeiculo { cvAcabado, cvInacabado, cvSemiAcabado };
TpcnCondicaoVeiculo CodigoParaCondicaoVeiculo(bool& ok, const QString& codigo);
QString CondicaoVeiculoParaCodigo(TpcnCondicaoVeiculo membro);
const char* NomeMembro(TpcnCondicaoVeiculo membro);

enum TpcnTipoArma { taUsoPermitido, taUsoRestrito };
TpcnTipoArma CodigoParaTipoArma(bool& ok, const QString& codigo);
QString TipoArmaParaCodigo(TpcnTipoArma membro);
const char* NomeMembro(TpcnTipoArma membro);

enum TtpIntegra { tiNaoInformado, tiPagIntegrado, tiPagNaoIntegrado };
TtpIntegra CodigoParaTpIntegra(bool& ok, const QString& codigo);
QString TpIntegraParaCodigo(TtpIntegra membro);
const char* NomeMembro(TtpIntegra membro);

enum TpcnIndEscala { ieRelevante, ieNaoRelevante };
TpcnIndEscala CodigoParaIndEscala(bool& ok, const QString& codigo);
QString IndEscalaParaCodigo(TpcnIndEscala membro);
const char* NomeMembro(TpcnIndEscala membro);

// Not read from any field: ISSQN retention is left at its first member.
enum TpcnindISSRet { iirSim, iirNao };
const char* NomeMembro(TpcnindISSRet membro);

enum TpcnVersaoDF { ve200, ve300, ve310, ve400 };
double VersaoDFParaNumero(TpcnVersaoDF versao);
TpcnVersaoDF NumeroParaVersaoDF(bool& ok, double numero);
const char* NomeMembro(TpcnVersaoDF membro);

// "NFCe" for moNFCe, "NFe" for every other model.
QString ModeloDFParaSigla(TpcnModeloDF modelo);

