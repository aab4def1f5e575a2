#include "report/CodigoQR.h"
#include "report/PageContent.h"

#include <gtest/gtest.h>

using namespace report;

namespace {

// The symbol: the smallest version that holds the text (21 modules a side, 4 more each
// version), drawn as dark runs inside the box and clear of its four-module quiet zone; a text no
// QR code holds, or an empty one, draws nothing.
TEST(CodigoQR, SimboloNaCaixaComZonaQuieta)
{
    CodigoQR qr;
    qr.definirTexto(QStringLiteral("https://www.example.com/nfce/qrcode?p=41200323285089000185650010000013051817822496|2|2|1|9D6AB4"));
    ASSERT_TRUE(qr.valido());
    EXPECT_GE(qr.lado(), 21);
    EXPECT_EQ((qr.lado() - 21) % 4, 0);
    // The three finder patterns: dark corners.
    EXPECT_TRUE(qr.escuro(0, 0));
    EXPECT_TRUE(qr.escuro(0, qr.lado() - 1));
    EXPECT_TRUE(qr.escuro(qr.lado() - 1, 0));

    const QRectF caixa(10, 20, 200, 200);
    PageContent pagina;
    qr.render(caixa, pagina);
    ASSERT_EQ(pagina.size(), 1u);
    const auto& barras = std::get<BarsItem>(pagina.items().front());
    const double modulo = qr.moduloEm(caixa);
    EXPECT_DOUBLE_EQ(modulo, 200.0 / (qr.lado() + 2 * CodigoQR::ZonaQuieta));
    const QRectF simbolo = caixa.adjusted(4 * modulo, 4 * modulo, -4 * modulo, -4 * modulo);
    for (const QRectF& b : barras.bars)
        EXPECT_TRUE(simbolo.adjusted(-1e-6, -1e-6, 1e-6, 1e-6).contains(b)) << b.x() << "," << b.y();

    CodigoQR vazio, longo;
    vazio.definirTexto(QString());
    longo.definirTexto(QString(8000, QLatin1Char('x')));
    for (const CodigoQR* q : {&vazio, &longo}) {
        EXPECT_FALSE(q->valido());
        PageContent nada;
        q->render(caixa, nada);
        EXPECT_EQ(nada.size(), 0u);
    }
}

} // namespace
