#include "nfe/ConversaoNFe.h"

#include <iterator>

namespace {

// Each table lists (code, member) pairs in the order the conversions scan them.
constexpr CodigoEnumerado tabIndicadorPagamento[] = {{"0", ipVista}, {"1", ipPrazo}, {"2", ipOutras}};
constexpr const char* nomesIndicadorPagamento[] = {"ipVista", "ipPrazo", "ipOutras"};
constexpr CodigoEnumerado tabTipoImpressao[] = {{"0", tiSemGeracao}, {"1", tiRetrato}, {"2", tiPaisagem}, {"3", tiSimplificado}, {"4", tiNFCe}, {"5", tiMsgEletronica}, {"4", tiNFCeA4}};
constexpr const char* nomesTipoImpressao[] = {"tiSemGeracao", "tiRetrato", "tiPaisagem", "tiSimplificado", "tiNFCe", "tiMsgEletronica", "tiNFCeA4"};
constexpr CodigoEnumerado tabTipoEmissao[] = {{"1", teNormal}, {"2", teContingencia}, {"3", teSCAN}, {"4", teDPEC}, {"5", teFSDA}, {"6", teSVCAN}, {"7", teSVCRS}, {"8", teSVCSP}, {"9", teOffLine}};
constexpr const char* nomesTipoEmissao[] = {"teNormal", "teContingencia", "teSCAN", "teDPEC", "teFSDA", "teSVCAN", "teSVCRS", "teSVCSP", "teOffLine"};
constexpr CodigoEnumerado tabTipoAmbiente[] = {{"1", taProducao}, {"2", taHomologacao}};
constexpr const char* nomesTipoAmbiente[] = {"taProducao", "taHomologacao"};
constexpr CodigoEnumerado tabProcessoEmissao[] = {{"0", peAplicativoContribuinte}, {"1", peAvulsaFisco}, {"2", peAvulsaContribuinte}, {"3", peContribuinteAplicativoFisco}};
constexpr const char* nomesProcessoEmissao[] = {"peAplicativoContribuinte", "peAvulsaFisco", "peAvulsaContribuinte", "peContribuinteAplicativoFisco"};
constexpr CodigoEnumerado tabOrigemMercadoria[] = {{"0", oeNacional}, {"1", oeEstrangeiraImportacaoDireta}, {"2", oeEstrangeiraAdquiridaBrasil}, {"3", oeNacionalConteudoImportacaoSuperior40}, {"4", oeNacionalProcessosBasicos}, {"5", oeNacionalConteudoImportacaoInferiorIgual40}, {"6", oeEstrangeiraImportacaoDiretaSemSimilar}, {"7", oeEstrangeiraAdquiridaBrasilSemSimilar}, {"8", oeNacionalConteudoImportacaoSuperior70}};
constexpr const char* nomesOrigemMercadoria[] = {"oeNacional", "oeEstrangeiraImportacaoDireta", "oeEstrangeiraAdquiridaBrasil", "oeNacionalConteudoImportacaoSuperior40", "oeNacionalProcessosBasicos", "oeNacionalConteudoImportacaoInferiorIgual40", "oeEstrangeiraImportacaoDiretaSemSimilar", "oeEstrangeiraAdquiridaBrasilSemSimilar", "oeNacionalConteudoImportacaoSuperior70"};
constexpr CodigoEnumerado tabCSOSNIcms[] = {{"0", csosnVazio}, {"101", csosn101}, {"102", csosn102}, {"103", csosn103}, {"201", csosn201}, {"202", csosn202}, {"203", csosn203}, {"300", csosn300}, {"400", csosn400}, {"500", csosn500}, {"900", csosn900}};
constexpr CodigoEnumerado tabLeituraCSOSNIcms[] = {{"", csosnVazio}, {"101", csosn101}, {"102", csosn102}, {"103", csosn103}, {"201", csosn201}, {"202", csosn202}, {"203", csosn203}, {"300", csosn300}, {"400", csosn400}, {"500", csosn500}, {"900", csosn900}};
constexpr const char* nomesCSOSNIcms[] = {"csosnVazio", "csosn101", "csosn102", "csosn103", "csosn201", "csosn202", "csosn203", "csosn300", "csosn400", "csosn500", "csosn900"};
constexpr CodigoEnumerado tabCSTIcms[] = {{"00", cst00}, {"10", cst10}, {"20", cst20}, {"30", cst30}, {"40", cst40}, {"41", cst41}, {"50", cst50}, {"51", cst51}, {"60", cst60}, {"70", cst70}, {"80", cst80}, {"81", cst81}, {"90", cst90}, {"10", cstPart10}, {"90", cstPart90}, {"41", cstRep41}, {"90", cstICMSOutraUF}, {"SN", cstICMSSN}, {"60", cstRep60}};
constexpr CodigoEnumerado tabLeituraCSTIcms[] = {{"00", cst00}, {"10", cst10}, {"20", cst20}, {"30", cst30}, {"40", cst40}, {"41", cst41}, {"50", cst50}, {"51", cst51}, {"60", cst60}, {"70", cst70}, {"80", cst80}, {"81", cst81}, {"90", cst90}, {"91", cstICMSOutraUF}, {"SN", cstICMSSN}};
constexpr const char* nomesCSTIcms[] = {"cst00", "cst10", "cst20", "cst30", "cst40", "cst41", "cst45", "cst50", "cst51", "cst60", "cst70", "cst80", "cst81", "cst90", "cstPart10", "cstPart90", "cstRep41", "cstVazio", "cstICMSOutraUF", "cstICMSSN", "cstRep60"};
constexpr CodigoEnumerado tabDeterminacaoBaseIcms[] = {{"0", dbiMargemValorAgregado}, {"1", dbiPauta}, {"2", dbiPrecoTabelado}, {"3", dbiValorOperacao}};
constexpr const char* nomesDeterminacaoBaseIcms[] = {"dbiMargemValorAgregado", "dbiPauta", "dbiPrecoTabelado", "dbiValorOperacao"};
constexpr CodigoEnumerado tabDeterminacaoBaseIcmsST[] = {{"0", dbisPrecoTabelado}, {"1", dbisListaNegativa}, {"2", dbisListaPositiva}, {"3", dbisListaNeutra}, {"4", dbisMargemValorAgregado}, {"5", dbisPauta}};
constexpr const char* nomesDeterminacaoBaseIcmsST[] = {"dbisPrecoTabelado", "dbisListaNegativa", "dbisListaPositiva", "dbisListaNeutra", "dbisMargemValorAgregado", "dbisPauta"};
constexpr CodigoEnumerado tabMotivoDesoneracaoICMS[] = {{"1", mdiTaxi}, {"2", mdiDeficienteFisico}, {"3", mdiProdutorAgropecuario}, {"4", mdiFrotistaLocadora}, {"5", mdiDiplomaticoConsular}, {"6", mdiAmazoniaLivreComercio}, {"7", mdiSuframa}, {"8", mdiVendaOrgaosPublicos}, {"9", mdiOutros}, {"10", mdiDeficienteCondutor}, {"11", mdiDeficienteNaoCondutor}, {"12", mdiOrgaoFomento}, {"16", mdiOlimpiadaRio2016}};
constexpr const char* nomesMotivoDesoneracaoICMS[] = {"mdiTaxi", "mdiDeficienteFisico", "mdiProdutorAgropecuario", "mdiFrotistaLocadora", "mdiDiplomaticoConsular", "mdiAmazoniaLivreComercio", "mdiSuframa", "mdiVendaOrgaosPublicos", "mdiOutros", "mdiDeficienteCondutor", "mdiDeficienteNaoCondutor", "mdiOrgaoFomento", "mdiOlimpiadaRio2016"};
constexpr CodigoEnumerado tabCstIpi[] = {{"00", ipi00}, {"49", ipi49}, {"50", ipi50}, {"99", ipi99}, {"01", ipi01}, {"02", ipi02}, {"03", ipi03}, {"04", ipi04}, {"05", ipi05}, {"51", ipi51}, {"52", ipi52}, {"53", ipi53}, {"54", ipi54}, {"55", ipi55}};
constexpr const char* nomesCstIpi[] = {"ipi00", "ipi49", "ipi50", "ipi99", "ipi01", "ipi02", "ipi03", "ipi04", "ipi05", "ipi51", "ipi52", "ipi53", "ipi54", "ipi55"};
constexpr CodigoEnumerado tabCstPis[] = {{"01", pis01}, {"02", pis02}, {"03", pis03}, {"04", pis04}, {"05", pis05}, {"06", pis06}, {"07", pis07}, {"08", pis08}, {"09", pis09}, {"49", pis49}, {"50", pis50}, {"51", pis51}, {"52", pis52}, {"53", pis53}, {"54", pis54}, {"55", pis55}, {"56", pis56}, {"60", pis60}, {"61", pis61}, {"62", pis62}, {"63", pis63}, {"64", pis64}, {"65", pis65}, {"66", pis66}, {"67", pis67}, {"70", pis70}, {"71", pis71}, {"72", pis72}, {"73", pis73}, {"74", pis74}, {"75", pis75}, {"98", pis98}, {"99", pis99}};
constexpr const char* nomesCstPis[] = {"pis01", "pis02", "pis03", "pis04", "pis05", "pis06", "pis07", "pis08", "pis09", "pis49", "pis50", "pis51", "pis52", "pis53", "pis54", "pis55", "pis56", "pis60", "pis61", "pis62", "pis63", "pis64", "pis65", "pis66", "pis67", "pis70", "pis71", "pis72", "pis73", "pis74", "pis75", "pis98", "pis99"};
constexpr CodigoEnumerado tabCstCofins[] = {{"01", cof01}, {"02", cof02}, {"03", cof03}, {"04", cof04}, {"05", cof05}, {"06", cof06}, {"07", cof07}, {"08", cof08}, {"09", cof09}, {"49", cof49}, {"50", cof50}, {"51", cof51}, {"52", cof52}, {"53", cof53}, {"54", cof54}, {"55", cof55}, {"56", cof56}, {"60", cof60}, {"61", cof61}, {"62", cof62}, {"63", cof63}, {"64", cof64}, {"65", cof65}, {"66", cof66}, {"67", cof67}, {"70", cof70}, {"71", cof71}, {"72", cof72}, {"73", cof73}, {"74", cof74}, {"75", cof75}, {"98", cof98}, {"99", cof99}};
constexpr const char* nomesCstCofins[] = {"cof01", "cof02", "cof03", "cof04", "cof05", "cof06", "cof07", "cof08", "cof09", "cof49", "cof50", "cof51", "cof52", "cof53", "cof54", "cof55", "cof56", "cof60", "cof61", "cof62", "cof63", "cof64", "cof65", "cof66", "cof67", "cof70", "cof71", "cof72", "cof73", "cof74", "cof75", "cof98", "cof99"};
constexpr CodigoEnumerado tabModalidadeFrete[] = {{"0", mfContaEmitente}, {"1", mfContaDestinatario}, {"2", mfContaTerceiros}, {"3", mfProprioRemetente}, {"4", mfProprioDestinatario}, {"9", mfSemFrete}};
constexpr const char* nomesModalidadeFrete[] = {"mfContaEmitente", "mfContaDestinatario", "mfContaTerceiros", "mfProprioRemetente", "mfProprioDestinatario", "mfSemFrete"};
constexpr CodigoEnumerado tabIndicadorProcesso[] = {{"0", ipSEFAZ}, {"1", ipJusticaFederal}, {"2", ipJusticaEstadual}, {"3", ipSecexRFB}, {"9", ipOutros}};
constexpr const char* nomesIndicadorProcesso[] = {"ipSEFAZ", "ipJusticaFederal", "ipJusticaEstadual", "ipSecexRFB", "ipOutros"};
constexpr CodigoEnumerado tabCRT[] = {{"", crtRegimeNormal}, {"1", crtSimplesNacional}, {"2", crtSimplesExcessoReceita}, {"3", crtRegimeNormal}};
constexpr const char* nomesCRT[] = {"crtSimplesNacional", "crtSimplesExcessoReceita", "crtRegimeNormal"};
constexpr CodigoEnumerado tabIndicadorTotal[] = {{"0", itNaoSomaTotalNFe}, {"1", itSomaTotalNFe}};
constexpr const char* nomesIndicadorTotal[] = {"itSomaTotalNFe", "itNaoSomaTotalNFe"};
constexpr CodigoEnumerado tabECFModRef[] = {{"", ECFModRefVazio}, {"2B", ECFModRef2B}, {"2C", ECFModRef2C}, {"2D", ECFModRef2D}};
constexpr const char* nomesECFModRef[] = {"ECFModRefVazio", "ECFModRef2B", "ECFModRef2C", "ECFModRef2D"};
constexpr CodigoEnumerado tabISSQNcSitTrib[] = {{"", ISSQNcSitTribVazio}, {"N", ISSQNcSitTribNORMAL}, {"R", ISSQNcSitTribRETIDA}, {"S", ISSQNcSitTribSUBSTITUTA}, {"I", ISSQNcSitTribISENTA}};
constexpr const char* nomesISSQNcSitTrib[] = {"ISSQNcSitTribVazio", "ISSQNcSitTribNORMAL", "ISSQNcSitTribRETIDA", "ISSQNcSitTribSUBSTITUTA", "ISSQNcSitTribISENTA"};
constexpr CodigoEnumerado tabDestinoOperacao[] = {{"1", doInterna}, {"2", doInterestadual}, {"3", doExterior}};
constexpr const char* nomesDestinoOperacao[] = {"doInterna", "doInterestadual", "doExterior"};
constexpr CodigoEnumerado tabConsumidorFinal[] = {{"0", cfNao}, {"1", cfConsumidorFinal}};
constexpr const char* nomesConsumidorFinal[] = {"cfNao", "cfConsumidorFinal"};
constexpr CodigoEnumerado tabPresencaComprador[] = {{"0", pcNao}, {"1", pcPresencial}, {"2", pcInternet}, {"3", pcTeleatendimento}, {"4", pcEntregaDomicilio}, {"5", pcPresencialForaEstabelecimento}, {"9", pcOutros}};
constexpr const char* nomesPresencaComprador[] = {"pcNao", "pcPresencial", "pcInternet", "pcTeleatendimento", "pcEntregaDomicilio", "pcPresencialForaEstabelecimento", "pcOutros"};
constexpr CodigoEnumerado tabFormaPagamento[] = {{"01", fpDinheiro}, {"02", fpCheque}, {"03", fpCartaoCredito}, {"04", fpCartaoDebito}, {"05", fpCreditoLoja}, {"10", fpValeAlimentacao}, {"11", fpValeRefeicao}, {"12", fpValePresente}, {"13", fpValeCombustivel}, {"14", fpDuplicataMercantil}, {"99", fpOutro}};
constexpr const char* nomesFormaPagamento[] = {"fpDinheiro", "fpCheque", "fpCartaoCredito", "fpCartaoDebito", "fpCreditoLoja", "fpValeAlimentacao", "fpValeRefeicao", "fpValePresente", "fpValeCombustivel", "fpDuplicataMercantil", "fpOutro"};
constexpr CodigoEnumerado tabBandeiraCartao[] = {{"01", bcVisa}, {"02", bcMasterCard}, {"03", bcAmericanExpress}, {"04", bcSorocred}, {"05", bcDinersClub}, {"06", bcElo}, {"07", bcHipercard}, {"08", bcAura}, {"09", bcCabal}, {"99", bcOutros}};
constexpr const char* nomesBandeiraCartao[] = {"bcVisa", "bcMasterCard", "bcAmericanExpress", "bcSorocred", "bcDinersClub", "bcElo", "bcHipercard", "bcAura", "bcCabal", "bcOutros"};
constexpr CodigoEnumerado tabRegTribISSQN[] = {{"0", RTISSNenhum}, {"1", RTISSMicroempresaMunicipal}, {"2", RTISSEstimativa}, {"3", RTISSSociedadeProfissionais}, {"4", RTISSCooperativa}, {"5", RTISSMEI}, {"6", RTISSMEEPP}};
constexpr const char* nomesRegTribISSQN[] = {"RTISSMicroempresaMunicipal", "RTISSEstimativa", "RTISSSociedadeProfissionais", "RTISSCooperativa", "RTISSMEI", "RTISSMEEPP", "RTISSNenhum"};
constexpr CodigoEnumerado tabindIEDest[] = {{"1", inContribuinte}, {"2", inIsento}, {"9", inNaoContribuinte}};
constexpr const char* nomesindIEDest[] = {"inContribuinte", "inIsento", "inNaoContribuinte"};
constexpr CodigoEnumerado tabTipoViaTransp[] = {{"1", tvMaritima}, {"2", tvFluvial}, {"3", tvLacustre}, {"4", tvAerea}, {"5", tvPostal}, {"6", tvFerroviaria}, {"7", tvRodoviaria}, {"8", tvConduto}, {"9", tvMeiosProprios}, {"10", tvEntradaSaidaFicta}, {"11", tvCourier}, {"12", tvHandcarry}};
constexpr const char* nomesTipoViaTransp[] = {"tvMaritima", "tvFluvial", "tvLacustre", "tvAerea", "tvPostal", "tvFerroviaria", "tvRodoviaria", "tvConduto", "tvMeiosProprios", "tvEntradaSaidaFicta", "tvCourier", "tvHandcarry"};
constexpr CodigoEnumerado tabTipoIntermedio[] = {{"1", tiContaPropria}, {"2", tiContaOrdem}, {"3", tiEncomenda}};
constexpr const char* nomesTipoIntermedio[] = {"tiContaPropria", "tiContaOrdem", "tiEncomenda"};
constexpr CodigoEnumerado tabindISS[] = {{"1", iiExigivel}, {"2", iiNaoIncidencia}, {"3", iiIsencao}, {"4", iiExportacao}, {"5", iiImunidade}, {"6", iiExigSuspDecisaoJudicial}, {"7", iiExigSuspProcessoAdm}};
constexpr const char* nomesindISS[] = {"iiExigivel", "iiNaoIncidencia", "iiIsencao", "iiExportacao", "iiImunidade", "iiExigSuspDecisaoJudicial", "iiExigSuspProcessoAdm"};
constexpr CodigoEnumerado tabindIncentivo[] = {{"1", iiSim}, {"2", iiNao}};
constexpr const char* nomesindIncentivo[] = {"iiSim", "iiNao"};
constexpr CodigoEnumerado tabTipoNFe[] = {{"0", tnEntrada}, {"1", tnSaida}};
constexpr const char* nomesTipoNFe[] = {"tnEntrada", "tnSaida"};
constexpr CodigoEnumerado tabFinalidadeNFe[] = {{"1", fnNormal}, {"2", fnComplementar}, {"3", fnAjuste}, {"4", fnDevolucao}};
constexpr const char* nomesFinalidadeNFe[] = {"fnNormal", "fnComplementar", "fnAjuste", "fnDevolucao"};
constexpr CodigoEnumerado tabModeloDF[] = {{"55", moNFe}, {"65", moNFCe}};
constexpr const char* nomesModeloDF[] = {"moNFe", "moNFCe"};
constexpr CodigoEnumerado tabTipoOperacao[] = {{"1", toVendaConcessionaria}, {"2", toFaturamentoDireto}, {"3", toVendaDireta}, {"0", toOutros}};
constexpr const char* nomesTipoOperacao[] = {"toVendaConcessionaria", "toFaturamentoDireto", "toVendaDireta", "toOutros"};
constexpr CodigoEnumerado tabCondicaoVeiculo[] = {{"1", cvAcabado}, {"2", cvInacabado}, {"3", cvSemiAcabado}};
constexpr const char* nomesCondicaoVeiculo[] = {"cvAcabado", "cvInacabado", "cvSemiAcabado"};
constexpr CodigoEnumerado tabTipoArma[] = {{"0", taUsoPermitido}, {"1", taUsoRestrito}};
constexpr const char* nomesTipoArma[] = {"taUsoPermitido", "taUsoRestrito"};
constexpr CodigoEnumerado tabtpIntegra[] = {{"", tiNaoInformado}, {"1", tiPagIntegrado}, {"2", tiPagNaoIntegrado}};
constexpr const char* nomestpIntegra[] = {"tiNaoInformado", "tiPagIntegrado", "tiPagNaoIntegrado"};
constexpr CodigoEnumerado tabIndEscala[] = {{"S", ieRelevante}, {"N", ieNaoRelevante}};
constexpr const char* nomesIndEscala[] = {"ieRelevante", "ieNaoRelevante"};

} // namespace

