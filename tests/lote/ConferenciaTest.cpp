/*
 * Checks the findings that conferirLote draws from NF-e files, down to their text and order, and
 * the GTIN check by itself. One test edits a single invoice a fault at a time: conferirBytes
 * writes the edited bytes to a folder, loads it as a batch and checks it, and resumo turns the
 * findings into one string to compare. Another loads the sample files one by one and compares the
 * fields named with a table. The currency format is a process-wide setting, so the tests that go
 * through conferirLote set the Brazilian one before loading anything.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

#include <map>

#include "lote/CargaLote.h"
#include "lote/Conferencia.h"
#include "lote/Regras.h"
#include "support/LoteFixture.h"
#include "util/FormatSettings.h"

using namespace lote;

namespace {

// A sound invoice: one item without GTIN, paid in cash, with its authorization protocol (made a
// production one, so its standing is no finding).
const char* const Base = "v400-proc-fcp-icmsufdest-obscont-homolog.xml";

// The findings of every check but the signature's: the sample was edited after it was signed,
// as each case edits it again, and its signature is the subject of tests of its own.
std::vector<Achado> conferirBytes(const QByteArray& bytes)
{
    // The folder is deleted when this object goes out of scope, so loading and checking both
    // happen before the return. The findings are returned by value and outlive the folder.
    QTemporaryDir dir;
    testsupport::gravarArquivo(dir.path() + QStringLiteral("/nota.xml"), bytes);
    const Lote lote = carregarLote({dir.path()});
    // EXPECT and not ASSERT, because a fatal gtest assertion returns from the function without a
    // value and does not compile in one that returns something. After a wrong count the checks
    // still run, and the test is marked as failed.
    EXPECT_EQ(lote.notas.size(), 1u);
    std::vector<Achado> achados = conferirLote(lote);
    // Signature findings are dropped by rule name, here and nowhere else. Without this, each
    // edited invoice would carry a finding of its own besides the one its case plants, and no case
    // could expect an empty result.
    std::erase_if(achados, [](const Achado& a) { return a.regra == QLatin1String("assinatura"); });
    return achados;
}

// Writes each finding as item:campo=encontrado (mensagem) and joins them with "; ". An item of 0
// stands for the invoice as a whole and gets no prefix: item 1 gives "1:cEANTrib=78949 (GTIN com 5
// dígitos)", a total gives "vProd=R$ 100,00 (...)". No findings give an empty string. The order of
// the findings is kept, so a change in the order of the checks fails the comparison too.
QString resumo(const std::vector<Achado>& achados)
{
    QStringList r;
    for (const Achado& a : achados)
        r << (a.item > 0 ? QString::number(a.item) + QLatin1Char(':') : QString()) + a.campo + QLatin1Char('=')
                + a.encontrado + QStringLiteral(" (") + a.mensagem + QLatin1Char(')');
    return r.join(QStringLiteral("; "));
}

} // namespace

TEST(Conferencia, GtinRules)
{
    // Lengths 8, 12, 13 and 14 go on to the check digit; any other length is reported by its
    // count. An empty code and the exact text "SEM GTIN" are accepted, while "sem gtin" in lower
    // case is read as a code with characters that are not digits. "7894900O11517" holds a letter
    // O. "789490001151" is a 13-digit code short of its last digit: twelve is an accepted length,
    // so only the check digit gives it away.
    const struct {
        const char* gtin;
        const char* problema;
    } casos[] = {
        {"", ""}, {"SEM GTIN", ""}, {"78949003", ""}, {"036000291452", ""}, {"7894900011517", ""},
        {"17894900011514", ""}, {"7894900011518", "dígito verificador do GTIN inválido"},
        {"78949004", "dígito verificador do GTIN inválido"}, {"789490001151", "dígito verificador do GTIN inválido"},
        {"78949", "GTIN com 5 dígitos"}, {"789490001151700", "GTIN com 15 dígitos"},
        {"7894900O11517", "GTIN com caracteres que não são dígitos"}, {"sem gtin", "GTIN com caracteres que não são dígitos"},
    };
    // The expected messages have accents and are UTF-8 in the source, hence fromUtf8; the codes
    // are plain ASCII. An empty message means that the code is accepted.
    for (const auto& c : casos)
        EXPECT_EQ(problemaDoGtin(QString::fromLatin1(c.gtin)), QString::fromUtf8(c.problema)) << c.gtin;
    QString correto;
    // The optional second argument receives the code with its check digit put right. For
    // 789490001151 the weights 1 and 3 alternate from the left: 7+24+9+12+9+0+0+0+1+3+5+3 = 73,
    // and 7 more reach the next multiple of ten, so the last digit is 7 and not 8.
    problemaDoGtin(QStringLiteral("7894900011518"), &correto);
    EXPECT_EQ(correto, QStringLiteral("7894900011517"));
}

TEST(Conferencia, EachPlantedFaultIsFoundAndNothingElse)
{
    LEITOR_REQUIRE_SAMPLES();
    // The expected texts hold amounts such as "R$ 100,00", which depend on the current format
    // settings and not on the file.
    util::FormatSettings::setCurrent(util::FormatSettings::brasil());
    QByteArray base = testsupport::readBytes(testsupport::samplePath(QString::fromLatin1(Base)));
    ASSERT_FALSE(base.isEmpty());
    // Replaces every occurrence in the file. Left in the test environment, the invoice would give
    // a finding on tpAmb in each case.
    base.replace("<tpAmb>2</tpAmb>", "<tpAmb>1</tpAmb>");
    // The unedited invoice must give nothing, or the cases below could not put a finding down to
    // their own edit. ASSERT stops the test here instead of failing on each row.
    ASSERT_EQ(resumo(conferirBytes(base)), QString());

    // Each row replaces de with para and lists the findings expected, none when achados is empty.
    // Neighbouring tags in de pick the place: "<vProd>100.00</vProd><cEANTrib>" is the item's
    // value, not the total. Raising it to 110.00 gives two findings: the item no longer equals
    // quantity times unit price, and the items add up to 110.00 against a total of 100.00.
    // Invoice-level findings come before those of the item's arithmetic, and a total is reported
    // with the value the file declares.
    const struct {
        const char* de;
        const char* para;
        const char* achados;
    } casos[] = {
        {"<cEAN>SEM GTIN</cEAN>", "<cEAN>7894900011517</cEAN>", ""},
        {"<cEAN>SEM GTIN</cEAN>", "<cEAN>7894900011518</cEAN>",
         "1:cEAN=7894900011518 (dígito verificador do GTIN inválido)"},
        {"<cEANTrib>SEM GTIN</cEANTrib>", "<cEANTrib>78949</cEANTrib>", "1:cEANTrib=78949 (GTIN com 5 dígitos)"},
        // A key whose check digit is wrong, in the invoice and in its protocol.
        {"2025\"", "2026\"",
         "Id=33180702414602000110550010007020011000212026 (dígito verificador da chave de acesso inválido)"},
        {"2025</chNFe>", "2024</chNFe>",
         "chNFe=33180702414602000110550010007020011000212024 (dígito verificador da chave de acesso inválido)"},
        // A number that is not the one in the key: both keys disagree with the fields.
        {"<nNF>702001</nNF>", "<nNF>702002</nNF>",
         "Id=33180702414602000110550010007020011000212025 (a chave de acesso não confere com os campos da nota); "
         "chNFe=33180702414602000110550010007020011000212025 (a chave de acesso não confere com os campos da nota)"},
        {"<vProd>100.00</vProd><cEANTrib>", "<vProd>110.00</vProd><cEANTrib>",
         "vProd=R$ 100,00 (o total não confere com a soma dos itens); "
         "1:vProd=R$ 110,00 (o valor não confere com a quantidade vezes o valor unitário (qCom × vUnCom))"},
        // The item's own arithmetic, each within a cent.
        {"<vUnCom>10.00000</vUnCom>", "<vUnCom>10.00100</vUnCom>", ""},
        {"<pICMS>12.00</pICMS><vICMS>12.00</vICMS>", "<pICMS>12.50</pICMS><vICMS>12.00</vICMS>",
         "1:vICMS=R$ 12,00 (o valor não confere com a base vezes a alíquota (vBC × pICMS))"},
        {"<IPINT><CST>51</CST></IPINT>", "<IPITrib><CST>50</CST><vBC>100.00</vBC><pIPI>5.00</pIPI><vIPI>6.00</vIPI></IPITrib>",
         "vIPI=R$ 0,00 (o total não confere com a soma dos itens); "
         "1:vIPI=R$ 6,00 (o valor não confere com a base vezes a alíquota (vBC × pIPI))"},
        {"<vICMS>12.00</vICMS><vICMSDeson>", "<vICMS>12.50</vICMS><vICMSDeson>",
         "vICMS=R$ 12,50 (o total não confere com a soma dos itens)"},
        {"<vICMS>12.00</vICMS><vICMSDeson>", "<vICMS>12.01</vICMS><vICMSDeson>", ""},   // a cent per item is allowed
        {"<vNF>100.00</vNF>", "<vNF>101.00</vNF>",
         "vNF=R$ 101,00 (o valor da nota não confere com a soma dos seus componentes); "
         "vPag=R$ 100,00 (os pagamentos não somam o valor da nota)"},
        {"<vFrete>0.00</vFrete><vSeg>", "<vFrete>5.00</vFrete><vSeg>",
         "vFrete=R$ 5,00 (o total não confere com a soma dos itens); "
         "vNF=R$ 100,00 (o valor da nota não confere com a soma dos seus componentes)"},
        {"<vPag>100.00</vPag>", "<vPag>90.00</vPag>", "vPag=R$ 90,00 (os pagamentos não somam o valor da nota)"},
        {"<vPag>100.00</vPag></detPag>", "<vPag>150.00</vPag></detPag><vTroco>50.00</vTroco>", ""},
        {"<vPag>100.00</vPag></detPag>", "<vPag>150.00</vPag></detPag><vTroco>40.00</vTroco>",
         "vPag=R$ 110,00 (os pagamentos, menos o troco, não somam o valor da nota)"},
        {"<tPag>01</tPag><vPag>100.00</vPag>", "<tPag>90</tPag><vPag>0.00</vPag>", ""},
    };
    // Some rows mark a boundary. At 10.00000 a unit the value of 100.00 means ten units, so
    // 10.00100 gives 100.01, a cent away and accepted. Change is subtracted before payments are
    // compared: 150.00 less 50.00 matches the invoice's 100.00, but 150.00 less 40.00 leaves
    // 110.00, the amount the finding shows. With tPag 90 a payment of 0.00 is accepted although
    // the invoice is worth 100.00.
    for (const auto& c : casos) {
        // A fresh copy for each row, so that edits do not pile up.
        QByteArray bytes = base;
        // If the sample no longer held the text, the replacement would do nothing, and rows that
        // expect no finding would pass without testing anything.
        ASSERT_TRUE(bytes.contains(c.de)) << c.de;
        bytes.replace(c.de, c.para);
        // One edit can upset several rules, and all of them are expected. A vFrete of 5.00
        // disagrees with the items' freight and also makes the components add up to 105.00 against
        // a vNF of 100.00. Changing nNF to 702002 leaves 000702001 inside both keys, so Id and
        // chNFe are each reported, though their check digits are still right.
        EXPECT_EQ(resumo(conferirBytes(bytes)), QString::fromUtf8(c.achados)) << c.para;
    }
}

// Unlike the edited invoice above, these samples are compared with the signature findings
// included. Only the fields and item numbers are compared, so a message can be reworded without
// touching the table.
TEST(Conferencia, SoundSamplesGiveNoFindingAndFaultySamplesTheirKnownFaults)
{
    LEITOR_REQUIRE_SAMPLES();
    util::FormatSettings::setCurrent(util::FormatSettings::brasil());
    // Samples whose own data disagree (keys of anonymised issuers, items copied without their
    // totals, placeholder values) or that the month leaves out (test environment "tpAmb",
    // cancelled "cStat"/"tpEvento", without protocol "protNFe"): the fields each finding names,
    // in order. Most were edited when anonymised, after they were signed, so their signatures
    // no longer verify ("DigestValue", or "SignatureValue" where the key was changed but not the
    // reference), or were never signed or left with a placeholder ("Signature"); a few signed by
    // a certificate of another company, expired by then ("CNPJ", "dhEmi").
    const std::map<QString, QString> conhecidos = {
        {QStringLiteral("v200-nfe-simples-sn102-5dup.xml"), QStringLiteral("protNFe Signature")},
        {QStringLiteral("v200-proc-cancelada-cstat101-sn500.xml"), QStringLiteral("tpAmb")},
        {QStringLiteral("v200-proc-importacao-di-icms90.xml"), QStringLiteral("tpAmb")},
        {QStringLiteral("v200-proc-normal-15itens-3vol.xml"), QStringLiteral("DigestValue Id chNFe vProd")},
        {QStringLiteral("v200-proc-normal-2itens-sem-declaracao.xml"), QStringLiteral("Signature 1:cEAN 2:cEAN Id chNFe vProd")},
        {QStringLiteral("v200-proc-normal-nfci-ipitrib.xml"), QStringLiteral("Signature Id chNFe")},
        {QStringLiteral("v200-proc-sem-namespace-icms90-decl-sem-encoding.xml"), QStringLiteral("Signature Id chNFe")},
        {QStringLiteral("v300-nfce-proc-card-crlf.xml"), QStringLiteral("tpAmb SignatureValue Id chNFe")},
        {QStringLiteral("v310-envinfe-2nfe-simples-lacres.xml"), QStringLiteral("tpAmb CNPJ dhEmi tpAmb CNPJ dhEmi")},
        {QStringLiteral("v310-envinfe-veiculo-veicprod-icms60.xml"), QStringLiteral("protNFe SignatureValue Id")},
        {QStringLiteral("v310-nfce-fsia-tpemis2-sem-qrcode.xml"), QStringLiteral("tpAmb DigestValue")},
        {QStringLiteral("v310-nfce-proc-homolog.xml"), QStringLiteral("tpAmb DigestValue")},
        {QStringLiteral("v310-nfe-dpec-tpemis4-card-obscont.xml"), QStringLiteral("tpAmb DigestValue Id vPag")},
        {QStringLiteral("v310-nfe-fsda-tpemis5-7dup.xml"), QStringLiteral("tpAmb DigestValue Id")},
        {QStringLiteral("v310-nfe-importacao-19itens-di-icms90.xml"), QStringLiteral("tpAmb Signature")},
        {QStringLiteral("v310-nfe-simples-14itens-issqntot.xml"), QStringLiteral("protNFe Signature vProd vNF")},
        {QStringLiteral("v310-nfe-simples-50itens-sn101-a-900.xml"), QStringLiteral("protNFe Signature vProd vNF")},
        {QStringLiteral("v310-nfe-sintetico-med-refcte-obsfisco-procref.xml"), QStringLiteral("protNFe Signature 1:cEAN 1:cEANTrib Id vICMSDeson vST vIPIDevol vNF 1:vProd 1:vICMS 1:vIPI")},
        {QStringLiteral("v310-proc-cancelada-cstat101-sn500-issqn.xml"), QStringLiteral("tpAmb DigestValue Id chNFe")},
        {QStringLiteral("v310-proc-exportacao-detexport-nfref-bom.xml"), QStringLiteral("tpAmb DigestValue")},
        {QStringLiteral("v310-proc-partilha-icmsufdest.xml"), QStringLiteral("tpAmb")},
        {QStringLiteral("v310-proc-sintetico-23itens-todos-icms-issqn-di-lacres.xml"), QStringLiteral("tpAmb Signature 1:cEANTrib 7:cEAN 8:cEAN Id chNFe vProd vDesc vFrete vSeg vOutro vICMS vICMSDeson vST vII vIPI vIPIDevol vNF 2:vProd 8:vProd 13:vProd 22:vIPI")},
        {QStringLiteral("v310-proc-sintetico-veicprod-di-obsfisco-procref.xml"), QStringLiteral("protNFe Signature 1:cEAN 1:cEANTrib Id chNFe vProd vICMS vICMSDeson vST vII vIPI vIPIDevol vNF 1:vProd")},
        {QStringLiteral("v310-proc-svcrs-tpemis7-dhcont-xjust.xml"), QStringLiteral("tpAmb")},
        {QStringLiteral("v400-envinfe-3nfe-todas-tags-bom.xml"), QStringLiteral("protNFe Signature 2:cEAN 3:cEAN 3:cEANTrib Id vProd vDesc vFrete vSeg vOutro vICMS vICMSDeson vST vFCP vFCPST vII vIPI vIPIDevol vNF 1:vICMS 1:vIPI 2:vProd 2:vICMS 3:vProd 3:vICMS 3:vIPI vPag tpAmb Signature 1:cEAN 2:cEANTrib 3:cEAN 3:cEANTrib Id vProd vDesc vFrete vSeg vOutro vICMS vICMSDeson vST vFCP vFCPST vII vIPI vIPIDevol vNF 1:vProd 1:vICMS 1:vIPI 2:vProd 2:vICMS 2:vIPI 3:vProd 3:vICMS 3:vIPI vPag protNFe Signature 1:cEAN 1:cEANTrib 2:cEAN Id vProd vDesc vFrete vSeg vOutro vICMS vICMSDeson vST vFCP vFCPST vII vIPI vIPIDevol vNF 1:vProd 1:vICMS 1:vIPI 2:vProd 2:vICMS 2:vIPI 3:vProd 3:vICMS 3:vIPI vPag")},
        {QStringLiteral("v400-nfce-proc-combustivel-cide-homolog.xml"), QStringLiteral("tpAmb")},
        {QStringLiteral("v400-nfce-proc-cstat150-sn500.xml"), QStringLiteral("DigestValue")},
        {QStringLiteral("v400-nfce-proc-homolog-5detpag.xml"), QStringLiteral("tpAmb DigestValue Id chNFe vProd 1:vProd")},
        {QStringLiteral("v400-nfce-proc-offline-tpemis9.xml"), QStringLiteral("tpEvento DigestValue Id chNFe")},
        {QStringLiteral("v400-nfce-proc-producao-sn102.xml"), QStringLiteral("DigestValue vProd 3:vProd vPag")},
        {QStringLiteral("v400-nfe-12itens-icms10-med-comb-rastro-entrega.xml"), QStringLiteral("tpAmb Signature Id vProd vICMS vST vPag")},
        {QStringLiteral("v400-nfe-entrada-icms51-refnfp-bom.xml"), QStringLiteral("protNFe Signature Id")},
        {QStringLiteral("v400-nfe-infcpl-pontoevirgula.xml"), QStringLiteral("tpAmb Signature Id vProd vICMS vST vNF")},
        {QStringLiteral("v400-nfe-mei-crt4.xml"), QStringLiteral("protNFe Signature Id vProd")},
        {QStringLiteral("v400-nfe-retirada-entrega.xml"), QStringLiteral("tpAmb Signature")},
        {QStringLiteral("v400-nfe-signed-57itens-icms00-10-card.xml"), QStringLiteral("protNFe")},
        {QStringLiteral("v400-nfe-signed-epec-tpemis4.xml"), QStringLiteral("tpAmb DigestValue")},
        {QStringLiteral("v400-nfe-signed-simples-sn202.xml"), QStringLiteral("tpAmb DigestValue")},
        {QStringLiteral("v400-nfe-simples-sn101-ipitrib.xml"), QStringLiteral("tpAmb Signature Id")},
        {QStringLiteral("v400-nfe-simples-sn900-devolucao-13itens-nfref-bom.xml"), QStringLiteral("protNFe Signature 6:vProd")},
        {QStringLiteral("v400-nfe-svcan-tpemis6-sem-assinatura.xml"), QStringLiteral("tpAmb Signature")},
        {QStringLiteral("v400-proc-cancelada-cstat101-issqn-card.xml"), QStringLiteral("tpEvento Signature Id chNFe vProd vICMS")},
        {QStringLiteral("v400-proc-combustivel-icmsst-repasse-cide-homolog.xml"), QStringLiteral("tpAmb DigestValue")},
        {QStringLiteral("v400-proc-conjugada-issqn-card-6dup-3detpag-entrega.xml"), QStringLiteral("Signature Id chNFe vProd vICMS")},
        {QStringLiteral("v400-proc-exportacao-icms40-exporta.xml"), QStringLiteral("Signature")},
        {QStringLiteral("v400-proc-fcp-icmsufdest-obscont-homolog.xml"), QStringLiteral("tpAmb DigestValue")},
        {QStringLiteral("v400-proc-importacao-di-ii-ipitrib-3itens.xml"), QStringLiteral("Signature")},
        {QStringLiteral("v400-proc-normal-16itens-icms10-st-ipitrib-ipint.xml"), QStringLiteral("DigestValue Id chNFe")},
        {QStringLiteral("v400-proc-normal-21itens-icmsufdest-difal.xml"), QStringLiteral("DigestValue Id chNFe")},
        {QStringLiteral("v400-proc-normal-41itens-12duplicatas.xml"), QStringLiteral("SignatureValue Id chNFe")},
        {QStringLiteral("v400-proc-normal-41itens-icms00-20-40-70.xml"), QStringLiteral("DigestValue Id chNFe")},
        {QStringLiteral("v400-proc-normal-4itens-icms70.xml"), QStringLiteral("DigestValue Id chNFe")},
        {QStringLiteral("v400-proc-normal-icms00-20-icmsufdest-ipitrib.xml"), QStringLiteral("Signature")},
        {QStringLiteral("v400-proc-reforma-ibscbs-is-nfref.xml"), QStringLiteral("DigestValue Id chNFe vProd vDesc vFrete vSeg vOutro vICMS vST vNF")},
        {QStringLiteral("v400-proc-simples-sn101-homolog-infcpl-pontoevirgula.xml"), QStringLiteral("tpAmb")},
    };
    const QStringList amostras = QDir(testsupport::samplesDir()).entryList({QStringLiteral("*.xml")}, QDir::Files, QDir::Name);
    // Guards the loop below: with a wrong or nearly empty folder it would check little or nothing
    // and still pass.
    ASSERT_GT(amostras.size(), 50);
    for (const QString& amostra : amostras) {
        OpcoesCarga opcoes;
        // Each sample is a batch of its own, so a copy of the same key or an event in one file
        // cannot change what is found in another. One file may still hold several invoices: their
        // fields then follow one another in the same string, as "tpAmb CNPJ dhEmi" appears twice
        // for the file with two.
        const Lote lote = carregarLote({testsupport::samplePath(amostra)}, opcoes);
        QStringList campos;
        for (const Achado& a : conferirLote(lote))
            campos << (a.item > 0 ? QString::number(a.item) + QLatin1Char(':') : QString()) + a.campo;
        // A sample that is not in the table must give no finding at all. A new sample therefore
        // needs an entry only when its own data give findings.
        const auto k = conhecidos.find(amostra);
        // Compared as std::string so that gtest prints readable text when the two differ.
        EXPECT_EQ(campos.join(QLatin1Char(' ')).toStdString(), k == conhecidos.end() ? std::string() : k->second.toStdString())
            << amostra.toStdString();
    }
}
