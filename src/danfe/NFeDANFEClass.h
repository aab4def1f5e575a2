#pragma once

// The DANFE renderer's base: it is the settings value of the printed document (the form of
// each export copies it), and holds the print operations a concrete renderer overrides.

#include <QString>

#include "danfe/ConfiguracaoDANFE.h"
#include "nfe/ConversaoNFe.h"
#include "nfe/NFeDANFEInterface.h"

class TNFe;
class TNFeComponent;

class TNFeDANFEClass : public INFeDANFE, public TConfiguracaoDANFE {
public:
    TNFeDANFEClass() = default;
    ~TNFeDANFEClass() override;
    TNFeDANFEClass(const TNFeDANFEClass&) = delete;
    TNFeDANFEClass& operator=(const TNFeDANFEClass&) = delete;

    virtual QString ClassName() const { return QStringLiteral("TNFeDANFEClass"); }

    // Print operations; this class has none and says so.
    void ImprimirDANFE(TNFe* NFe) override;
    virtual void ImprimirDANFECancelado(TNFe* NFe);
    virtual void ImprimirDANFEResumido(TNFe* NFe);
    void ImprimirDANFEPDF(TNFe* NFe) override;
    virtual void ImprimirDANFEResumidoPDF(TNFe* NFe);
    virtual void ImprimirEVENTO(TNFe* NFe);
    virtual void ImprimirEVENTOPDF(TNFe* NFe);
    virtual void ImprimirINUTILIZACAO(TNFe* NFe);
    virtual void ImprimirINUTILIZACAOPDF(TNFe* NFe);

    // The component whose documents a print without a document covers. Linking from this side
    // also hands this renderer to the component as its DANFE (and takes it back from the one
    // linked before); the component only ever knows the abstract printer. A linked component
    // must outlive the renderer, or be unlinked first.
    TNFeComponent* NFeComponent() const { return FNFeComponent; }
    void SetNFeComponent(TNFeComponent* componente);

    TpcnTipoImpressao TipoDANFE() const override { return FTipoDANFE; }
    virtual void SetTipoDANFE(TpcnTipoImpressao valor) { FTipoDANFE = valor; }
    bool ExibirEAN() const { return FExibirEAN; }
    virtual void SetExibirEAN(bool valor) { FExibirEAN = valor; }

    // The folder of the PDF, with its trailing delimiter; "" when none was set.
    QString GetPathPDF() const;
    void SetPathPDF(const QString& valor);

protected:
    [[noreturn]] void NaoImplementado(const QString& operacao) const;

    TpcnTipoImpressao FTipoDANFE = tiRetrato;
    bool FExibirEAN = false;

private:
    TNFeComponent* FNFeComponent = nullptr;
    QString FPathPDF;
};
