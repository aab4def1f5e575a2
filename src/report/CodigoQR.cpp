#include "report/CodigoQR.h"

#include "report/PageContent.h"

#include <qrencode.h>

#include <algorithm>

namespace report {

CodigoQR::CodigoQR(QString name) : Control(std::move(name)) {}

void CodigoQR::definirTexto(const QString& texto)
{
    texto_ = texto;
    lado_ = 0;
    modulos_.clear();
    const QByteArray bytes = texto.toUtf8();
    // A NUL would end the text early: such a text is not what the document says, and is not drawn.
    if (bytes.isEmpty() || bytes.contains('\0'))
        return;
    // The library picks the smallest version, switching between numeric, alphanumeric and 8-bit
    // segments as it saves room; letter case is kept.
    QRcode* qr = QRcode_encodeString(bytes.constData(), 0, QR_ECLEVEL_M, QR_MODE_8, 1);
    if (!qr)
        return;
    lado_ = qr->width;
    modulos_.resize(static_cast<std::size_t>(lado_) * static_cast<std::size_t>(lado_));
    // Bit 0 of each byte is the module's colour (1 dark); the other bits say what part it is of.
    for (std::size_t i = 0; i < modulos_.size(); ++i)
        modulos_[i] = qr->data[i] & 1u;
    QRcode_free(qr);
}

double CodigoQR::moduloEm(const QRectF& caixa) const
{
    if (!valido())
        return 0;
    return std::min(caixa.width(), caixa.height()) / (lado_ + 2 * ZonaQuieta);
}

void CodigoQR::render(const QRectF& box, PageContent& out) const
{
    if (!valido() || box.isEmpty())
        return;
    const double modulo = moduloEm(box);
    const double simbolo = modulo * lado_;
    const double x0 = box.left() + (box.width() - simbolo) / 2;
    const double y0 = box.top() + (box.height() - simbolo) / 2;
    BarsItem item;
    item.color = cor_;
    // One rectangle per run of dark modules in a row: fewer drawing operations, and no seam
    // inside a run.
    for (int l = 0; l < lado_; ++l) {
        int c = 0;
        while (c < lado_) {
            if (!escuro(l, c)) {
                ++c;
                continue;
            }
            int fim = c;
            while (fim < lado_ && escuro(l, fim))
                ++fim;
            item.bars.emplace_back(x0 + c * modulo, y0 + l * modulo, (fim - c) * modulo, modulo);
            c = fim;
        }
    }
    out.add(std::move(item));
}

} // namespace report