int TextoParaEnumerado(bool& ok, const QString& codigo, std::span<const CodigoEnumerado> tabela)
{
    int result = -1;
    for (const CodigoEnumerado& par : tabela)
        if (codigo.compare(QLatin1StringView(par.codigo), Qt::CaseInsensitive) == 0)
            result = par.membro; // no early exit: with a repeated code the later pair wins
    ok = result >= 0;
    return ok ? result : tabela.front().membro;
}

QString EnumeradoParaTexto(int membro, std::span<const CodigoEnumerado> tabela)
{
    QString result;
    for (const CodigoEnumerado& par : tabela)
        if (par.membro == membro)
            result = QLatin1StringView(par.codigo);
    return result;
}

TpcnIndicadorPagamento CodigoParaIndicadorPagamento(bool& ok, const QString& codigo)
{
    return static_cast<TpcnIndicadorPagamento>(TextoParaEnumerado(ok, codigo, tabIndicadorPagamento));
}

QString IndicadorPagamentoParaCodigo(TpcnIndicadorPagamento membro)
{
    return EnumeradoParaTexto(membro, tabIndicadorPagamento);
}

const char* NomeMembro(TpcnIndicadorPagamento membro)
{
    const auto i = static_cast<std::size_t>(membro);
    return i < std::size(nomesIndicadorPagamento) ? nomesIndicadorPagamento[i] : "";
}

