/*
 * Holds the state of one portrait report: pointers to its bands and controls, some texts and
 * flags, and the steps that build and fill them. The steps pass almost nothing as arguments and
 * share their results through these members, so a step can only run once the members it reads have
 * been set. Every pointer member starts null, which means a group of bands has to be built before
 * anything fills, moves or hides it. Outside code can call the report start or the whole
 * preparation, while the single steps and the page rules stay private.
 */
#pragma once

// The portrait DANFE: page frame, bands in their printing order and the preparation that
// fills them once per document. Each group of bands is built and filled in its own file.

#include <QString>

#include <vector>

#include "danfe/DanfeQuadro.h"
#include "danfe/NFeDANFeRL.h"

namespace report {
// Forward declarations are enough because the members below are only pointers to these types. A
// source file that creates one of the objects or calls a method on it needs the full definition
// from its own include.
class Band;
class Barcode128;
class Image;
class Label;
class Memo;
class PageNumberField;
class Shape;
class SubDetail;
class TextControl;
} // namespace report

// Only named in reference parameters here, so the product's definition stays out of every file
// that includes this header.
class TProd;

// The band and control members are public, so code outside the class can depend on them: renaming
// one or changing its type can reach beyond the files that build and fill it.
class TfrlDANFeRLRetrato : public TfrlDANFeRL {
public:
    // Being explicit, it keeps a TNFeDANFeRL pointer from turning silently into a whole report
    // form.
    explicit TfrlDANFeRLRetrato(TNFeDANFeRL* AOwner);
    ~TfrlDANFeRLRetrato() override;

    // Report start: limits, margins, preparation, title and copies.
    void RLNFeBeforePrint();
    // Takes nothing and returns nothing: what it prepares is found in the members afterwards.
    void PrepararRelatorio();

    // The start values here and below are applied once, when the object is constructed. They do
    // not come back by themselves if the same object prepares another report, so such a reset has
    // to be an explicit assignment.
    int FNumItem = 0;
    // Every item row, with its additional information, is on a page already: a later page only
    // continues the additional information and has no item titles.
    bool itensConcluidos = false;
    QString FRecebemoDe;
    QString sQuebraLinha;
    // The print job's name: the 44 digits of the access key.
    QString TituloRelatorio;

    // Bands, in printing order within each kind.
    report::Band* rlbReciboHeader = nullptr;
    // Null until its group is built, like the bands that follow. Code that may run earlier has to
    // test the pointer first.
    report::Band* rlbDivisaoRecibo = nullptr;
    report::Band* rlbEmitente = nullptr;
    report::Band* rlbDestinatario = nullptr;
    report::Band* rlbEntrega = nullptr;
    report::Band* rlbRetirada = nullptr;
    report::Band* rlbFaturaReal = nullptr;
    report::Band* rlbFatura = nullptr;
    report::Band* rlbImposto = nullptr;
    report::Band* rlbTransp = nullptr;
    report::Band* rlbCancelada = nullptr;
    report::Band* rlbAvisoContingencia = nullptr;
    report::Band* rlbCabecalhoItens = nullptr;
    // The only SubDetail among the Band members, so code written for report::Band pointers cannot
    // be assumed to accept it.
    report::SubDetail* subItens = nullptr;
    report::Band* rlbItens = nullptr;
    // A Band like its neighbours although its name is formed differently: a case-sensitive search
    // for the rlb prefix misses it.
    report::Band* RLBandInfAd = nullptr;
    report::Band* rlbContinuacaoInformacoesComplementares = nullptr;
    report::Band* rlbISSQN = nullptr;
    report::Band* rlbDadosAdicionais = nullptr;

    report::Image* rliMarcaDagua1 = nullptr;

    // Receipt stub and cut line.
    report::Shape* rliCanhoto = nullptr;
    report::Label* rllRecebemosDe = nullptr;
    report::Label* rllResumo = nullptr;
    report::Shape* rliCanhoto1 = nullptr;
    report::Shape* rliCanhoto2 = nullptr;
    report::Label* rllDataRecebimento = nullptr;
    report::Label* rllIdentificacao = nullptr;
    report::Shape* rliCanhoto3 = nullptr;
    report::Label* rllNFe = nullptr;
    report::Label* rllNumNF0 = nullptr;
    report::Label* rllSERIE0 = nullptr;
    report::Shape* rliDivisao = nullptr;

