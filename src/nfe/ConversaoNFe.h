#pragma once

// The coded fields of an invoice. One table per enumeration gives each member's code in the XML,
// its name (what the JSON shows) and, where something prints it, its display text; the same
// templates convert both ways. Codes are compared whole and without regard to letter case. A
// code missing from a table reads as the table's first member with ok false; a member without a
// code is written as empty text. Where a code is listed twice, the later row wins both ways.

#include <QString>

#include <algorithm>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

// A few codes are read as one member and written for another (a refined ICMS CST is written with
// its plain code): such rows serve one direction only.
enum class UsoCodigo { Ambos, Leitura, Escrita };

template <class E>
struct CodigoDe {
    const char* codigo;   // nullptr: the member has no code
    E membro;
    const char* nome;
    const char* texto = nullptr;   // UTF-8
    UsoCodigo uso = UsoCodigo::Ambos;
};

enum TpcnIndicadorPagamento : int { ipVista, ipPrazo, ipOutras };
std::span<const CodigoDe<TpcnIndicadorPagamento>> TabelaCodigos(TpcnIndicadorPagamento);

enum TpcnTipoImpressao : int { tiSemGeracao, tiRetrato, tiPaisagem, tiSimplificado, tiNFCe, tiMsgEletronica, tiNFCeA4 };
std::span<const CodigoDe<TpcnTipoImpressao>> TabelaCodigos(TpcnTipoImpressao);

enum TpcnTipoEmissao : int { teNormal, teContingencia, teSCAN, teDPEC, teFSDA, teSVCAN, teSVCRS, teSVCSP, teOffLine };
std::span<const CodigoDe<TpcnTipoEmissao>> TabelaCodigos(TpcnTipoEmissao);

enum TpcnTipoAmbiente : int { taProducao, taHomologacao };
std::span<const CodigoDe<TpcnTipoAmbiente>> TabelaCodigos(TpcnTipoAmbiente);

enum TpcnProcessoEmissao : int { peAplicativoContribuinte, peAvulsaFisco, peAvulsaContribuinte, peContribuinteAplicativoFisco };
std::span<const CodigoDe<TpcnProcessoEmissao>> TabelaCodigos(TpcnProcessoEmissao);

enum TpcnOrigemMercadoria : int { oeNacional, oeEstrangeiraImportacaoDireta, oeEstrangeiraAdquiridaBrasil, oeNacionalConteudoImportacaoSuperior40, oeNacionalProcessosBasicos, oeNacionalConteudoImportacaoInferiorIgual40, oeEstrangeiraImportacaoDiretaSemSimilar, oeEstrangeiraAdquiridaBrasilSemSimilar, oeNacionalConteudoImportacaoSuperior70 };
std::span<const CodigoDe<TpcnOrigemMercadoria>> TabelaCodigos(TpcnOrigemMercadoria);

enum TpcnCSOSNIcms : int { csosnVazio, csosn101, csosn102, csosn103, csosn201, csosn202, csosn203, csosn300, csosn400, csosn500, csosn900 };
std::span<const CodigoDe<TpcnCSOSNIcms>> TabelaCodigos(TpcnCSOSNIcms);

enum TpcnCSTIcms : int { cst00, cst10, cst20, cst30, cst40, cst41, cst45, cst50, cst51, cst60, cst70, cst80, cst81, cst90, cstPart10, cstPart90, cstRep41, cstVazio, cstICMSOutraUF, cstICMSSN, cstRep60 };
std::span<const CodigoDe<TpcnCSTIcms>> TabelaCodigos(TpcnCSTIcms);

enum TpcnDeterminacaoBaseIcms : int { dbiMargemValorAgregado, dbiPauta, dbiPrecoTabelado, dbiValorOperacao };
std::span<const CodigoDe<TpcnDeterminacaoBaseIcms>> TabelaCodigos(TpcnDeterminacaoBaseIcms);

enum TpcnDeterminacaoBaseIcmsST : int { dbisPrecoTabelado, dbisListaNegativa, dbisListaPositiva, dbisListaNeutra, dbisMargemValorAgregado, dbisPauta };
std::span<const CodigoDe<TpcnDeterminacaoBaseIcmsST>> TabelaCodigos(TpcnDeterminacaoBaseIcmsST);