TpcnTipoImpressao CodigoParaTipoImpressao(bool& ok, const QString& codigo)
{
    return static_cast<TpcnTipoImpressao>(TextoParaEnumerado(ok, codigo, tabTipoImpressao));
}

QString TipoImpressaoParaCodigo(TpcnTipoImpressao membro)
{
    return EnumeradoParaTexto(membro, tabTipoImpressao);
}

const char* NomeMembro(TpcnTipoImpressao membro)
{
    const auto i = static_cast<std::size_t>(membro);
    return i < std::size(nomesTipoImpressao) ? nomesTipoImpressao[i] : "";
}

TpcnTipoEmissao CodigoParaTipoEmissao(bool& ok, const QString& codigo)
{
    return static_cast<TpcnTipoEmissao>(TextoParaEnumerado(ok, codigo, tabTipoEmissao));
}

QString TipoEmissaoParaCodigo(TpcnTipoEmissao membro)
{
    return EnumeradoParaTexto(membro, tabTipoEmissao);
}

const char* NomeMembro(TpcnTipoEmissao membro)
{
    const auto i = static_cast<std::size_t>(membro);
    return i < std::size(nomesTipoEmissao) ? nomesTipoEmissao[i] : "";
}

TpcnTipoAmbiente CodigoParaTipoAmbiente(bool& ok, const QString& codigo)
{
    return static_cast<TpcnTipoAmbiente>(TextoParaEnumerado(ok, codigo, tabTipoAmbiente));
}