    // Issuer and identification block; the room of the issuer's name (less with the logo on top).
    double alturaRazaoSocial = 32;
    report::Shape* rliEmitente = nullptr;
    report::Label* rllEmitente = nullptr;
    report::Memo* rlmEmitente = nullptr;
    report::Image* rliLogo = nullptr;
    report::Memo* rlmEndereco = nullptr;
    report::Shape* RLDraw4 = nullptr;
    report::Label* rllDANFE = nullptr;
    report::Label* rllDocumento1 = nullptr;
    report::Label* rllDocumento2 = nullptr;
    report::Label* rllTipoEntrada = nullptr;
    report::Label* rllTipoSaida = nullptr;
    report::Shape* rliTipoEntrada = nullptr;
    report::Label* rllEntradaSaida = nullptr;
    report::Label* rllNumNF1 = nullptr;
    report::PageNumberField* rllPageNumber = nullptr;
    report::PageNumberField* rllLastPage = nullptr;
    report::Label* rllSERIE1 = nullptr;
    report::Shape* rliChave = nullptr;
    // Shares the rlb prefix with the bands but is a Barcode128, as is rlbCodigoBarrasFS further
    // down. Go by the type, not the prefix, when changing all bands together.
    report::Barcode128* rlbCodigoBarras = nullptr;
    report::Label* rllXmotivo = nullptr;
    report::Shape* rliChave2 = nullptr;
    report::Label* rllChaveAcesso = nullptr;
    report::Label* rllChave = nullptr;
    report::Shape* rliChave3 = nullptr;
    report::Label* rllDadosVariaveis1a = nullptr;
    report::Label* rllDadosVariaveis1b = nullptr;
    report::Label* rllDadosVariaveis1c = nullptr;
    report::Barcode128* rlbCodigoBarrasFS = nullptr;
    // The numbers in these names are not a continuous range: the class has no RLDraw5 or RLDraw7.
    report::Shape* RLDraw6 = nullptr;
    report::Shape* RLDraw8 = nullptr;
    report::Shape* RLDraw9 = nullptr;
    report::Shape* RLDraw10 = nullptr;
    report::Shape* RLDraw11 = nullptr;
    report::Label* RLLabel28 = nullptr;
    report::Label* rllNatOperacao = nullptr;
    report::Label* rllDadosVariaveis3_Descricao = nullptr;
    report::Label* rllDadosVariaveis3 = nullptr;
    report::Label* RLLabel29 = nullptr;
    report::Label* rllInscricaoEstadual = nullptr;
    report::Label* RLLabel30 = nullptr;
    report::Label* rllInscrEstSubst = nullptr;
    report::Label* RLLabel31 = nullptr;
    report::Label* rllCNPJ = nullptr;

    // Notices.
    report::Label* RLLCancelada = nullptr;
    report::Label* rllAvisoContingencia = nullptr;
    report::Label* rllContingencia = nullptr;

    // Fields of other bands that the header steps fill.
    report::Label* rllEmissao = nullptr;
    report::Label* rllSaida = nullptr;
    report::Label* rllHoraSaida = nullptr;
    report::Label* rllTituloItens = nullptr;

    // Title bands of page 1.
    TQuadro qDestinatario;
    // The TQuadro members are held by value, so they exist as long as the form does and have no
    // null state to test. This is also why DanfeQuadro.h is included instead of a forward
    // declaration.
    TQuadro qFatura;
    TQuadro qImposto;
    TQuadro qTransporte;
    report::Label* rllEntregaCNPJ = nullptr;
    report::Label* rllEntregaEndereco = nullptr;
    report::Label* rllRetiradaCNPJ = nullptr;
    report::Label* rllRetiradaEndereco = nullptr;
    report::Shape* rliFaturaFundo = nullptr;
    report::Shape* rliFaturaLinha = nullptr;
    report::Shape* rliFatura = nullptr;
    report::Shape* rliFatura1 = nullptr;
    report::Shape* rliFatura2 = nullptr;
    report::Shape* rliFatura3 = nullptr;
    // These vectors start empty, unlike the single pointers around them. Looping over one before
    // it is filled does nothing, but indexing it is out of range, so take the bounds from size().
    std::vector<report::Label*> rllFatNum;
    std::vector<report::Label*> rllFatData;
    std::vector<report::Label*> rllFatValor;
    report::Shape* rliTotalNotaFundo = nullptr;