enum TpcnMotivoDesoneracaoICMS : int { mdiTaxi, mdiDeficienteFisico, mdiProdutorAgropecuario, mdiFrotistaLocadora, mdiDiplomaticoConsular, mdiAmazoniaLivreComercio, mdiSuframa, mdiVendaOrgaosPublicos, mdiOutros, mdiDeficienteCondutor, mdiDeficienteNaoCondutor, mdiOrgaoFomento, mdiOlimpiadaRio2016 };
std::span<const CodigoDe<TpcnMotivoDesoneracaoICMS>> TabelaCodigos(TpcnMotivoDesoneracaoICMS);

enum TpcnCstIpi : int { ipi00, ipi49, ipi50, ipi99, ipi01, ipi02, ipi03, ipi04, ipi05, ipi51, ipi52, ipi53, ipi54, ipi55 };
std::span<const CodigoDe<TpcnCstIpi>> TabelaCodigos(TpcnCstIpi);

enum TpcnCstPis : int { pis01, pis02, pis03, pis04, pis05, pis06, pis07, pis08, pis09, pis49, pis50, pis51, pis52, pis53, pis54, pis55, pis56, pis60, pis61, pis62, pis63, pis64, pis65, pis66, pis67, pis70, pis71, pis72, pis73, pis74, pis75, pis98, pis99 };
std::span<const CodigoDe<TpcnCstPis>> TabelaCodigos(TpcnCstPis);

enum TpcnCstCofins : int { cof01, cof02, cof03, cof04, cof05, cof06, cof07, cof08, cof09, cof49, cof50, cof51, cof52, cof53, cof54, cof55, cof56, cof60, cof61, cof62, cof63, cof64, cof65, cof66, cof67, cof70, cof71, cof72, cof73, cof74, cof75, cof98, cof99 };
std::span<const CodigoDe<TpcnCstCofins>> TabelaCodigos(TpcnCstCofins);

enum TpcnModalidadeFrete : int { mfContaEmitente, mfContaDestinatario, mfContaTerceiros, mfProprioRemetente, mfProprioDestinatario, mfSemFrete };
std::span<const CodigoDe<TpcnModalidadeFrete>> TabelaCodigos(TpcnModalidadeFrete);

enum TpcnIndicadorProcesso : int { ipSEFAZ, ipJusticaFederal, ipJusticaEstadual, ipSecexRFB, ipOutros };
std::span<const CodigoDe<TpcnIndicadorProcesso>> TabelaCodigos(TpcnIndicadorProcesso);

enum TpcnCRT : int { crtSimplesNacional, crtSimplesExcessoReceita, crtRegimeNormal, crtSimplesNacionalMEI };
std::span<const CodigoDe<TpcnCRT>> TabelaCodigos(TpcnCRT);

enum TpcnIndicadorTotal : int { itSomaTotalNFe, itNaoSomaTotalNFe };
std::span<const CodigoDe<TpcnIndicadorTotal>> TabelaCodigos(TpcnIndicadorTotal);

enum TpcnECFModRef : int { ECFModRefVazio, ECFModRef2B, ECFModRef2C, ECFModRef2D };
std::span<const CodigoDe<TpcnECFModRef>> TabelaCodigos(TpcnECFModRef);

enum TpcnISSQNcSitTrib : int { ISSQNcSitTribVazio, ISSQNcSitTribNORMAL, ISSQNcSitTribRETIDA, ISSQNcSitTribSUBSTITUTA, ISSQNcSitTribISENTA };
std::span<const CodigoDe<TpcnISSQNcSitTrib>> TabelaCodigos(TpcnISSQNcSitTrib);

enum TpcnDestinoOperacao : int { doInterna, doInterestadual, doExterior };
std::span<const CodigoDe<TpcnDestinoOperacao>> TabelaCodigos(TpcnDestinoOperacao);

enum TpcnConsumidorFinal : int { cfNao, cfConsumidorFinal };
std::span<const CodigoDe<TpcnConsumidorFinal>> TabelaCodigos(TpcnConsumidorFinal);

enum TpcnPresencaComprador : int { pcNao, pcPresencial, pcInternet, pcTeleatendimento, pcEntregaDomicilio, pcPresencialForaEstabelecimento, pcOutros };
std::span<const CodigoDe<TpcnPresencaComprador>> TabelaCodigos(TpcnPresencaComprador);

