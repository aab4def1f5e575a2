#include <gtest/gtest.h>

#include <random>

#include "util/BuscaBytes.h"

// The vectorised search against the plain one, on texts made of the few characters XML tags
// are made of, so that partial matches (the first and last characters, the middle one) abound;
// every needle length from 1 to 9, from every start, near the end of the text included.
TEST(BuscaBytes, AchaOQueABuscaSimplesAcha)
{
    std::mt19937 gerador(11);
    const char alfabeto[] = "<>/NFe";
    for (int rodada = 0; rodada < 300; ++rodada) {
        QByteArray texto(1 + static_cast<int>(gerador() % 90), Qt::Uninitialized);
        for (char& c : texto)
            c = alfabeto[gerador() % 6];
        for (qsizetype m = 1; m <= 9; ++m) {
            // A needle taken from the text (found) or made up (found or not).
            QByteArray agulha(m, Qt::Uninitialized);
            if (m <= texto.size() && gerador() % 2) {
                agulha = texto.mid(static_cast<qsizetype>(gerador() % (texto.size() - m + 1)), m);
            } else {
                for (char& c : agulha)
                    c = alfabeto[gerador() % 6];
            }
            for (qsizetype de = 0; de <= texto.size() + 1; ++de)
                ASSERT_EQ(util::buscarBytes(texto, agulha, de), de > texto.size() ? -1 : QByteArrayView(texto).indexOf(agulha, de))
                    << texto.constData() << " / " << agulha.constData() << " de " << de;
        }
    }
    EXPECT_EQ(util::buscarBytes("abc", "", 1), 1);
    EXPECT_EQ(util::buscarBytes(QByteArray(40, 'x') + "</NFe>", "</NFe>"), 40);
}
