/*
 * Feeds damaged invoices to the loader and accepts two outcomes only: a normal return or a
 * util::Exception with a message. Each test builds its bytes by cutting, overwriting, inserting or
 * repeating, and hands them to carrega, which clears the collection, loads from memory and turns
 * the outcome into an assertion result. The random tests use fixed seeds, so a copy number in a
 * failure message leads back to the same bytes on the next run.
 */
#include <gtest/gtest.h>

#include <QBuffer>

#include <random>

#include "nfe/NFeComponent.h"
#include "support/Fixtures.h"
#include "util/Errors.h"

// Whatever the bytes, loading either gives documents or stops with one of the system's named
// errors (all derived from util::Exception); anything else is a fault.

namespace {

// Filled by carrega on both accepted outcomes and left as it was when carrega reports a failure.
struct Resultado {
    int documentos = 0;
    bool erro = false;
};

::testing::AssertionResult carrega(TNFeComponent& componente, QByteArray bytes, Resultado& r)
{
    // The collection keeps earlier documents until it is cleared, so without this step the count
    // would include those of the previous call.
    TNotasFiscais& notas = componente.NotasFiscais;
    notas.Clear();
    // QBuffer needs a byte array it can point to for its whole life; the by-value parameter gives
    // it one that belongs to this call.
    QBuffer fluxo(&bytes);
    fluxo.open(QIODevice::ReadOnly);
    try {
        notas.LoadFromStream(fluxo, true);
        // The returned flag is ignored on purpose: a load that finds no document is an accepted
        // outcome here.
        r = {notas.Count(), false};
    } catch (const util::Exception& e) {
        if (e.message().isEmpty())
            return ::testing::AssertionFailure() << "error without a message";
        // The count may be above zero even after an error, since documents read before it stay in
        // the collection.
        r = {notas.Count(), true};
    } catch (const std::exception& e) {
        return ::testing::AssertionFailure() << "unnamed error: " << e.what();
    }
    return ::testing::AssertionSuccess();
}

QByteArray amostra(const char* nome)
{
    return testsupport::readBytes(testsupport::fixturePath(QString::fromLatin1(nome)));
}

} // namespace

TEST(CargaRobustez, EveryPrefixAndSuffixOfARealInvoice)
{
    TNFeComponent componente;
    for (const char* nome : {"amostra-proc-partilha-310.xml", "amostra-envinfe-2nfe-310.xml"}) {
        const QByteArray bytes = amostra(nome);
        ASSERT_FALSE(bytes.isEmpty()) << nome;
        Resultado r;
        ASSERT_TRUE(carrega(componente, bytes, r)) << nome;
        // The untouched fixture has to load first; otherwise the cuts below would only repeat a
        // failure that was already there.
        EXPECT_FALSE(r.erro) << nome;
        EXPECT_GE(r.documentos, 1) << nome;
        // Cuts fall at 0, 97, 194 and so on, which keeps the number of loads down. At 0 the prefix
        // is empty and the suffix is the whole file.
        for (qsizetype n = 0; n < bytes.size(); n += 97) {
            ASSERT_TRUE(carrega(componente, bytes.left(n), r)) << nome << " prefix " << n;
            ASSERT_TRUE(carrega(componente, bytes.mid(n), r)) << nome << " suffix from " << n;
        }
    }
}