    // Item columns.
    report::Shape* rliDivisorCodigoTitulo = nullptr;
    report::Shape* rliDivisorCodigoItem = nullptr;
    report::Memo* rlmCodigoTitulo = nullptr;
    report::Memo* rlmDescricaoTitulo = nullptr;
    report::Label* rllCST = nullptr;
    report::Label* rllTituloTotal = nullptr;
    report::Label* rllTituloValorDesconto = nullptr;
    report::Label* rllTituloDesconto = nullptr;
    report::Label* rllFundoItem = nullptr;
    // There is one pointer for each column and no container of rows: the same members serve item
    // after item, so a value left unset for one item can still show what the previous one put
    // there.
    report::Memo* txtCodigo = nullptr;
    report::Memo* rlmDescricao = nullptr;
    report::Label* txtNCM = nullptr;
    report::Label* txtCST = nullptr;
    report::Label* txtCFOP = nullptr;
    report::Memo* txtUnidade = nullptr;
    report::Memo* txtQuantidade = nullptr;
    report::Memo* txtValorUnitario = nullptr;
    report::Label* txtValorTotal = nullptr;
    report::Label* txtValorDesconto = nullptr;
    report::Label* txtBaseICMS = nullptr;
    report::Label* txtValorICMS = nullptr;
    report::Label* txtValorIPI = nullptr;
    report::Label* txtAliqICMS = nullptr;
    report::Label* txtAliqIPI = nullptr;
    report::Memo* RLMemoInfAd = nullptr;

    // The description of an item with its inline additional information and specific details.
    QString MontarDescricaoItem(const QString& xProd, int item);

    // Additional-information band and its stamps.
    report::Memo* rlmDadosAdicionais = nullptr;
    report::Memo* rlmDadosAdicionaisAuxiliar = nullptr;
    report::Memo* rlmContinuacaoDadosAdicionais = nullptr;
    report::Label* rllHomologacao = nullptr;
    report::Label* rllUsuario = nullptr;
    report::Label* rllSistema = nullptr;
    report::Shape* rliContinuacaoBase = nullptr;
    report::Shape* rliContinuacaoEsquerda = nullptr;
    report::Shape* rliContinuacaoDireita = nullptr;
    report::Label* rllISSQNInscricao = nullptr;
    report::Label* rllISSQNValorServicos = nullptr;
    report::Label* rllISSQNBaseCalculo = nullptr;
    report::Label* rllISSQNValor = nullptr;

private:
    // Building of the bands, one group per file.
    void CriarCanhoto();
    // Like the other Criar methods, it leaves its result in the pointer members alone. A control
    // added to a group needs its member assigned here before any Preencher or Ajustar step uses
    // it.
    void CriarEmitente();
    void CriarAvisos();
    void CriarQuadros();
    void CriarItens();
    void CriarDadosAdicionais();

    // Page-by-page rules.
    void rlbReciboHeaderBeforePrint(int pagina);
    // The page number comes in as an argument, so the decision for a page need not rely on a page
    // count kept in the form.
    void rlbDivisaoReciboBeforePrint(int pagina);
    void rlbEmitenteBeforePrint(int pagina);
    // Gets no page number, unlike the three handlers above, so whatever varies from page to page
    // has to be read from members such as itensConcluidos.
    void rlbDadosAdicionaisBeforePrint();
    void rlbItensBeforePrint();
    void rlbItensAfterPrint();
    // The four Detalhe methods hand back their text by value and are const, so they cannot assign
    // to the form's members. The reference parameter means a caller must have a product; there is
    // no null case.
    QString DetalheVeiculo(const TProd& prod) const;
    QString DetalheMedicamento(const TProd& prod) const;
    QString DetalheArmamento(const TProd& prod) const;
    QString DetalheCombustivel(const TProd& prod) const;

    // Preparation steps.
    void CarregarLogo();
    // The order in which these steps are declared sets no order of calls. Check which members a
    // step reads and writes before moving its call.
    void PosicionarCanhoto();
    void EsconderPrePreenchidos();
    void AplicarFontes();
    void DefinirStatus();
    void PreencherIdentificacao();
    void PreencherEmitente();

    // Bands of the other groups (recipient, taxes, carrier; items; additional information).
    void AjustarAlturaLinhas();
    void PreencherDestinatario();
    void PreencherImposto();
    void PreencherImpostoReforma();
    void PreencherTransporte();
    void PreencherEntrega();
    void PreencherRetirada();
    void PreencherFatura();
    void PreencherDuplicatas();
    void AjustarColunaCodigo();
    void AjustarCabecalhoItens();
    void MontarDadosAdicionais();
    void PreencherISSQN();
    void DistribuirDadosAdicionais();
    void AjustarContinuacao();

    // A const query: asking it changes no member, so it can be called from any step.
    bool temItens() const;
};