QString TipoAmbienteParaCodigo(TpcnTipoAmbiente membro)
{
    return EnumeradoParaTexto(membro, tabTipoAmbiente);
}

const char* NomeMembro(TpcnTipoAmbiente membro)
{
    const auto i = static_cast<std::size_t>(membro);
    return i < std::size(nomesTipoAmbiente) ? nomesTipoAmbiente[i] : "";
}

TpcnProcessoEmissao CodigoParaProcessoEmissao(bool& ok, const QString& codigo)
{
    return static_cast<TpcnProcessoEmissao>(TextoParaEnumerado(ok, codigo, tabProcessoEmissao));
}

QString ProcessoEmissaoParaCodigo(TpcnProcessoEmissao membro)
{
    return EnumeradoParaTexto(membro, tabProcessoEmissao);
}

const char* NomeMembro(TpcnProcessoEmissao membro)
{
    const auto i = static_cast<std::size_t>(membro);
    return i < std::size(nomesProcessoEmissao) ? nomesProcessoEmissao[i] : "";
}

TpcnOrigemMercadoria CodigoParaOrigemMercadoria(bool& ok, const QString& codigo)
{
    return static_cast<TpcnOrigemMercadoria>(TextoParaEnumerado(ok, codigo, tabOrigemMercadoria));
}

