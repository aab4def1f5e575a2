/*
 * Holds the two-way tables between the codes of an NF-e document and the model's enum members, and
 * hands each table out by enum type. A row gives the code, the member, the member's name as text
 * and, where there is one, a description to show. The field readers' Codigo and CodigoDoTexto
 * convert through these tables: a code with no row is kept as read and noted as an alert, while an
 * empty one takes the first row's member unless a row of its own matches. Row order therefore
 * matters. The layout version has no text codes and is converted by the two number functions at
 * the end.
 */
#include "nfe/ConversaoNFe.h"

// A row's member and its name, written once.
#define M(membro) membro, #membro

namespace {

// M(ipVista) expands to the member and the string "ipVista", so this first row is {"0", ipVista,
// "ipVista"} and the two cannot drift apart when a member is renamed. Members are written without
// their type, so their names must stay distinct across all the enums used here, even where
// prefixes repeat (ipVista here, ipSEFAZ in another table).
constexpr CodigoDe<TpcnIndicadorPagamento> tabIndicadorPagamento[] = {
    {"0", M(ipVista)}, {"1", M(ipPrazo)}, {"2", M(ipOutras)},
};

// Code "4" stands in two rows, tiNFCe and tiNFCeA4, so both are written alike and a "4" read from
// a document cannot tell them apart. The plain tiNFCe row comes first; keep that order.
constexpr CodigoDe<TpcnTipoImpressao> tabTipoImpressao[] = {
    {"0", M(tiSemGeracao)}, {"1", M(tiRetrato)}, {"2", M(tiPaisagem)}, {"3", M(tiSimplificado)},
    {"4", M(tiNFCe)}, {"5", M(tiMsgEletronica)}, {"4", M(tiNFCeA4)},
};

// The description, not the member's name, tells what a code means on the page: teSCAN is code "3"
// and shows as "Regime Especial NFF", and teDPEC shows as "Contingência EPEC". teSVCSP has no
// description, so whoever shows one must cope with null. teNormal stays first because an empty
// field falls back to it.
constexpr CodigoDe<TpcnTipoEmissao> tabTipoEmissao[] = {
    {"1", M(teNormal), "Normal"},
    {"2", M(teContingencia), "Contingência FS-IA"},
    {"3", M(teSCAN), "Regime Especial NFF"},
    {"4", M(teDPEC), "Contingência EPEC"},
    {"5", M(teFSDA), "Contingência FS-DA"},
    {"6", M(teSVCAN), "Contingência SVC-AN"},
    {"7", M(teSVCRS), "Contingência SVC-RS"},
    {"8", M(teSVCSP)},
    {"9", M(teOffLine), "Contingência off-line da NFC-e"},
};

// The first row is production, so a field left empty is taken as production and not as
// homologation.
constexpr CodigoDe<TpcnTipoAmbiente> tabTipoAmbiente[] = {
    {"1", M(taProducao)}, {"2", M(taHomologacao)},
};

constexpr CodigoDe<TpcnProcessoEmissao> tabProcessoEmissao[] = {
    {"0", M(peAplicativoContribuinte)}, {"1", M(peAvulsaFisco)}, {"2", M(peAvulsaContribuinte)},
    {"3", M(peContribuinteAplicativoFisco)},
};

// The codes run from "0" to "8" without a gap, but the members sharing a prefix are scattered: the
// foreign origins are 1, 2, 6 and 7, the national ones 0, 3, 4, 5 and 8. A test on a range of
// codes would mix them.
constexpr CodigoDe<TpcnOrigemMercadoria> tabOrigemMercadoria[] = {
    {"0", M(oeNacional)}, {"1", M(oeEstrangeiraImportacaoDireta)},
    {"2", M(oeEstrangeiraAdquiridaBrasil)}, {"3", M(oeNacionalConteudoImportacaoSuperior40)},
    {"4", M(oeNacionalProcessosBasicos)}, {"5", M(oeNacionalConteudoImportacaoInferiorIgual40)},
    {"6", M(oeEstrangeiraImportacaoDiretaSemSimilar)},
    {"7", M(oeEstrangeiraAdquiridaBrasilSemSimilar)},
    {"8", M(oeNacionalConteudoImportacaoSuperior70)},
};

// csosnVazio has one row for each direction: it is written as "0" but read from an empty code. The
// "0" row is marked for writing only, so it does not make a "0" in a document a known code.
// Merging the two rows would change one direction or the other.
constexpr CodigoDe<TpcnCSOSNIcms> tabCSOSNIcms[] = {
    {"0", M(csosnVazio), nullptr, UsoCodigo::Escrita},
    {"", M(csosnVazio), nullptr, UsoCodigo::Leitura},
    {"101", M(csosn101)}, {"102", M(csosn102)}, {"103", M(csosn103)}, {"201", M(csosn201)},
    {"202", M(csosn202)}, {"203", M(csosn203)}, {"300", M(csosn300)}, {"400", M(csosn400)},
    {"500", M(csosn500)}, {"900", M(csosn900)},
};

// Several members share a code, so the direction marks decide. Reading "10" gives cst10, never
// cstPart10, whose row only serves writing; the same holds for cstPart90, cstRep41 and cstRep60. A
// reader that wants one of those must set it from something other than the code. cstICMSOutraUF is
// written as "90" but read from "91", since "90" reads as cst90. The last two rows have a null
// code: cst45 and cstVazio have a name but no text in a document. An empty code falls back to the
// first row, cst00, not to cstVazio.
constexpr CodigoDe<TpcnCSTIcms> tabCSTIcms[] = {
    {"00", M(cst00)}, {"10", M(cst10)}, {"20", M(cst20)}, {"30", M(cst30)}, {"40", M(cst40)},
    {"41", M(cst41)}, {"50", M(cst50)}, {"51", M(cst51)}, {"60", M(cst60)}, {"70", M(cst70)},
    {"80", M(cst80)}, {"81", M(cst81)}, {"90", M(cst90)},
    {"10", M(cstPart10), nullptr, UsoCodigo::Escrita},
    {"90", M(cstPart90), nullptr, UsoCodigo::Escrita},
    {"41", M(cstRep41), nullptr, UsoCodigo::Escrita},
    {"90", M(cstICMSOutraUF), nullptr, UsoCodigo::Escrita},
    {"91", M(cstICMSOutraUF), nullptr, UsoCodigo::Leitura},
    {"SN", M(cstICMSSN)},
    {"60", M(cstRep60), nullptr, UsoCodigo::Escrita},
    {nullptr, M(cst45)}, {nullptr, M(cstVazio)},
};

// These digits do not mean the same as in the ST table that follows: the added-value margin is "0"
// here and "4" there, the pauta "1" here and "5" there. A code must be looked up in the table of
// its own field.
constexpr CodigoDe<TpcnDeterminacaoBaseIcms> tabDeterminacaoBaseIcms[] = {
    {"0", M(dbiMargemValorAgregado)}, {"1", M(dbiPauta)}, {"2", M(dbiPrecoTabelado)},
    {"3", M(dbiValorOperacao)},
};

constexpr CodigoDe<TpcnDeterminacaoBaseIcmsST> tabDeterminacaoBaseIcmsST[] = {
    {"0", M(dbisPrecoTabelado)}, {"1", M(dbisListaNegativa)}, {"2", M(dbisListaPositiva)},
    {"3", M(dbisListaNeutra)}, {"4", M(dbisMargemValorAgregado)}, {"5", M(dbisPauta)},
};

// Codes are plain numbers without a leading zero, "1" and not "01". They run from 1 to 12 and then
// jump to 16, so a "13" is kept as an unknown code and raises an alert.
constexpr CodigoDe<TpcnMotivoDesoneracaoICMS> tabMotivoDesoneracaoICMS[] = {
    {"1", M(mdiTaxi)}, {"2", M(mdiDeficienteFisico)}, {"3", M(mdiProdutorAgropecuario)},
    {"4", M(mdiFrotistaLocadora)}, {"5", M(mdiDiplomaticoConsular)},
    {"6", M(mdiAmazoniaLivreComercio)}, {"7", M(mdiSuframa)}, {"8", M(mdiVendaOrgaosPublicos)},
    {"9", M(mdiOutros)}, {"10", M(mdiDeficienteCondutor)}, {"11", M(mdiDeficienteNaoCondutor)},
    {"12", M(mdiOrgaoFomento)}, {"16", M(mdiOlimpiadaRio2016)},
};

// The rows follow the layout's two IPI groups, not the numbers: 00, 49, 50 and 99 belong to the
// taxed group, the others to the non-taxed one. A search that expects sorted codes would fail
// here. ipi00 comes first and is what an empty code gives.
constexpr CodigoDe<TpcnCstIpi> tabCstIpi[] = {
    {"00", M(ipi00)}, {"49", M(ipi49)}, {"50", M(ipi50)}, {"99", M(ipi99)}, {"01", M(ipi01)},
    {"02", M(ipi02)}, {"03", M(ipi03)}, {"04", M(ipi04)}, {"05", M(ipi05)}, {"51", M(ipi51)},
    {"52", M(ipi52)}, {"53", M(ipi53)}, {"54", M(ipi54)}, {"55", M(ipi55)},
};

// There is no "00" here, so an empty code falls back to pis01. The gaps, such as 10 to 48 and 57
// to 59, are codes without a member.
constexpr CodigoDe<TpcnCstPis> tabCstPis[] = {
    {"01", M(pis01)}, {"02", M(pis02)}, {"03", M(pis03)}, {"04", M(pis04)}, {"05", M(pis05)},
    {"06", M(pis06)}, {"07", M(pis07)}, {"08", M(pis08)}, {"09", M(pis09)}, {"49", M(pis49)},
    {"50", M(pis50)}, {"51", M(pis51)}, {"52", M(pis52)}, {"53", M(pis53)}, {"54", M(pis54)},
    {"55", M(pis55)}, {"56", M(pis56)}, {"60", M(pis60)}, {"61", M(pis61)}, {"62", M(pis62)},
    {"63", M(pis63)}, {"64", M(pis64)}, {"65", M(pis65)}, {"66", M(pis66)}, {"67", M(pis67)},
    {"70", M(pis70)}, {"71", M(pis71)}, {"72", M(pis72)}, {"73", M(pis73)}, {"74", M(pis74)},
    {"75", M(pis75)}, {"98", M(pis98)}, {"99", M(pis99)},
};

// The same 33 codes as the PIS table, in the same order, but with members of a separate enum. A
// code added to one table usually has to be added to the other, along with its enum member.
constexpr CodigoDe<TpcnCstCofins> tabCstCofins[] = {
    {"01", M(cof01)}, {"02", M(cof02)}, {"03", M(cof03)}, {"04", M(cof04)}, {"05", M(cof05)},
    {"06", M(cof06)}, {"07", M(cof07)}, {"08", M(cof08)}, {"09", M(cof09)}, {"49", M(cof49)},
    {"50", M(cof50)}, {"51", M(cof51)}, {"52", M(cof52)}, {"53", M(cof53)}, {"54", M(cof54)},
    {"55", M(cof55)}, {"56", M(cof56)}, {"60", M(cof60)}, {"61", M(cof61)}, {"62", M(cof62)},
    {"63", M(cof63)}, {"64", M(cof64)}, {"65", M(cof65)}, {"66", M(cof66)}, {"67", M(cof67)},
    {"70", M(cof70)}, {"71", M(cof71)}, {"72", M(cof72)}, {"73", M(cof73)}, {"74", M(cof74)},
    {"75", M(cof75)}, {"98", M(cof98)}, {"99", M(cof99)},
};

// The descriptions already begin with the code ("9 - SEM FRETE"), so a caller that puts the code
// in front would show it twice. Codes 5 to 8 have no row.
constexpr CodigoDe<TpcnModalidadeFrete> tabModalidadeFrete[] = {
    {"0", M(mfContaEmitente), "0 - EMITENTE"},
    {"1", M(mfContaDestinatario), "1 - DEST/REM"},
    {"2", M(mfContaTerceiros), "2 - TERCEIROS"},
    {"3", M(mfProprioRemetente), "3 - PRÓPRIO/REM"},
    {"4", M(mfProprioDestinatario), "4 - PRÓPRIO/DEST"},
    {"9", M(mfSemFrete), "9 - SEM FRETE"},
};

constexpr CodigoDe<TpcnIndicadorProcesso> tabIndicadorProcesso[] = {
    {"0", M(ipSEFAZ), "SEFAZ"},
    {"1", M(ipJusticaFederal), "JUSTIÇA FEDERAL"},
    {"2", M(ipJusticaEstadual), "JUSTIÇA ESTADUAL"},
    {"3", M(ipSecexRFB), "SECEX / RFB"},
    {"9", M(ipOutros), "OUTROS"},
};

// crtRegimeNormal has two rows: an empty code reads as the normal regime, just as "3" does, and
// only the "3" row has a description. The empty row also comes first, so without it the first
// member would become crtSimplesNacional and a missing field would change regime.
constexpr CodigoDe<TpcnCRT> tabCRT[] = {
    {"", M(crtRegimeNormal)},
    {"1", M(crtSimplesNacional), "Simples Nacional"},
    {"2", M(crtSimplesExcessoReceita), "Simples Nacional – excesso de sublimite de receita bruta"},
    {"3", M(crtRegimeNormal), "Regime Normal"},
    {"4", M(crtSimplesNacionalMEI), "Simples Nacional – Microempreendedor Individual (MEI)"},
};

// With "0" first, an item whose indicator is empty is taken as not adding to the invoice's total.
constexpr CodigoDe<TpcnIndicadorTotal> tabIndicadorTotal[] = {
    {"0", M(itNaoSomaTotalNFe)}, {"1", M(itSomaTotalNFe)},
};

// The empty code has a row and a member of its own, so "no model given" stays distinct from the
// three real models.
constexpr CodigoDe<TpcnECFModRef> tabECFModRef[] = {
    {"", M(ECFModRefVazio)}, {"2B", M(ECFModRef2B)}, {"2C", M(ECFModRef2C)}, {"2D", M(ECFModRef2D)},
};

// The codes are letters, and the empty one has its own member: a field left out is not read as
// "N", the normal case.
constexpr CodigoDe<TpcnISSQNcSitTrib> tabISSQNcSitTrib[] = {
    {"", M(ISSQNcSitTribVazio)}, {"N", M(ISSQNcSitTribNORMAL)}, {"R", M(ISSQNcSitTribRETIDA)},
    {"S", M(ISSQNcSitTribSUBSTITUTA)}, {"I", M(ISSQNcSitTribISENTA)},
};

constexpr CodigoDe<TpcnDestinoOperacao> tabDestinoOperacao[] = {
    {"1", M(doInterna)}, {"2", M(doInterestadual)}, {"3", M(doExterior)},
};

constexpr CodigoDe<TpcnConsumidorFinal> tabConsumidorFinal[] = {
    {"0", M(cfNao)}, {"1", M(cfConsumidorFinal)},
};

// The codes skip from "5" to "9"; the descriptions are full sentences to show as they stand,
// without the code.
constexpr CodigoDe<TpcnPresencaComprador> tabPresencaComprador[] = {
    {"0", M(pcNao), "Não se aplica"},
    {"1", M(pcPresencial), "Operação presencial"},
    {"2", M(pcInternet), "Não presencial, pela Internet"},
    {"3", M(pcTeleatendimento), "Não presencial, Teleatendimento"},
    {"4", M(pcEntregaDomicilio), "NFC-e em operação com entrega a domicílio"},
    {"5", M(pcPresencialForaEstabelecimento), "Operação presencial, fora do estabelecimento"},
    {"9", M(pcOutros), "Não presencial, outros"},
};

// Codes keep their leading zero, as "01". Close names need care: fpCreditoLoja is "05", the
// store's own card or instalment plan, while fpCreditoEmLoja is "21", credit held at the store;
// PIX is "17" when dynamic and "20" when static. The numbers jump from 05 to 10 and from 22 to 90.
// fpDinheiro is first, so an empty code gives cash and not "90", without payment.
constexpr CodigoDe<TpcnFormaPagamento> tabFormaPagamento[] = {
    {"01", M(fpDinheiro), "Dinheiro"},
    {"02", M(fpCheque), "Cheque"},
    {"03", M(fpCartaoCredito), "Cartão de Crédito"},
    {"04", M(fpCartaoDebito), "Cartão de Débito"},
    {"05", M(fpCreditoLoja), "Cartão da Loja (Private Label), Crediário Digital, Outros Crediários"},
    {"10", M(fpValeAlimentacao), "Vale Alimentação"},
    {"11", M(fpValeRefeicao), "Vale Refeição"},
    {"12", M(fpValePresente), "Vale Presente"},
    {"13", M(fpValeCombustivel), "Vale Combustível"},
    {"14", M(fpDuplicataMercantil), "Duplicata Mercantil"},
    {"15", M(fpBoletoBancario), "Boleto Bancário"},
    {"16", M(fpDepositoBancario), "Depósito Bancário"},
    {"17", M(fpPagamentoInstantaneo), "Pagamento Instantâneo (PIX) – Dinâmico"},
    {"18", M(fpTransfBancario), "Transferência bancária, Carteira Digital"},
    {"19", M(fpProgramaFidelidade), "Programa de fidelidade, Cashback, Crédito Virtual"},
    {"20", M(fpPagamentoInstantaneoEstatico), "Pagamento Instantâneo (PIX) – Estático"},
    {"21", M(fpCreditoEmLoja), "Crédito em Loja"},
    {"22", M(fpPagamentoEletronicoNaoInformado), "Pagamento Eletrônico não Informado – falha de hardware do sistema emissor"},
    {"90", M(fpSemPagamento), "Sem pagamento"},
    {"99", M(fpOutro), "Outros"},
};

// Two-digit codes from 01 to 27 without a gap, then 99 for the others. A new brand needs its enum
// member and a row before "99"; until then its code is kept as read and noted as an alert.
constexpr CodigoDe<TpcnBandeiraCartao> tabBandeiraCartao[] = {
    {"01", M(bcVisa), "Visa"},
    {"02", M(bcMasterCard), "Mastercard"},
    {"03", M(bcAmericanExpress), "American Express"},
    {"04", M(bcSorocred), "Sorocred"},
    {"05", M(bcDinersClub), "Diners Club"},
    {"06", M(bcElo), "Elo"},
    {"07", M(bcHipercard), "Hipercard"},
    {"08", M(bcAura), "Aura"},
    {"09", M(bcCabal), "Cabal"},
    {"10", M(bcAlelo), "Alelo"},
    {"11", M(bcBanesCard), "Banes Card"},
    {"12", M(bcCalCard), "CalCard"},
    {"13", M(bcCredz), "Credz"},
    {"14", M(bcDiscover), "Discover"},
    {"15", M(bcGoodCard), "GoodCard"},
    {"16", M(bcGreenCard), "GreenCard"},
    {"17", M(bcHiper), "Hiper"},
    {"18", M(bcJCB), "JCB"},
    {"19", M(bcMais), "Mais"},
    {"20", M(bcMaxVan), "MaxVan"},
    {"21", M(bcPolicard), "Policard"},
    {"22", M(bcRedeCompras), "RedeCompras"},
    {"23", M(bcSodexo), "Sodexo"},
    {"24", M(bcValeCard), "ValeCard"},
    {"25", M(bcVerocheque), "Verocheque"},
    {"26", M(bcVR), "VR"},
    {"27", M(bcTicket), "Ticket"},
    {"99", M(bcOutros), "Outros"},
};

// Here "no special regime" is a real code, "0", and not an empty one; being first, it also serves
// an empty field.
constexpr CodigoDe<TpcnRegTribISSQN> tabRegTribISSQN[] = {
    {"0", M(RTISSNenhum)}, {"1", M(RTISSMicroempresaMunicipal)}, {"2", M(RTISSEstimativa)},
    {"3", M(RTISSSociedadeProfissionais)}, {"4", M(RTISSCooperativa)}, {"5", M(RTISSMEI)},
    {"6", M(RTISSMEEPP)},
};

// inContribuinte is first, so an empty indicator gives a taxpayer, not the non-taxpayer of code
// "9".
constexpr CodigoDe<TpcnindIEDest> tabindIEDest[] = {
    {"1", M(inContribuinte)}, {"2", M(inIsento)}, {"9", M(inNaoContribuinte)},
};

// Codes have one or two digits and no padding: "1" is by sea and "10" a fictitious entry or exit,
// so codes must be compared whole, not by their first character.
constexpr CodigoDe<TpcnTipoViaTransp> tabTipoViaTransp[] = {
    {"1", M(tvMaritima)}, {"2", M(tvFluvial)}, {"3", M(tvLacustre)}, {"4", M(tvAerea)},
    {"5", M(tvPostal)}, {"6", M(tvFerroviaria)}, {"7", M(tvRodoviaria)}, {"8", M(tvConduto)},
    {"9", M(tvMeiosProprios)}, {"10", M(tvEntradaSaidaFicta)}, {"11", M(tvCourier)},
    {"12", M(tvHandcarry)},
};

constexpr CodigoDe<TpcnTipoIntermedio> tabTipoIntermedio[] = {
    {"1", M(tiContaPropria)}, {"2", M(tiContaOrdem)}, {"3", M(tiEncomenda)},
};

constexpr CodigoDe<TpcnindISS> tabindISS[] = {
    {"1", M(iiExigivel)}, {"2", M(iiNaoIncidencia)}, {"3", M(iiIsencao)}, {"4", M(iiExportacao)},
    {"5", M(iiImunidade)}, {"6", M(iiExigSuspDecisaoJudicial)}, {"7", M(iiExigSuspProcessoAdm)},
};

constexpr CodigoDe<TpcnindIncentivo> tabindIncentivo[] = {
    {"1", M(iiSim)}, {"2", M(iiNao)},
};

constexpr CodigoDe<TpcnTipoNFe> tabTipoNFe[] = {
    {"0", M(tnEntrada)}, {"1", M(tnSaida)},
};

constexpr CodigoDe<TpcnIntermediador> tabIntermediador[] = {
    {"0", M(inSemIntermediador), "Operação sem intermediador"},
    {"1", M(inComIntermediador), "Operação em site ou plataforma de terceiros"},
};

// Credit and debit notes are "5" and "6", purposes of their own beside the complementary invoice
// of "2" and the return of "4".
constexpr CodigoDe<TpcnFinalidadeNFe> tabFinalidadeNFe[] = {
    {"1", M(fnNormal), "NF-e normal"},
    {"2", M(fnComplementar), "NF-e complementar"},
    {"3", M(fnAjuste), "NF-e de ajuste"},
    {"4", M(fnDevolucao), "Devolução de mercadoria"},
    {"5", M(fnNotaCredito), "Nota de crédito"},
    {"6", M(fnNotaDebito), "Nota de débito"},
};

// Only models 55 and 65 have a member; any other number is an unknown code. An empty one falls
// back to moNFe.
constexpr CodigoDe<TpcnModeloDF> tabModeloDF[] = {
    {"55", M(moNFe)}, {"65", M(moNFCe)},
};

// The "0" row stands last, so an empty code gives toVendaConcessionaria and not toOutros. Sorting
// the rows by code would change that. The descriptions carry their code, as do those of the
// vehicle's condition and of the weapon's type below.
constexpr CodigoDe<TpcnTipoOperacao> tabTipoOperacao[] = {
    {"1", M(toVendaConcessionaria), "1-VENDA CONCESSIONÁRIA"},
    {"2", M(toFaturamentoDireto), "2-FAT. DIRETO CONS. FINAL"},
    {"3", M(toVendaDireta), "3-VENDA DIRETA"},
    {"0", M(toOutros), "0-OUTROS"},
};

constexpr CodigoDe<TpcnCondicaoVeiculo> tabCondicaoVeiculo[] = {
    {"1", M(cvAcabado), "1-ACABADO"},
    {"2", M(cvInacabado), "2-INACABADO"},
    {"3", M(cvSemiAcabado), "3-SEMI-ACABADO"},
};

constexpr CodigoDe<TpcnTipoArma> tabTipoArma[] = {
    {"0", M(taUsoPermitido), "0-USO PERMITIDO"},
    {"1", M(taUsoRestrito), "1-USO RESTRITO"},
};

// The empty code means that the integration was not informed, which is neither "1", integrated,
// nor "2", not integrated.
constexpr CodigoDe<TtpIntegra> tabtpIntegra[] = {
    {"", M(tiNaoInformado)}, {"1", M(tiPagIntegrado)}, {"2", M(tiPagNaoIntegrado)},
};

constexpr CodigoDe<TpcnIndEscala> tabIndEscala[] = {
    {"S", M(ieRelevante)}, {"N", M(ieNaoRelevante)},
};

// Both codes are null: the table gives the members' names only, and no text in a document leads to
// iirSim or iirNao through it.
constexpr CodigoDe<TpcnindISSRet> tabindISSRet[] = {
    {nullptr, M(iirSim)}, {nullptr, M(iirNao)},
};

// Null codes again, because a version is a number and goes through VersaoDFParaNumero and
// NumeroParaVersaoDF. The rows still let the members be listed and named.
constexpr CodigoDe<TpcnVersaoDF> tabVersaoDF[] = {
    {nullptr, M(ve200)}, {nullptr, M(ve300)}, {nullptr, M(ve310)}, {nullptr, M(ve400)},
};

} // namespace

