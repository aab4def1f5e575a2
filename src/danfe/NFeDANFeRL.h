#pragma once

// The base DANFE report form: the report, the document it prints and the copy of the
// renderer's settings taken when an export starts. Layouts derive from it and build their
// bands in their constructor.

#include <QColor>
#include <QString>

#include <memory>

#include "danfe/NFeDANFEClass.h"
#include "report/Report.h"

class TNFe;
class TNFeDANFeRL;

namespace report {
class Memo;
}

class TfrlDANFeRL {
public:
    explicit TfrlDANFeRL(TNFeDANFeRL* AOwner);
    virtual ~TfrlDANFeRL();
    TfrlDANFeRL(const TfrlDANFeRL&) = delete;
    TfrlDANFeRL& operator=(const TfrlDANFeRL&) = delete;

    // The renderer that owns the form; the layout reads a few settings straight from it.
    TNFeDANFeRL& Owner() const { return *FOwner; }

    // Copies every setting of the renderer. The PDF road passes its fixed logo and address
    // indents instead of the renderer's values of those names.
    void CopiarConfiguracoes(const TNFeDANFeRL& r);
    void UsarValoresFixosPDF();

    // The export: document information, preparation of every page, and the PDF file, which
    // replaces an older one only once it has been written whole.
    void ExportarPDF(const QString& AFile);
    // Runs the layout on every page without writing anything (tests, previews).
    const report::PreparedReport& Preparar();

    // Separator of the specific item details.
    QString QuebraLinha() const;
    // The discount, or its percentage of the product value when percentages are printed.
    double ManterDesPro(double dvDesc, double dvProd) const;
    // The setting, or the document itself when its protocol or an event says it was cancelled.
    bool Cancelada() const;

    report::Report RLNFe;
    TNFe* FNFe = nullptr;

    QString FLogo;
    QString FMarcaDagua;
    int FLarguraCodProd = 54;
    QString FEmail;
    bool FResumoCanhoto = false;
    QString FFax;
    int FNumCopias = 1;
    QString FSsitema;
    QString FSite;
    QString FUsuario;
    TPosRecibo FPosCanhoto = prCabecalho;
    bool FFormularioContinuo = false;
    bool FExpandirLogoMarca = false;
    bool FMostrarPreview = false;
    bool FMostrarStatus = false;
    TNomeFonte FNomeFonte = nfTimesNewRoman;
    bool FNegrito = false;
    double FMargemSuperior = 0.7;
    double FMargemInferior = 0.7;
    double FMargemEsquerda = 0.7;
    double FMargemDireita = 0.7;
    int FCasasDecimaisqCom = 4;
    int FCasasDecimaisvUnCom = 4;
    int FProdutosPorPagina = 0;
    QString FImpressora;
    int FTamanhoFonte_RazaoSocial = 8;
    bool FExibirEAN = false;
    QString FProtocoloNFe;
    QString FResumoCanhoto_Texto;
    bool FNFeCancelada = false;
    bool FImprimirDetalhamentoEspecifico = true;
    bool FImprimirDescPorc = false;
    bool fImprimeNomeFantasia = false;
    bool fImprimirTotalLiquido = true;
    TDetVeiculos FDetVeiculos;
    TDetMedicamentos FDetMedicamentos;
    TDetArmamentos FDetArmamentos;
    TDetCombustiveis FDetCombustiveis;
    bool fQuebraLinhaEmDetalhamentoEspecifico = true;
    TDetFormato fFormato = tdetInteger;
    QString fMask_qCom;
    QString fMask_vUnCom;
    bool fExibeCampoFatura = false;
    int FTamanhoLogoHeigth = 0;
    int FTamanhoLogoWidth = 0;
    int FRecuoEndereco = 0;
    int FRecuoEmpresa = 0;
    bool FLogoemCima = false;
    int FTamanhoFonteEndereco = 0;
    int FRecuoLogo = 0;
    bool fMostraDadosISSQN = false;
    int fAltLinhaComun = 30;
    int fEspacoEntreProdutos = 7;
    bool fAlternaCoresProdutos = false;
    QColor fCorDestaqueProdutos = QColor(0xFF, 0xFF, 0xFF);
    bool FImprimirDadosDocReferenciados = true;

    // Working values of the layout.
    int iLimiteLinhas = 0;
    int iLinhasUtilizadas = 0;
    int iLimiteCaracteresLinha = 0;
    int iLimiteCaracteresContinuacao = 0;
    int iQuantItens = 0;
    int q = 0;
    // Pixels by which left-aligned data fields are narrowed: 10 on the PDF road.
    int vAuxDiferencaPDF = 0;

    // Additional information: cutting into lines and the texts of the groups.
    void InsereLinhas(const QString& sTexto, int iLimCaracteres, report::Memo* rMemo);
    static int BuscaDireita(QChar Busca, const QString& Text);
    QString ManterDocreferenciados() const;
    QString ManterInfAdFisco() const;
    QString ManterObsFisco() const;
    QString ManterProcreferenciado() const;
    QString ManterInfContr() const;
    QString ManterInfCompl() const;

private:
    void PreencherInformacoesDocumento();

    TNFeDANFeRL* FOwner;
};