QString OrigemMercadoriaParaCodigo(TpcnOrigemMercadoria membro)
{
    return EnumeradoParaTexto(membro, tabOrigemMercadoria);
}

const char* NomeMembro(TpcnOrigemMercadoria membro)
{
    const auto i = static_cast<std::size_t>(membro);
    return i < std::size(nomesOrigemMercadoria) ? nomesOrigemMercadoria[i] : "";
}

TpcnCSOSNIcms CodigoParaCSOSNIcms(bool& ok, const QString& codigo)
{
    return static_cast<TpcnCSOSNIcms>(TextoParaEnumerado(ok, codigo, tabLeituraCSOSNIcms));
}

QString CSOSNIcmsParaCodigo(TpcnCSOSNIcms membro)
{
    return EnumeradoParaTexto(membro, tabCSOSNIcms);
}

const char* NomeMembro(TpcnCSOSNIcms membro)
{
    const auto i = static_cast<std::size_t>(membro);
    return i < std::size(nomesCSOSNIcms) ? nomesCSOSNIcms[i] : "";
}

TpcnCSTIcms CodigoParaCSTIcms(bool& ok, const QString& codigo)
{
    return static_cast<TpcnCSTIcms>(TextoParaEnumerado(ok, codigo, tabLeituraCSTIcms));
}

QString CSTIcmsParaCodigo(TpcnCSTIcms membro)
{
    return EnumeradoParaTexto(membro, tabCSTIcms);
}

const char* NomeMembro(TpcnCSTIcms membro)
{
    const auto i = static_cast<std::size_t>(membro);
    return i < std::size(nomesCSTIcms) ? nomesCSTIcms[i] : "";
}

TpcnDeterminacaoBaseIcms CodigoParaDeterminacaoBaseIcms(bool& ok, const QString& codigo)
{
    return static_cast<TpcnDeterminacaoBaseIcms>(TextoParaEnumerado(ok, codigo, tabDeterminacaoBaseIcms));
}

QString DeterminacaoBaseIcmsParaCodigo(TpcnDeterminacaoBaseIcms membro)
{
    return EnumeradoParaTexto(membro, tabDeterminacaoBaseIcms);
}

const char* NomeMembro(TpcnDeterminacaoBaseIcms membro)
{
    const auto i = static_cast<std::size_t>(membro);
    return i < std::size(nomesDeterminacaoBaseIcms) ? nomesDeterminacaoBaseIcms[i] : "";
}

TpcnDeterminacaoBaseIcmsST CodigoParaDeterminacaoBaseIcmsST(bool& ok, const QString& codigo)
{
    return static_cast<TpcnDeterminacaoBaseIcmsST>(TextoParaEnumerado(ok, codigo, tabDeterminacaoBaseIcmsST));
}

QString DeterminacaoBaseIcmsSTParaCodigo(TpcnDeterminacaoBaseIcmsST membro)
{
    return EnumeradoParaTexto(membro, tabDeterminacaoBaseIcmsST);
}

const char* NomeMembro(TpcnDeterminacaoBaseIcmsST membro)
{
    const auto i = static_cast<std::size_t>(membro);
    return i < std::size(nomesDeterminacaoBaseIcmsST) ? nomesDeterminacaoBaseIcmsST[i] : "";
}

TpcnMotivoDesoneracaoICMS CodigoParaMotivoDesoneracaoICMS(bool& ok, const QString& codigo)
{
    return static_cast<TpcnMotivoDesoneracaoICMS>(TextoParaEnumerado(ok, codigo, tabMotivoDesoneracaoICMS));
}

QString MotivoDesoneracaoICMSParaCodigo(TpcnMotivoDesoneracaoICMS membro)
{
    return EnumeradoParaTexto(membro, tabMotivoDesoneracaoICMS);
}

const char* NomeMembro(TpcnMotivoDesoneracaoICMS membro)
{
    const auto i = static_cast<std::size_t>(membro);
    return i < std::size(nomesMotivoDesoneracaoICMS) ? nomesMotivoDesoneracaoICMS[i] : "";
}

TpcnCstIpi CodigoParaCstIpi(bool& ok, const QString& codigo)
{
    return static_cast<TpcnCstIpi>(TextoParaEnumerado(ok, codigo, tabCstIpi));
}

QString CstIpiParaCodigo(TpcnCstIpi membro)
{
    return EnumeradoParaTexto(membro, tabCstIpi);
}