enum TpcnFormaPagamento : int { fpDinheiro, fpCheque, fpCartaoCredito, fpCartaoDebito, fpCreditoLoja, fpValeAlimentacao, fpValeRefeicao, fpValePresente, fpValeCombustivel, fpDuplicataMercantil, fpOutro, fpBoletoBancario, fpDepositoBancario, fpPagamentoInstantaneo, fpTransfBancario, fpProgramaFidelidade, fpPagamentoInstantaneoEstatico, fpCreditoEmLoja, fpPagamentoEletronicoNaoInformado, fpSemPagamento };
std::span<const CodigoDe<TpcnFormaPagamento>> TabelaCodigos(TpcnFormaPagamento);

enum TpcnBandeiraCartao : int { bcVisa, bcMasterCard, bcAmericanExpress, bcSorocred, bcDinersClub, bcElo, bcHipercard, bcAura, bcCabal, bcOutros, bcAlelo, bcBanesCard, bcCalCard, bcCredz, bcDiscover, bcGoodCard, bcGreenCard, bcHiper, bcJCB, bcMais, bcMaxVan, bcPolicard, bcRedeCompras, bcSodexo, bcValeCard, bcVerocheque, bcVR, bcTicket };
std::span<const CodigoDe<TpcnBandeiraCartao>> TabelaCodigos(TpcnBandeiraCartao);

enum TpcnRegTribISSQN : int { RTISSMicroempresaMunicipal, RTISSEstimativa, RTISSSociedadeProfissionais, RTISSCooperativa, RTISSMEI, RTISSMEEPP, RTISSNenhum };
std::span<const CodigoDe<TpcnRegTribISSQN>> TabelaCodigos(TpcnRegTribISSQN);

enum TpcnindIEDest : int { inContribuinte, inIsento, inNaoContribuinte };
std::span<const CodigoDe<TpcnindIEDest>> TabelaCodigos(TpcnindIEDest);

enum TpcnTipoViaTransp : int { tvMaritima, tvFluvial, tvLacustre, tvAerea, tvPostal, tvFerroviaria, tvRodoviaria, tvConduto, tvMeiosProprios, tvEntradaSaidaFicta, tvCourier, tvHandcarry };
std::span<const CodigoDe<TpcnTipoViaTransp>> TabelaCodigos(TpcnTipoViaTransp);

enum TpcnTipoIntermedio : int { tiContaPropria, tiContaOrdem, tiEncomenda };
std::span<const CodigoDe<TpcnTipoIntermedio>> TabelaCodigos(TpcnTipoIntermedio);

enum TpcnindISS : int { iiExigivel, iiNaoIncidencia, iiIsencao, iiExportacao, iiImunidade, iiExigSuspDecisaoJudicial, iiExigSuspProcessoAdm };
std::span<const CodigoDe<TpcnindISS>> TabelaCodigos(TpcnindISS);

enum TpcnindIncentivo : int { iiSim, iiNao };
std::span<const CodigoDe<TpcnindIncentivo>> TabelaCodigos(TpcnindIncentivo);

enum TpcnTipoNFe : int { tnEntrada, tnSaida };
std::span<const CodigoDe<TpcnTipoNFe>> TabelaCodigos(TpcnTipoNFe);

enum TpcnFinalidadeNFe : int { fnNormal, fnComplementar, fnAjuste, fnDevolucao, fnNotaCredito, fnNotaDebito };
std::span<const CodigoDe<TpcnFinalidadeNFe>> TabelaCodigos(TpcnFinalidadeNFe);

// Whether a sale went through a third party's site or platform (layout 4.00 from 2020 on).
enum TpcnIntermediador : int { inSemIntermediador, inComIntermediador };
std::span<const CodigoDe<TpcnIntermediador>> TabelaCodigos(TpcnIntermediador);

enum TpcnModeloDF : int { moNFe, moNFCe };
std::span<const CodigoDe<TpcnModeloDF>> TabelaCodigos(TpcnModeloDF);

enum TpcnTipoOperacao : int { toVendaConcessionaria, toFaturamentoDireto, toVendaDireta, toOutros };
std::span<const CodigoDe<TpcnTipoOperacao>> TabelaCodigos(TpcnTipoOperacao);

