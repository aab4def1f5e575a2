#pragma once

#include <QHash>

// The DANFE renderer of the main window: the portrait layout and its PDF export.

#include <QString>
#include <QStringList>

#include "danfe/NFeDANFEClass.h"
#include "nfe/SituacaoNFe.h"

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
    // The PDF file of a carta de correção: the folder of PathPDF and "<key>-cce-<sequence>.pdf".
    QString NomeArquivoCarta(const TEventoNFe& evento) const;
    // Writes the PDF of a carta de correção (event 110110); the invoice it corrects, when at
    // hand, lends it its parties, number and issue date. Returns the file written.
    QString ImprimirCartaCorrecaoPDF(const TEventoNFe& evento, const TNFe* NFe = nullptr);

    // What the last ImprimirDANFEPDF could not print as the documents have it, one line each
    // (characters no installed font has, a name already written in this run); the PDFs were
    // written all the same.
    const QStringList& Avisos() const { return FAvisos; }
    // The files the last ImprimirDANFEPDF wrote, in order.
    const QStringList& ArquivosGravados() const { return arquivosGravados_; }
    // The cartas de correção written with them (ImprimirCartaCorrecao: a document that has one
    // gets its carta beside its DANFE), or by the last ImprimirCartaCorrecaoPDF.
    const QStringList& CartasGravadas() const { return cartasGravadas_; }

private:
    // The model decides the layout: the DANFE NFC-e for model 65, the portrait DANFE otherwise.
    void ExportarDocumento(TNFe& NFe);
    void ExportarCarta(const TEventoNFe& evento, const TNFe* NFe);
    QStringList FAvisos;
    QStringList arquivosGravados_;
    QStringList cartasGravadas_;
    // Every name written by this renderer and the document it was written for: two documents
    // whose keys coincide never write one file over the other, while printing a document again
    // replaces its own file.
    QHash<QString, const TNFe*> nomesUsados_;
};

// The access key part of a document's file name: the identifier without its first "NFe"
// (any case), made safe to use as one file name inside the target folder.
QString ChaveDoArquivoPDF(const QString& ID);