const char* NomeMembro(TpcnCstIpi membro)
{
    const auto i = static_cast<std::size_t>(membro);
    return i < std::size(nomesCstIpi) ? nomesCstIpi[i] : "";
}

TpcnCstPis CodigoParaCstPis(bool& ok, const QString& codigo)
{
    return static_cast<TpcnCstPis>(TextoParaEnumerado(ok, codigo, tabCstPis));
}

QString CstPisParaCodigo(TpcnCstPis membro)
{
    return EnumeradoParaTexto(membro, tabCstPis);
}

const char* NomeMembro(TpcnCstPis membro)
{
    const auto i = static_cast<std::size_t>(membro);
    return i < std::size(nomesCstPis) ? nomesCstPis[i] : "";
}

TpcnCstCofins CodigoParaCstCofins(bool& ok, const QString& codigo)
{
    return static_cast<TpcnCstCofins>(TextoParaEnumerado(ok, codigo, tabCstCofins));
}

QString CstCofinsParaCodigo(TpcnCstCofins membro)
{
    return EnumeradoParaTexto(membro, tabCstCofins);
}

const char* NomeMembro(TpcnCstCofins membro)
{
    const auto i = static_cast<std::size_t>(membro);
    return i < std::size(nomesCstCofins) ? nomesCstCofins[i] : "";
}

TpcnModalidadeFrete CodigoParaModalidadeFrete(bool& ok, const QString& codigo)
{
    return static_cast<TpcnModalidadeFrete>(TextoParaEnumerado(ok, codigo, tabModalidadeFrete));
}

QString ModalidadeFreteParaCodigo(TpcnModalidadeFrete membro)
{
    return EnumeradoParaTexto(membro, tabModalidadeFrete);
}

const char* NomeMembro(TpcnModalidadeFrete membro)
{
    const auto i = static_cast<std::size_t>(membro);
    return i < std::size(nomesModalidadeFrete) ? nomesModalidadeFrete[i] : "";
}

TpcnIndicadorProcesso CodigoParaIndicadorProcesso(bool& ok, const QString& codigo)
{
    return static_cast<TpcnIndicadorProcesso>(TextoParaEnumerado(ok, codigo, tabIndicadorProcesso));
}

QString IndicadorProcessoParaCodigo(TpcnIndicadorProcesso membro)
{
    return EnumeradoParaTexto(membro, tabIndicadorProcesso);
}

const char* NomeMembro(TpcnIndicadorProcesso membro)
{
    const auto i = static_cast<std::size_t>(membro);
    return i < std::size(nomesIndicadorProcesso) ? nomesIndicadorProcesso[i] : "";
}

TpcnCRT CodigoParaCRT(bool& ok, const QString& codigo)
{
    return static_cast<TpcnCRT>(TextoParaEnumerado(ok, codigo, tabCRT));
}

QString CRTParaCodigo(TpcnCRT membro)
{
    return EnumeradoParaTexto(membro, tabCRT);
}

const char* NomeMembro(TpcnCRT membro)
{
    const auto i = static_cast<std::size_t>(membro);
    return i < std::size(nomesCRT) ? nomesCRT[i] : "";
}

TpcnIndicadorTotal CodigoParaIndicadorTotal(bool& ok, const QString& codigo)
{
    return static_cast<TpcnIndicadorTotal>(TextoParaEnumerado(ok, codigo, tabIndicadorTotal));
}

QString IndicadorTotalParaCodigo(TpcnIndicadorTotal membro)
{
    return EnumeradoParaTexto(membro, tabIndicadorTotal);
}

const char* NomeMembro(TpcnIndicadorTotal membro)
{
    const auto i = static_cast<std::size_t>(membro);
    return i < std::size(nomesIndicadorTotal) ? nomesIndicadorTotal[i] : "";
}

TpcnECFModRef CodigoParaECFModRef(bool& ok, const QString& codigo)
{
    return static_cast<TpcnECFModRef>(TextoParaEnumerado(ok, codigo, tabECFModRef));
}

QString ECFModRefParaCodigo(TpcnECFModRef membro)
{
    return EnumeradoParaTexto(membro, tabECFModRef);
}

const char* NomeMembro(TpcnECFModRef membro)
{
    const auto i = static_cast<std::size_t>(membro);
    return i < std::size(nomesECFModRef) ? nomesECFModRef[i] : "";
}

TpcnISSQNcSitTrib CodigoParaISSQNcSitTrib(bool& ok, const QString& codigo)
{
    return static_cast<TpcnISSQNcSitTrib>(TextoParaEnumerado(ok, codigo, tabISSQNcSitTrib));
}

QString ISSQNcSitTribParaCodigo(TpcnISSQNcSitTrib membro)
{
    return EnumeradoParaTexto(membro, tabISSQNcSitTrib);
}

const char* NomeMembro(TpcnISSQNcSitTrib membro)
{
    const auto i = static_cast<std::size_t>(membro);
    return i < std::size(nomesISSQNcSitTrib) ? nomesISSQNcSitTrib[i] : "";
}

TpcnDestinoOperacao CodigoParaDestinoOperacao(bool& ok, const QString& codigo)
{
    return static_cast<TpcnDestinoOperacao>(TextoParaEnumerado(ok, codigo, tabDestinoOperacao));
}

QString DestinoOperacaoParaCodigo(TpcnDestinoOperacao membro)
{
    return EnumeradoParaTexto(membro, tabDestinoOperacao);
}

const char* NomeMembro(TpcnDestinoOperacao membro)
{
    const auto i = static_cast<std::size_t>(membro);
    return i < std::size(nomesDestinoOperacao) ? nomesDestinoOperacao[i] : "";
}

TpcnConsumidorFinal CodigoParaConsumidorFinal(bool& ok, const QString& codigo)
{
    return static_cast<TpcnConsumidorFinal>(TextoParaEnumerado(ok, codigo, tabConsumidorFinal));
}