enum TpcnCondicaoVeiculo : int { cvAcabado, cvInacabado, cvSemiAcabado };
std::span<const CodigoDe<TpcnCondicaoVeiculo>> TabelaCodigos(TpcnCondicaoVeiculo);

enum TpcnTipoArma : int { taUsoPermitido, taUsoRestrito };
std::span<const CodigoDe<TpcnTipoArma>> TabelaCodigos(TpcnTipoArma);

enum TtpIntegra : int { tiNaoInformado, tiPagIntegrado, tiPagNaoIntegrado };
std::span<const CodigoDe<TtpIntegra>> TabelaCodigos(TtpIntegra);

enum TpcnIndEscala : int { ieRelevante, ieNaoRelevante };
std::span<const CodigoDe<TpcnIndEscala>> TabelaCodigos(TpcnIndEscala);

// Not read from any field: ISSQN retention is left at its first member.
enum TpcnindISSRet : int { iirSim, iirNao };
std::span<const CodigoDe<TpcnindISSRet>> TabelaCodigos(TpcnindISSRet);

enum TpcnVersaoDF : int { ve200, ve300, ve310, ve400 };
std::span<const CodigoDe<TpcnVersaoDF>> TabelaCodigos(TpcnVersaoDF);

template <class E>
concept Codificado = requires(E e) { TabelaCodigos(e); };

// Whether an ASCII code and a table's code are the same text, case aside.
inline bool mesmoCodigoAscii(const QString& codigo, const char* daTabela)
{
    const QChar* c = codigo.constData();
    for (qsizetype i = 0; i < codigo.size(); ++i) {
        const char a = static_cast<char>(c[i].unicode()), b = daTabela[i];
        // Bytes that differ are the same letter only in two cases.
        const char minuscula = static_cast<char>(a | 0x20);
        if (a != b && (minuscula != (b | 0x20) || minuscula < 'a' || minuscula > 'z'))
            return false;
    }
    return true;
}

// A code of at most eight ASCII characters, none of them NUL (all of the layout's), as one
// number: its bytes, letters upper-cased, so that codes equal case aside are one number.
template <class Texto>
bool chaveDoCodigo(const Texto& codigo, quint64& chave)
{
    if (codigo.size() > 8)
        return false;
    chave = 0;
    for (qsizetype i = 0; i < qsizetype(codigo.size()); ++i) {
        unsigned u;
        if constexpr (std::is_same_v<Texto, QString>)
            u = codigo[i].unicode();
        else
            u = static_cast<unsigned char>(codigo[i]);
        if (u == 0 || u >= 0x80)
            return false;
        if (u >= 'a' && u <= 'z')
            u -= 'a' - 'A';
        chave |= quint64(u) << (8 * i);
    }
    return true;
}

// A table's reading rows by their codes' numbers, the last row of a code winning, and the first
// reading row's member (what an unknown code reads as). Made once for each table.
template <class E>
struct LeituraDaTabela {
    std::vector<std::pair<quint64, E>> porChave;   // ascending
    E primeiro{};
};

template <class E>
const LeituraDaTabela<E>& leituraDaTabela()
{
    static const LeituraDaTabela<E> leitura = [] {
        LeituraDaTabela<E> l;
        std::map<quint64, E> porChave;
        bool primeiro = true;
        for (const CodigoDe<E>& linha : TabelaCodigos(E{})) {
            if (!linha.codigo || linha.uso == UsoCodigo::Escrita)
                continue;
            if (primeiro)
                l.primeiro = linha.membro;
            primeiro = false;
            quint64 chave = 0;
            if (chaveDoCodigo(std::string_view(linha.codigo), chave))
                porChave[chave] = linha.membro;
        }
        l.porChave.assign(porChave.begin(), porChave.end());
        return l;
    }();
    return leitura;
}

// The member of a code given as chaveDoCodigo's number, as CodigoParaMembro reads the code.
template <Codificado E>
E CodigoDaChave(bool& ok, quint64 chave)
{
    const LeituraDaTabela<E>& l = leituraDaTabela<E>();
    const auto p = std::lower_bound(l.porChave.begin(), l.porChave.end(), chave,
                                    [](const std::pair<quint64, E>& a, quint64 b) { return a.first < b; });
    ok = p != l.porChave.end() && p->first == chave;
    return ok ? p->second : l.primeiro;
}

