// Bytes -> load as the window loads -> the DANFE of every document laid out with the window's
// settings and painted into a PDF in memory. Inputs over 64 kB are skipped so each run stays
// short; the loader itself is covered by fuzz_carga.

#include <QBuffer>
#include <QGuiApplication>

#include <cstddef>
#include <cstdint>
#include <memory>

#include "danfe/ConfiguracaoJanelaPrincipal.h"
#include "danfe/NFeDANFeRLClass.h"
#include "danfe/FormularioCartaCorrecao.h"
#include "danfe/FormularioNFCe.h"
#include "danfe/NFeDANFeRLRetrato.h"
#include "nfe/NFeComponent.h"
#include "report/PdfExporter.h"
#include "util/Errors.h"
#include "util/FormatSettings.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication app(*argc, *argv);
    util::FormatSettings::setCurrent(util::FormatSettings::brasil());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > 64 * 1024)
        return 0;
    static TNFeComponent componente;
    static std::unique_ptr<TNFeDANFeRL> danfe = [] {
        auto d = CriarDANFEJanelaPrincipal();
        d->SetNFeComponent(&componente);
        return d;
    }();
    TNotasFiscais& notas = componente.NotasFiscais;
    notas.Clear();
    QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    QBuffer fluxo(&bytes);
    fluxo.open(QIODevice::ReadOnly);
    try {
        notas.LoadFromStream(fluxo, true);
        for (int i = 0; i < notas.Count(); ++i) {
            // The layout the renderer would choose: the NFC-e's own for model 65.
            TNFe& nfe = notas.GetItem(i).NFe;
            std::unique_ptr<TfrlDANFeRL> form;
            if (nfe.Ide.modelo == 65)
                form = std::make_unique<FormularioNFCe>(danfe.get());
            else
                form = std::make_unique<TfrlDANFeRLRetrato>(danfe.get());
            form->FNFe = &nfe;
            form->CopiarConfiguracoes(*danfe);
            form->UsarValoresFixosPDF();
            QBuffer pdf;
            pdf.open(QIODevice::WriteOnly);
            report::PdfExporter::write(form->Preparar(), pdf);
            // And its carta de correção, when the file carries one.
            const TEventoNFe carta = CartaCorrecaoDoDocumento(nfe);
            if (carta.nSeqEvento > 0) {
                FormularioCartaCorrecao formCarta(danfe.get(), carta, &nfe);
                QBuffer pdfCarta;
                pdfCarta.open(QIODevice::WriteOnly);
                report::PdfExporter::write(formCarta.Preparar(), pdfCarta);
            }
        }
    } catch (const util::Exception&) {
    }
    return 0;
}