QString ConsumidorFinalParaCodigo(TpcnConsumidorFinal membro)
{
    return EnumeradoParaTexto(membro, tabConsumidorFinal);
}

const char* NomeMembro(TpcnConsumidorFinal membro)
{
    const auto i = static_cast<std::size_t>(membro);
    return i < std::size(nomesConsumidorFinal) ? nomesConsumidorFinal[i] : "";
}

TpcnPresencaComprador CodigoParaPresencaComprador(bool& ok, const QString& codigo)
{
    return static_cast<TpcnPresencaComprador>(TextoParaEnumerado(ok, codigo, tabPresencaComprador));
}

QString PresencaCompradorParaCodigo(TpcnPresencaComprador membro)
{
    return EnumeradoParaTexto(membro, tabPresencaComprador);
}

const char* NomeMembro(TpcnPresencaComprador membro)
{
    const auto i = static_cast<std::size_t>(membro);
    return i < std::size(nomesPresencaComprador) ? nomesPresencaComprador[i] : "";
}

TpcnFormaPagamento CodigoParaFormaPagamento(bool& ok, const QString& codigo)
{
    return static_cast<TpcnFormaPagamento>(TextoParaEnumerado(ok, codigo, tabFormaPagamento));
}

QString FormaPagamentoParaCodigo(TpcnFormaPagamento membro)
{
    return EnumeradoParaTexto(membro, tabFormaPagamento);
}

const char* NomeMembro(TpcnFormaPagamento membro)
{
    const auto i = static_cast<std::size_t>(membro);
    return i < std::size(nomesFormaPagamento) ? nomesFormaPagamento[i] : "";
}

TpcnBandeiraCartao CodigoParaBandeiraCartao(bool& ok, const QString& codigo)
{
    return static_cast<TpcnBandeiraCartao>(TextoParaEnumerado(ok, codigo, tabBandeiraCartao));
}

QString BandeiraCartaoParaCodigo(TpcnBandeiraCartao membro)
{
    return EnumeradoParaTexto(membro, tabBandeiraCartao);
}

const char* NomeMembro(TpcnBandeiraCartao membro)
{
    const auto i = static_cast<std::size_t>(membro);
    return i < std::size(nomesBandeiraCartao) ? nomesBandeiraCartao[i] : "";
}

TpcnRegTribISSQN CodigoParaRegTribISSQN(bool& ok, const QString& codigo)
{
    return static_cast<TpcnRegTribISSQN>(TextoParaEnumerado(ok, codigo, tabRegTribISSQN));
}

QString RegTribISSQNParaCodigo(TpcnRegTribISSQN membro)
{
    return EnumeradoParaTexto(membro, tabRegTribISSQN);
}

const char* NomeMembro(TpcnRegTribISSQN membro)
{
    const auto i = static_cast<std::size_t>(membro);
    return i < std::size(nomesRegTribISSQN) ? nomesRegTribISSQN[i] : "";
}

TpcnindIEDest CodigoParaindIEDest(bool& ok, const QString& codigo)
{
    return static_cast<TpcnindIEDest>(TextoParaEnumerado(ok, codigo, tabindIEDest));
}

QString indIEDestParaCodigo(TpcnindIEDest membro)
{
    return EnumeradoParaTexto(membro, tabindIEDest);
}

const char* NomeMembro(TpcnindIEDest membro)
{
    const auto i = static_cast<std::size_t>(membro);
    return i < std::size(nomesindIEDest) ? nomesindIEDest[i] : "";
}

TpcnTipoViaTransp CodigoParaTipoViaTransp(bool& ok, const QString& codigo)
{
    return static_cast<TpcnTipoViaTransp>(TextoParaEnumerado(ok, codigo, tabTipoViaTransp));
}

QString TipoViaTranspParaCodigo(TpcnTipoViaTransp membro)
{
    return EnumeradoParaTexto(membro, tabTipoViaTransp);
}

const char* NomeMembro(TpcnTipoViaTransp membro)
{
    const auto i = static_cast<std::size_t>(membro);
    return i < std::size(nomesTipoViaTransp) ? nomesTipoViaTransp[i] : "";
}

TpcnTipoIntermedio CodigoParaTipoIntermedio(bool& ok, const QString& codigo)
{
    return static_cast<TpcnTipoIntermedio>(TextoParaEnumerado(ok, codigo, tabTipoIntermedio));
}

QString TipoIntermedioParaCodigo(TpcnTipoIntermedio membro)
{
    return EnumeradoParaTexto(membro, tabTipoIntermedio);
}

const char* NomeMembro(TpcnTipoIntermedio membro)
{
    const auto i = static_cast<std::size_t>(membro);
    return i < std::size(nomesTipoIntermedio) ? nomesTipoIntermedio[i] : "";
}

TpcnindISS CodigoParaindISS(bool& ok, const QString& codigo)
{
    return static_cast<TpcnindISS>(TextoParaEnumerado(ok, codigo, tabindISS));
}

QString indISSParaCodigo(TpcnindISS membro)
{
    return EnumeradoParaTexto(membro, tabindISS);
}

const char* NomeMembro(TpcnindISS membro)
{
    const auto i = static_cast<std::size_t>(membro);
    return i < std::size(nomesindISS) ? nomesindISS[i] : "";
}

TpcnindIncentivo CodigoParaindIncentivo(bool& ok, const QString& codigo)
{
    return static_cast<TpcnindIncentivo>(TextoParaEnumerado(ok, codigo, tabindIncentivo));
}

QString indIncentivoParaCodigo(TpcnindIncentivo membro)
{
    return EnumeradoParaTexto(membro, tabindIncentivo);
}

const char* NomeMembro(TpcnindIncentivo membro)
{
    const auto i = static_cast<std::size_t>(membro);
    return i < std::size(nomesindIncentivo) ? nomesindIncentivo[i] : "";
}