template <Codificado E>
E CodigoParaMembro(bool& ok, const QString& codigo)
{
    // The usual code, and the empty one of an absent field: one search in the table's numbers.
    // A table code longer or not ASCII can never equal such a code, case aside.
    if (quint64 chave = 0; chaveDoCodigo(codigo, chave))
        return CodigoDaChave<E>(ok, chave);
    const auto tabela = TabelaCodigos(E{});
    // A code is ASCII text: compared char by char, case aside; any other text goes through Qt's
    // case folding, which knows the letters outside ASCII that fold into it.
    bool ascii = true;
    for (const QChar c : codigo)
        ascii = ascii && c.unicode() < 0x80;
    // The last row that reads the code wins.
    for (auto linha = tabela.rbegin(); linha != tabela.rend(); ++linha) {
        if (!linha->codigo || linha->uso == UsoCodigo::Escrita)
            continue;
        // Texts of different lengths never match: most rows are passed over without comparing.
        if (static_cast<qsizetype>(std::char_traits<char>::length(linha->codigo)) != codigo.size())
            continue;
        if (ascii ? mesmoCodigoAscii(codigo, linha->codigo)
                  : codigo.compare(QLatin1StringView(linha->codigo), Qt::CaseInsensitive) == 0) {
            ok = true;
            return linha->membro;
        }
    }
    ok = false;
    for (const CodigoDe<E>& linha : tabela)
        if (linha.codigo && linha.uso != UsoCodigo::Escrita)
            return linha.membro;
    return E{};
}

template <Codificado E>
QString MembroParaCodigo(E membro)
{
    const char* codigo = "";
    for (const CodigoDe<E>& linha : TabelaCodigos(membro))
        if (linha.membro == membro && linha.codigo && linha.uso != UsoCodigo::Leitura)
            codigo = linha.codigo;
    return QString::fromLatin1(codigo);
}

// The member's name as written in the code ("crtRegimeNormal"), empty for a value outside the
// enumeration.
template <Codificado E>
const char* NomeMembro(E membro)
{
    for (const CodigoDe<E>& linha : TabelaCodigos(membro))
        if (linha.membro == membro)
            return linha.nome;
    return "";
}

// The display text of the member, empty where the table gives none.
template <Codificado E>
QString TextoMembro(E membro)
{
    for (const CodigoDe<E>& linha : TabelaCodigos(membro))
        if (linha.membro == membro && linha.texto)
            return QString::fromUtf8(linha.texto);
    return QString();
}

// A coded field as read from a document: a member of its table, or, for a code that the table
// does not know, that code kept as text; the member is then none of the table's, so no test
// against a member takes it for one. It converts to its enumeration wherever one is expected.
template <Codificado E>
class CodigoLido {
public:
    CodigoLido(E membro = E{}) : membro_(membro) {}
    static CodigoLido Desconhecido(const QString& codigo)
    {
        CodigoLido c(static_cast<E>(-1));
        c.desconhecido_ = codigo;
        return c;
    }

    operator E() const { return membro_; }
    bool desconhecido() const { return !desconhecido_.isEmpty(); }
    // The code as read when the table did not know it, empty otherwise.
    const QString& codigoDesconhecido() const { return desconhecido_; }

private:
    E membro_;
    QString desconhecido_;
};

// An unknown code shows as itself: its code, its name in the JSON, and "17 - Desconhecido" as
// its display text.
template <Codificado E>
QString MembroParaCodigo(const CodigoLido<E>& c)
{
    return c.desconhecido() ? c.codigoDesconhecido() : MembroParaCodigo(static_cast<E>(c));
}

template <Codificado E>
QString NomeMembro(const CodigoLido<E>& c)
{
    return c.desconhecido() ? c.codigoDesconhecido() : QString::fromLatin1(NomeMembro(static_cast<E>(c)));
}

template <Codificado E>
QString TextoMembro(const CodigoLido<E>& c)
{
    return c.desconhecido() ? c.codigoDesconhecido() + QStringLiteral(" - Desconhecido") : TextoMembro(static_cast<E>(c));
}

double VersaoDFParaNumero(TpcnVersaoDF versao);
TpcnVersaoDF NumeroParaVersaoDF(bool& ok, double numero);

// "NFCe" for moNFCe, "NFe" for every other model.
QString ModeloDFParaSigla(TpcnModeloDF modelo);
