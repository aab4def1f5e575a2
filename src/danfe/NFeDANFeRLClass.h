#pragma once

// The DANFE renderer of the main window: settings of the portrait layout and the PDF export.

#include <QColor>
#include <QString>

#include "danfe/NFeDANFEClass.h"

class TNFe;

class TNFeDANFeRL : public TNFeDANFEClass {
public:
    TNFeDANFeRL();

    QString ClassName() const override { return QStringLiteral("TNFeDANFeRL"); }

    // Direct printing has no printer road on this platform; it says so.
    void ImprimirDANFE(TNFe* NFe) override;
    // One PDF for the document, or one per loaded document of the linked component.
    void ImprimirDANFEPDF(TNFe* NFe) override;
    void ImprimirEVENTO(TNFe* NFe) override;
    void ImprimirEVENTOPDF(TNFe* NFe) override;
    void ImprimirINUTILIZACAO(TNFe* NFe) override;
    void ImprimirINUTILIZACAOPDF(TNFe* NFe) override;

    // The portrait layout never shows the EAN column.
    void SetExibirEAN(bool valor) override;
    void SetTipoDANFE(TpcnTipoImpressao valor) override;

    // The PDF file of a document: the folder of PathPDF and the access key + "-nfe.pdf".
    QString NomeArquivoPDF(const TNFe& NFe) const;

    QString MarcadAgua;
    int LarguraCodProd = 54;
    TPosRecibo PosCanhoto = prCabecalho;
    TDetVeiculos DetVeiculos{dv_chassi, dv_xCor, dv_nSerie, dv_tpComb, dv_nMotor, dv_anoMod, dv_anoFab};
    TDetMedicamentos DetMedicamentos = TDetMedicamentos::Todos();
    TDetArmamentos DetArmamentos = TDetArmamentos::Todos();
    TDetCombustiveis DetCombustiveis = TDetCombustiveis::Todos();
    bool QuebraLinhaEmDetalhamentoEspecifico = true;
    bool ExibeCampoFatura = false;
    bool MostraDadosISSQN = false;
    int AltLinhaComun = 30;
    int EspacoEntreProdutos = 7;
    bool AlternaCoresProdutos = false;
    QColor CorDestaqueProdutos = QColor(0xFF, 0xFF, 0xFF);
    TImprimirUnidQtdeValor ImprimirUnQtVlComercial = iuComercial;
    bool ExibirBandInforAdicProduto = false;
    bool ImprimirDadosDocReferenciados = true;

private:
    void ExportarDocumento(TNFe& NFe);
};

// The access key part of a document's file name: the identifier without its first "NFe"
// (any case), made safe to use as one file name inside the target folder.
QString ChaveDoArquivoPDF(const QString& ID);
