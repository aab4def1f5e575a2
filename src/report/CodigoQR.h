#pragma once

#include "report/Control.h"

#include <QByteArray>
#include <QColor>
#include <QString>

#include <vector>

namespace report {

// A QR code of a text (its UTF-8 bytes), error correction level M, drawn as square dark
// modules (vector rectangles: sharp at any resolution) centred in the control's box, with a
// quiet zone of four modules inside the box. The encoding is libqrencode's.
class CodigoQR : public Control {
public:
    explicit CodigoQR(QString name = {});

    const QString& texto() const { return texto_; }
    // Encodes the text; an empty text, or one no QR code can hold, leaves the control without a
    // symbol (valido() false), which draws nothing.
    void definirTexto(const QString& texto);
    bool valido() const { return lado_ > 0; }
    // Modules on a side (21 for version 1, 4 more each version), the quiet zone apart.
    int lado() const { return lado_; }
    bool escuro(int linha, int coluna) const { return modulos_[static_cast<std::size_t>(linha * lado_ + coluna)] != 0; }

    // The side of one module in a box: the largest that fits the symbol and its quiet zones.
    double moduloEm(const QRectF& caixa) const;

    void render(const QRectF& box, PageContent& out) const override;

    static constexpr int ZonaQuieta = 4;

private:
    QString texto_;
    int lado_ = 0;
    std::vector<unsigned char> modulos_;
    QColor cor_ = Qt::black;
};

} // namespace report