#undef M

// One overload per enum. The argument has no name because its value is ignored: its type alone
// picks the table, which lets templates such as CodigoParaMembro work for any enum that has one.
// Enum types do not convert to one another, so a call cannot land on another enum's table. The
// span points at constant data of static storage and stays valid for the whole run. A new enum
// needs its table above, its overload here and a declaration callers can see.
std::span<const CodigoDe<TpcnIndicadorPagamento>> TabelaCodigos(TpcnIndicadorPagamento) { return tabIndicadorPagamento; }
std::span<const CodigoDe<TpcnTipoImpressao>> TabelaCodigos(TpcnTipoImpressao) { return tabTipoImpressao; }
std::span<const CodigoDe<TpcnTipoEmissao>> TabelaCodigos(TpcnTipoEmissao) { return tabTipoEmissao; }
std::span<const CodigoDe<TpcnTipoAmbiente>> TabelaCodigos(TpcnTipoAmbiente) { return tabTipoAmbiente; }
std::span<const CodigoDe<TpcnProcessoEmissao>> TabelaCodigos(TpcnProcessoEmissao) { return tabProcessoEmissao; }
std::span<const CodigoDe<TpcnOrigemMercadoria>> TabelaCodigos(TpcnOrigemMercadoria) { return tabOrigemMercadoria; }
std::span<const CodigoDe<TpcnCSOSNIcms>> TabelaCodigos(TpcnCSOSNIcms) { return tabCSOSNIcms; }
std::span<const CodigoDe<TpcnCSTIcms>> TabelaCodigos(TpcnCSTIcms) { return tabCSTIcms; }
std::span<const CodigoDe<TpcnDeterminacaoBaseIcms>> TabelaCodigos(TpcnDeterminacaoBaseIcms) { return tabDeterminacaoBaseIcms; }
std::span<const CodigoDe<TpcnDeterminacaoBaseIcmsST>> TabelaCodigos(TpcnDeterminacaoBaseIcmsST) { return tabDeterminacaoBaseIcmsST; }
std::span<const CodigoDe<TpcnMotivoDesoneracaoICMS>> TabelaCodigos(TpcnMotivoDesoneracaoICMS) { return tabMotivoDesoneracaoICMS; }
std::span<const CodigoDe<TpcnCstIpi>> TabelaCodigos(TpcnCstIpi) { return tabCstIpi; }
std::span<const CodigoDe<TpcnCstPis>> TabelaCodigos(TpcnCstPis) { return tabCstPis; }
std::span<const CodigoDe<TpcnCstCofins>> TabelaCodigos(TpcnCstCofins) { return tabCstCofins; }
std::span<const CodigoDe<TpcnModalidadeFrete>> TabelaCodigos(TpcnModalidadeFrete) { return tabModalidadeFrete; }
std::span<const CodigoDe<TpcnIndicadorProcesso>> TabelaCodigos(TpcnIndicadorProcesso) { return tabIndicadorProcesso; }
std::span<const CodigoDe<TpcnCRT>> TabelaCodigos(TpcnCRT) { return tabCRT; }
std::span<const CodigoDe<TpcnIndicadorTotal>> TabelaCodigos(TpcnIndicadorTotal) { return tabIndicadorTotal; }
std::span<const CodigoDe<TpcnECFModRef>> TabelaCodigos(TpcnECFModRef) { return tabECFModRef; }
std::span<const CodigoDe<TpcnISSQNcSitTrib>> TabelaCodigos(TpcnISSQNcSitTrib) { return tabISSQNcSitTrib; }
std::span<const CodigoDe<TpcnDestinoOperacao>> TabelaCodigos(TpcnDestinoOperacao) { return tabDestinoOperacao; }
std::span<const CodigoDe<TpcnConsumidorFinal>> TabelaCodigos(TpcnConsumidorFinal) { return tabConsumidorFinal; }
std::span<const CodigoDe<TpcnPresencaComprador>> TabelaCodigos(TpcnPresencaComprador) { return tabPresencaComprador; }
std::span<const CodigoDe<TpcnFormaPagamento>> TabelaCodigos(TpcnFormaPagamento) { return tabFormaPagamento; }
std::span<const CodigoDe<TpcnBandeiraCartao>> TabelaCodigos(TpcnBandeiraCartao) { return tabBandeiraCartao; }
std::span<const CodigoDe<TpcnRegTribISSQN>> TabelaCodigos(TpcnRegTribISSQN) { return tabRegTribISSQN; }
std::span<const CodigoDe<TpcnindIEDest>> TabelaCodigos(TpcnindIEDest) { return tabindIEDest; }
std::span<const CodigoDe<TpcnTipoViaTransp>> TabelaCodigos(TpcnTipoViaTransp) { return tabTipoViaTransp; }
std::span<const CodigoDe<TpcnTipoIntermedio>> TabelaCodigos(TpcnTipoIntermedio) { return tabTipoIntermedio; }
std::span<const CodigoDe<TpcnindISS>> TabelaCodigos(TpcnindISS) { return tabindISS; }
std::span<const CodigoDe<TpcnindIncentivo>> TabelaCodigos(TpcnindIncentivo) { return tabindIncentivo; }
std::span<const CodigoDe<TpcnTipoNFe>> TabelaCodigos(TpcnTipoNFe) { return tabTipoNFe; }
std::span<const CodigoDe<TpcnFinalidadeNFe>> TabelaCodigos(TpcnFinalidadeNFe) { return tabFinalidadeNFe; }
std::span<const CodigoDe<TpcnIntermediador>> TabelaCodigos(TpcnIntermediador) { return tabIntermediador; }
std::span<const CodigoDe<TpcnModeloDF>> TabelaCodigos(TpcnModeloDF) { return tabModeloDF; }
std::span<const CodigoDe<TpcnTipoOperacao>> TabelaCodigos(TpcnTipoOperacao) { return tabTipoOperacao; }
std::span<const CodigoDe<TpcnCondicaoVeiculo>> TabelaCodigos(TpcnCondicaoVeiculo) { return tabCondicaoVeiculo; }
std::span<const CodigoDe<TpcnTipoArma>> TabelaCodigos(TpcnTipoArma) { return tabTipoArma; }
std::span<const CodigoDe<TtpIntegra>> TabelaCodigos(TtpIntegra) { return tabtpIntegra; }
std::span<const CodigoDe<TpcnIndEscala>> TabelaCodigos(TpcnIndEscala) { return tabIndEscala; }
std::span<const CodigoDe<TpcnindISSRet>> TabelaCodigos(TpcnindISSRet) { return tabindISSRet; }
std::span<const CodigoDe<TpcnVersaoDF>> TabelaCodigos(TpcnVersaoDF) { return tabVersaoDF; }