TEST(CargaRobustez, RandomByteFlips)
{
    const QByteArray original = amostra("amostra-proc-partilha-310.xml");
    // An empty array would also make the modulo by bytes.size() below a division by zero.
    ASSERT_FALSE(original.isEmpty());
    // Bytes that matter to the cutting, the decoding and the field reader, and any byte at all.
    const QByteArray especiais = QByteArrayLiteral("<>/&;#x\"'=?:\xC3\xA7\x80\xFF\x00 0");
    std::mt19937 g(4242);
    TNFeComponent componente;
    int comErro = 0;
    for (int copia = 0; copia < 300; ++copia) {
        QByteArray bytes = original;
        // Between 1 and 8 overwrites. Positions may repeat, and a new byte may equal the old one,
        // so a copy can differ in fewer places.
        const int trocas = 1 + static_cast<int>(g() % 8);
        for (int t = 0; t < trocas; ++t) {
            const qsizetype pos = static_cast<qsizetype>(g() % static_cast<unsigned>(bytes.size()));
            // About half of the overwrites come from the list above and the rest from the full
            // range of 0 to 255.
            bytes[pos] = (g() % 2) ? especiais[static_cast<qsizetype>(g() % especiais.size())] : char(g() % 256);
        }
        Resultado r;
        ASSERT_TRUE(carrega(componente, bytes, r)) << "copy " << copia;
        comErro += r.erro;
    }
    // The flips must reach the readers' error paths now and then, or they prove little.
    EXPECT_GT(comErro, 0);
}

TEST(CargaRobustez, DoubledAndDisplacedTags)
{
    const QByteArray original = amostra("amostra-envinfe-2nfe-310.xml");
    ASSERT_FALSE(original.isEmpty());
    const char* const marcas[] = {"</NFe>", "<NFe", "<infNFe ", "</infNFe>", "<det ", "</det>", "</nfeProc>",
                                  "<ide>", "</ide>", "<prod>", "<imposto>", "<ICMS>", "</dest>", "<Signature",
                                  "&#x", "&amp;", "<?xml", "?>", "versao=\"", "Id=\"", "<![CDATA["};
    std::mt19937 g(97);
    TNFeComponent componente;
    for (int copia = 0; copia < 300; ++copia) {
        QByteArray bytes = original;
        const int insercoes = 1 + static_cast<int>(g() % 4);
        for (int i = 0; i < insercoes; ++i) {
            // The size is read again for each insertion because the text grows. The position is
            // always below the size, so a marker lands before an existing byte and never at the
            // very end.
            const qsizetype pos = static_cast<qsizetype>(g() % static_cast<unsigned>(bytes.size()));
            bytes.insert(pos, marcas[g() % std::size(marcas)]);
        }
        Resultado r;
        ASSERT_TRUE(carrega(componente, bytes, r)) << "copy " << copia;
    }
}

TEST(CargaRobustez, HostileShapes)
{
    const QByteArray doc = amostra("amostra-proc-partilha-310.xml");
    struct Caso { const char* nome; QByteArray bytes; };
    // Long runs of tags or entities with little or nothing between them, broken declarations,
    // bytes that are not valid UTF-8 under a UTF-8 declaration, and documents repeated or buried
    // in unclosed tags. Most end with a real invoice, so the loader has something to find after
    // the noise.
    const Caso casos[] = {
        {"only end tags", QByteArray("</NFe>").repeated(5000)},
        {"envelope ends only", QByteArray("</nfeProc></procNFe>").repeated(3000) + "</NFe>"},
        {"entities only", QByteArray("&amp;&amp;lt;&#x;&#xZZ;&#x0").repeated(2000) + "</NFe>"},
        {"declaration never closed", "<?xml version=\"1.0\" encoding=\"UTF-8\"" + doc},
        {"utf-8 declared, latin-1 inside", "<?xml version=\"1.0\" encoding=\"UTF-8\"?><x>\xE7\xE3\xFF</x>" + doc},
        {"nul bytes", QByteArray(4000, '\0') + doc},
        {"twenty documents", doc.repeated(20)},
        {"deep nesting", QByteArray("<det nItem=\"1\">").repeated(2000) + doc},
    };
    TNFeComponent componente;
    for (const Caso& c : casos) {
        Resultado r;
        // EXPECT rather than ASSERT, so one failing shape does not hide the ones after it.
        EXPECT_TRUE(carrega(componente, c.bytes, r)) << c.nome;
    }
}