TpcnTipoNFe CodigoParaTipoNFe(bool& ok, const QString& codigo)
{
    return static_cast<TpcnTipoNFe>(TextoParaEnumerado(ok, codigo, tabTipoNFe));
}

QString TipoNFeParaCodigo(TpcnTipoNFe membro)
{
    return EnumeradoParaTexto(membro, tabTipoNFe);
}

const char* NomeMembro(TpcnTipoNFe membro)
{
    const auto i = static_cast<std::size_t>(membro);
    return i < std::size(nomesTipoNFe) ? nomesTipoNFe[i] : "";
}

TpcnFinalidadeNFe CodigoParaFinalidadeNFe(bool& ok, const QString& codigo)
{
    return static_cast<TpcnFinalidadeNFe>(TextoParaEnumerado(ok, codigo, tabFinalidadeNFe));
}

QString FinalidadeNFeParaCodigo(TpcnFinalidadeNFe membro)
{
    return EnumeradoParaTexto(membro, tabFinalidadeNFe);
}

const char* NomeMembro(TpcnFinalidadeNFe membro)
{
    const auto i = static_cast<std::size_t>(membro);
    return i < std::size(nomesFinalidadeNFe) ? nomesFinalidadeNFe[i] : "";
}

TpcnModeloDF CodigoParaModeloDF(bool& ok, const QString& codigo)
{
    return static_cast<TpcnModeloDF>(TextoParaEnumerado(ok, codigo, tabModeloDF));
}

QString ModeloDFParaCodigo(TpcnModeloDF membro)
{
    return EnumeradoParaTexto(membro, tabModeloDF);
}

const char* NomeMembro(TpcnModeloDF membro)
{
    const auto i = static_cast<std::size_t>(membro);
    return i < std::size(nomesModeloDF) ? nomesModeloDF[i] : "";
}

TpcnTipoOperacao CodigoParaTipoOperacao(bool& ok, const QString& codigo)
{
    return static_cast<TpcnTipoOperacao>(TextoParaEnumerado(ok, codigo, tabTipoOperacao));
}

QString TipoOperacaoParaCodigo(TpcnTipoOperacao membro)
{
    return EnumeradoParaTexto(membro, tabTipoOperacao);
}

const char* NomeMembro(TpcnTipoOperacao membro)
{
    const auto i = static_cast<std::size_t>(membro);
    return i < std::size(nomesTipoOperacao) ? nomesTipoOperacao[i] : "";
}

TpcnCondicaoVeiculo CodigoParaCondicaoVeiculo(bool& ok, const QString& codigo)
{
    return static_cast<TpcnCondicaoVeiculo>(TextoParaEnumerado(ok, codigo, tabCondicaoVeiculo));
}

QString CondicaoVeiculoParaCodigo(TpcnCondicaoVeiculo membro)
{
    return EnumeradoParaTexto(membro, tabCondicaoVeiculo);
}

const char* NomeMembro(TpcnCondicaoVeiculo membro)
{
    const auto i = static_cast<std::size_t>(membro);
    return i < std::size(nomesCondicaoVeiculo) ? nomesCondicaoVeiculo[i] : "";
}

TpcnTipoArma CodigoParaTipoArma(bool& ok, const QString& codigo)
{
    return static_cast<TpcnTipoArma>(TextoParaEnumerado(ok, codigo, tabTipoArma));
}

QString TipoArmaParaCodigo(TpcnTipoArma membro)
{
    return EnumeradoParaTexto(membro, tabTipoArma);
}

const char* NomeMembro(TpcnTipoArma membro)
{
    const auto i = static_cast<std::size_t>(membro);
    return i < std::size(nomesTipoArma) ? nomesTipoArma[i] : "";
}

TtpIntegra CodigoParaTpIntegra(bool& ok, const QString& codigo)
{
    return static_cast<TtpIntegra>(TextoParaEnumerado(ok, codigo, tabtpIntegra));
}

QString TpIntegraParaCodigo(TtpIntegra membro)
{
    return EnumeradoParaTexto(membro, tabtpIntegra);
}

const char* NomeMembro(TtpIntegra membro)
{
    const auto i = static_cast<std::size_t>(membro);
    return i < std::size(nomestpIntegra) ? nomestpIntegra[i] : "";
}

TpcnIndEscala CodigoParaIndEscala(bool& ok, const QString& codigo)
{
    return static_cast<TpcnIndEscala>(TextoParaEnumerado(ok, codigo, tabIndEscala));
}

QString IndEscalaParaCodigo(TpcnIndEscala membro)
{
    return EnumeradoParaTexto(membro, tabIndEscala);
}

const char* NomeMembro(TpcnIndEscala membro)
{
    const auto i = static_cast<std::size_t>(membro);
    return i < std::size(nomesIndEscala) ? nomesIndEscala[i] : "";
}

const char* NomeMembro(TpcnindISSRet membro)
{
    return membro == iirNao ? "iirNao" : "iirSim";
}

double VersaoDFParaNumero(TpcnVersaoDF versao)
{
    switch (versao) {
    case ve200: return 2.00;
    case ve300: return 3.00;
    case ve310: return 3.10;
    case ve400: return 4.00;
    }
    return 0;
}

TpcnVersaoDF NumeroParaVersaoDF(bool& ok, double numero)
{
    ok = true;
    if (numero < 3)
        return ve200;
    if (numero < 3.1)
        return ve300;
    if (numero < 4)
        return ve310;
    return ve400;
}

const char* NomeMembro(TpcnVersaoDF membro)
{
    static constexpr const char* nomes[] = {"ve200", "ve300", "ve310", "ve400"};
    const auto i = static_cast<std::size_t>(membro);
    return i < std::size(nomes) ? nomes[i] : "";
}

QString ModeloDFParaSigla(TpcnModeloDF modelo)
{
    return modelo == moNFCe ? QStringLiteral("NFCe") : QStringLiteral("NFe");
}