// The switch has no default, so compilers that check enum switches can point out a version added
// to the enum but not here.
double VersaoDFParaNumero(TpcnVersaoDF versao)
{
    switch (versao) {
    case ve200: return 2.00;
    case ve300: return 3.00;
    case ve310: return 3.10;
    case ve400: return 4.00;
    }
    // Reached only by a value outside the four versions, such as one cast from an integer; 0 is no
    // version's number.
    return 0;
}

// Sorts the number into ranges instead of matching it exactly: 2.00 and anything else below 3 give
// ve200, 3.05 gives ve300, 3.10 gives ve310, and 4.00 or more gives ve400. Every number lands
// somewhere, so `ok` is always true and tells the caller nothing about whether the version exists.
// The tests must stay in ascending order, as each relies on the one before having failed.
TpcnVersaoDF NumeroParaVersaoDF(bool& ok, double numero)
{
    ok = true;
    if (numero < 3)
        return ve200;
    // 3.1 here and the 3.10 of VersaoDFParaNumero are the same double, so ve310 survives the trip
    // there and back. A value computed to slightly less than 3.1 would give ve300.
    if (numero < 3.1)
        return ve300;
    if (numero < 4)
        return ve310;
    return ve400;
}

// Every model other than moNFCe gives "NFe", so a model added to the enum would take that name
// until it is handled here.
QString ModeloDFParaSigla(TpcnModeloDF modelo)
{
    return modelo == moNFCe ? QStringLiteral("NFCe") : QStringLiteral("NFe");
}
