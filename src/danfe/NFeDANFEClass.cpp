/*
 * Supplies the defaults a concrete renderer starts from. A print operation that is not overridden
 * raises ENFeException, the link with the component is changed on both sides together, and the PDF
 * folder is kept with a closing slash.
 */
#include "danfe/NFeDANFEClass.h"

#include "nfe/NFeComponent.h"
#include "nfe/NFeException.h"

TNFeDANFEClass::~TNFeDANFEClass()
{
    // The component must not keep printing through a renderer that is gone.
    SetNFeComponent(nullptr);
}

// ClassName() is virtual, so the message names the concrete renderer the call was made on.
void TNFeDANFEClass::NaoImplementado(const QString& operacao) const
{
    throw ENFeException(operacao + QStringLiteral(" não implementado em: ") + ClassName());
}

void TNFeDANFEClass::ImprimirDANFE(TNFe*) { NaoImplementado(QStringLiteral("Imprimir")); }
void TNFeDANFEClass::ImprimirDANFECancelado(TNFe*) { NaoImplementado(QStringLiteral("ImprimirCancelado")); }
void TNFeDANFEClass::ImprimirDANFEResumido(TNFe*) { NaoImplementado(QStringLiteral("ImprimirResumido")); }
void TNFeDANFEClass::ImprimirDANFEPDF(TNFe*) { NaoImplementado(QStringLiteral("ImprimirDANFEPDF")); }
void TNFeDANFEClass::ImprimirDANFEResumidoPDF(TNFe*) { NaoImplementado(QStringLiteral("ImprimirDANFEResumidoPDF")); }
void TNFeDANFEClass::ImprimirEVENTO(TNFe*) { NaoImplementado(QStringLiteral("Imprimir")); }
void TNFeDANFEClass::ImprimirEVENTOPDF(TNFe*) { NaoImplementado(QStringLiteral("ImprimirPDF")); }
void TNFeDANFEClass::ImprimirINUTILIZACAO(TNFe*) { NaoImplementado(QStringLiteral("Imprimir")); }
void TNFeDANFEClass::ImprimirINUTILIZACAOPDF(TNFe*) { NaoImplementado(QStringLiteral("ImprimirPDF")); }

void TNFeDANFEClass::SetNFeComponent(TNFeComponent* componente)
{
    if (componente == FNFeComponent)
        return;
    // The former component is released only while it still points here; if another renderer has
    // taken its place, that link must survive.
    if (FNFeComponent && FNFeComponent->DANFE() == this)
        FNFeComponent->SetDANFE(nullptr);
    FNFeComponent = componente;
    if (componente)
        componente->SetDANFE(this);
}

QString TNFeDANFEClass::GetPathPDF() const
{
    if (FPathPDF.trimmed().isEmpty())
        return QString();
    if (FPathPDF.endsWith(QLatin1Char('/')))
        return FPathPDF;
    return FPathPDF + QLatin1Char('/');
}

void TNFeDANFEClass::SetPathPDF(const QString& valor)
{
    // A blank value leaves the former folder in place, so this setter cannot clear it.
    if (valor.trimmed().isEmpty())
        return;
    FPathPDF = valor.endsWith(QLatin1Char('/')) ? valor : valor + QLatin1Char('/');
}
