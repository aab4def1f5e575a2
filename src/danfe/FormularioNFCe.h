#pragma once

// The DANFE NFC-e: the consumer invoice's (model 65) own printed document, a receipt 80 mm wide
// as tall as its content (in pages of 500 mm when it is longer), or on A4 sheets when the
// settings ask for it. One column of blocks, top to bottom: issuer, title and notices, items,
// totals, payments, where to consult the key, consumer, number and protocol, QR code, taxes.

#include <QString>

#include "danfe/NFeDANFeRL.h"
#include "report/ReportTypes.h"

namespace report {
class Band;
class CodigoQR;
class Memo;
} // namespace report

class FormularioNFCe : public TfrlDANFeRL {
public:
    explicit FormularioNFCe(TNFeDANFeRL* AOwner);
    ~FormularioNFCe() override;

    // Width of the receipt and the length of each of its pages when the content is longer.
    static constexpr double LarguraBobinaMm = 80;
    static constexpr double ComprimentoMaximoMm = 500;

    // The QR code of the last preparation (tests read its modules).
    const report::CodigoQR* codigoQR() const { return qr_; }

private:
    // Builds every band once the document is known (the report's start).
    void montar();
    report::Band* faixa(report::BandKind tipo, double altura);
    // A paragraph across the column, growing with its lines.
    report::Memo* paragrafo(report::BandKind tipo, const QString& texto, double px, bool negrito,
                            report::TextAlign alinhamento, double espacoAcima = 0);
    // A caption at the left (wrapping when long) and its value at the right.
    void linhaValor(report::BandKind tipo, const QString& legenda, const QString& valor, bool negrito = false);
    void separador(report::BandKind tipo);
    void montarItens();
    void montarTotais();
    void montarConsulta();

    double largura_ = 0;   // of the column, in design pixels
    double escala_ = 1;    // of the fonts: larger on A4
    int faixas_ = 0;
    int itemAtual_ = 0;
    report::CodigoQR* qr_ = nullptr;
};
