/*
 * Checks the invoice reader against complete sample files rather than XML written in the test. The
 * loop loads the file named in a table row, converts its text, fills a new TNFe through
 * SetXMLString and compares the result with that row. Covering another sample takes a new row and
 * no new code.
 */
#include <gtest/gtest.h>

#include "nfe/NFe.h"
#include "support/Fixtures.h"
#include "util/Win1252.h"

// Real invoices read whole through SetXMLString: their header, totals and protocol come out as
// written in the file.
TEST(NFeRAmostras, CabecalhoDeNotasReais)
{
    LEITOR_REQUIRE_SAMPLES();
    const struct {
        const char* arquivo;
        const char* id;
        int nNF;
        int serie;
        const char* emitente;
        const char* destinatario;
        // Empty for the sample without a protocol, where nProt must stay empty after reading.
        const char* nProt;
        // Raw units are ten-thousandths, so fromRaw(6899100) is 689.91 and fromRaw(100100) is
        // 10.01.
        Currency vNF;
        int duplicatas;
        int pagamentos;
    } casos[] = {
        {"v200-proc-normal-15itens-3vol.xml", "NFe25111012345678901234550020000134151000134151", 13415, 2,
         "12345678901234", "EDITORA BLEBLEBLE LTDA", "325110012866320", Currency::fromRaw(1106352000), 1, 0},
        {"v310-nfe-fsda-tpemis5-7dup.xml", "NFe35150300822602000124550010009923461099234656", 992346, 1,
         "00822602000124", "NF-E EMITIDA EM AMBIENTE DE HOMOLOGACAO - SEM VALOR FISCAL", "",
         Currency::fromRaw(6899100), 7, 0},
        {"v400-proc-conjugada-issqn-card-6dup-3detpag-entrega.xml", "NFe35110264542918000145553392048039911837511733",
         204803991, 339, "64542918000145", "Umbrella Corp", "332181142495375", Currency::fromInt(3977), 6, 3},
        {"v400-nfce-proc-homolog-5detpag.xml", "NFe42200310845180000166550010000016291182910232", 1629, 1,
         "10845180000166", "John Doe", "342200000151784", Currency::fromInt(92), 3, 5},
        {"v310-proc-exportacao-detexport-nfref-bom.xml", "NFe41140679576237000175550030000111261001194863", 11126, 3,
         "79576237000175", "NF-E EMITIDA EM AMBIENTE DE HOMOLOGACAO - SEM VALOR FISCAL", "141140001099781",
         Currency::fromRaw(100100), 0, 0},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.arquivo);
        const QByteArray bytes = testsupport::readBytes(testsupport::samplePath(QString::fromLatin1(c.arquivo)));
        // ASSERT leaves the whole test at the first empty read, so later rows go unchecked; a
        // failed EXPECT below lets the loop go on.
        ASSERT_FALSE(bytes.isEmpty());
        TNFe nfe;
        nfe.SetXMLString(util::toWin1252(QString::fromUtf8(bytes)));
        EXPECT_EQ(nfe.infNFe.ID, QString::fromLatin1(c.id));
        EXPECT_EQ(nfe.Ide.nNF, c.nNF);
        EXPECT_EQ(nfe.Ide.serie, c.serie);
        // The table holds no date, so this shows that some issue date was read but not which one.
        EXPECT_NE(nfe.Ide.dEmi, 0);
        EXPECT_EQ(nfe.Emit.CNPJCPF, QString::fromLatin1(c.emitente));
        EXPECT_EQ(nfe.Dest.xNome, QString::fromUtf8(c.destinatario));
        EXPECT_EQ(nfe.procNFe.nProt, QString::fromLatin1(c.nProt));
        EXPECT_EQ(nfe.Total.ICMSTot.vNF, c.vNF);
        EXPECT_EQ(nfe.Cobr.Dup.Count(), c.duplicatas);
        EXPECT_EQ(nfe.pag.Count(), c.pagamentos);
    }
}
