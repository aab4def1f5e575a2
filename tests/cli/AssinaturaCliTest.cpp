/*
 * Runs the command-line program on a folder of freshly signed invoices and checks what it says
 * about each signature. The fixture writes one sound invoice and five with a single fault each,
 * plus two authority files. One test reads the findings and exit status of the checking command,
 * with and without a trust chain; the other exports a workbook and reads it back through Python.
 * Both depend on the file names and faults set up in the fixture, so a change there must be
 * carried into the expected lists.
 */
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "support/AssinadorNFe.h"
#include "support/ExecucaoCli.h"
#include "support/Fixtures.h"
#include "support/GeradorNFe.h"
#include "support/Localidades.h"

using testsupport::PedidoCertificado;
using testsupport::utc;

namespace {

// A bookkeeper's folder of invoices signed by their issuers, each file showing one fault, and
// the authorities a chain file may hold.
struct PastaAssinada {
    // Removed with the struct. The invoices sit in a subfolder, so the chain files and the
    // workbook, written beside it, are not among the files of a run over pasta().
    QTemporaryDir dir;
    testsupport::CertificadoTeste raiz =
        testsupport::certificado({.cn = QStringLiteral("AC RAIZ TESTE"), .de = utc(2020, 1, 1), .ate = utc(2030, 1, 1), .autoridade = true});
    // Issues none of the certificates here, which makes it the chain that must fail to recognise
    // boa.xml.
    testsupport::CertificadoTeste outraRaiz =
        testsupport::certificado({.cn = QStringLiteral("AC OUTRA RAIZ"), .de = utc(2020, 1, 1), .ate = utc(2030, 1, 1), .autoridade = true});

    QString pasta() const { return dir.path() + QStringLiteral("/notas"); }
    QString arquivo(const char* nome) const { return pasta() + QLatin1Char('/') + QString::fromLatin1(nome); }

    QByteArray assinada(PedidoCertificado p, int nota)
    {
        // The digits after the colon are the CNPJ compared with the invoice's: the certificate
        // named OUTRA EMPRESA is reported with 98765432000198. A request without a name gets the
        // CNPJ that raises no such finding.
        if (p.cn.isEmpty())
            p.cn = QStringLiteral("EMPRESA TESTE:12345678000195");
        const auto cert = testsupport::certificado(p);
        // The generated items' GTINs are made up: left out, so a sound file has no finding at all.
        QString xml = QString::fromUtf8(gerador_nfe::variar(gerarNFe(2), nota));
        // Done before signing, since a later edit would break the digest. The pattern also takes
        // the "<" of the closing tag, so the replacement puts it back.
        xml.replace(QRegularExpression(QStringLiteral("<(cEAN|cEANTrib)>[0-9]+<")), QStringLiteral("<\\1>SEM GTIN<"));
        // The protocol's digVal is filled in last because it repeats the digest that signing has
        // just produced.
        return testsupport::comDigValDaAssinatura(testsupport::assinarNFe(xml.toUtf8(), cert.get()));
    }

    PastaAssinada()
    {
        // The only certificate issued by raiz, so the only file that can be tested against a chain
        // for acceptance.
        const QByteArray boa = assinada({.emissor = raiz.get()}, 1);
        testsupport::gravarArquivo(arquivo("boa.xml"), boa);
        QByteArray alterada = assinada({}, 2);
        // Changes the product descriptions after signing, so the content no longer gives the
        // digest that was signed.
        alterada.replace("<xProd>", "<xProd>X");
        testsupport::gravarArquivo(arquivo("alterada.xml"), alterada);
        QByteArray outroProtocolo = assinada({}, 3);
        // The search includes the digVal tag, so the equal value inside the signature stays as it
        // is: the signature still matches the content and only the protocol disagrees.
        outroProtocolo.replace("<digVal>" + testsupport::digestValueDe(outroProtocolo), "<digVal>AAAAAAAAAAAAAAAAAAAAAAAAAAA=");
        testsupport::gravarArquivo(arquivo("outro-protocolo.xml"), outroProtocolo);
        testsupport::gravarArquivo(arquivo("outra-empresa.xml"), assinada({.cn = QStringLiteral("OUTRA EMPRESA:98765432000198")}, 4));
        // The certificate is valid for 2022 only, and the finding is about the invoice's date of
        // emission, not the day the test runs.
        testsupport::gravarArquivo(arquivo("vencido.xml"), assinada({.de = utc(2022, 1, 1), .ate = utc(2023, 1, 1)}, 5));
        QByteArray semAssinatura = assinada({}, 6);
        // 12 is the length of "</Signature>", so the cut takes the closing tag too and leaves the
        // rest of the invoice in place.
        const qsizetype i = semAssinatura.indexOf("<Signature"), fim = semAssinatura.indexOf("</Signature>") + 12;
        testsupport::gravarArquivo(arquivo("sem-assinatura.xml"), semAssinatura.remove(i, fim - i));
        testsupport::gravarArquivo(dir.path() + QStringLiteral("/raiz.pem"), testsupport::pemDe({raiz}));
        testsupport::gravarArquivo(dir.path() + QStringLiteral("/outra.pem"), testsupport::pemDe({outraRaiz}));
    }
};

// "arquivo: mensagem" of the findings of the signature check (the Campo column names it).
QStringList achadosDaAssinatura(const QByteArray& csv)
{
    QStringList r;
    // mid(1) drops the header row.
    for (const QString& linha : QString::fromUtf8(csv).split(QLatin1Char('\n'), Qt::SkipEmptyParts).mid(1)) {
        const QStringList c = linha.split(QLatin1Char(';'));
        static const QStringList campos = {QStringLiteral("Signature"), QStringLiteral("DigestValue"),
                                           QStringLiteral("SignatureValue"), QStringLiteral("digVal"),
                                           QStringLiteral("CNPJ"), QStringLiteral("dhEmi"), QStringLiteral("X509Certificate")};
        // Column 0 is the file, 3 the field and 6 the message. Only the last part of the path is
        // kept, as the temporary folder differs on each run: ".../notas/boa.xml" becomes
        // "boa.xml".
        if (c.size() == 7 && campos.contains(c[3]))
            r << c[0].section(QLatin1Char('/'), -1) + QStringLiteral(": ") + c[6];
    }
    // Sorted so that the comparison does not depend on the order of the output; expected lists
    // must be sorted too.
    r.sort();
    return r;
}

} // namespace

TEST(AssinaturaCli, ConferirSaysWhichFilesTheAuthorityDidNotAuthoriseAsTheyAre)
{
    REQUIRE_CLI();
    PastaAssinada p;
    const testsupport::ExecucaoCli r = testsupport::executarCli({QStringLiteral("conferir"), p.pasta()});
    // The exit status is 1 when there are findings, 0 when there are none and 2 when the chain
    // file cannot be used.
    EXPECT_EQ(r.status, 1);
    // boa.xml has no entry. The other certificates, which raiz did not issue, bring no finding
    // about trust either, because no chain was given.
    EXPECT_EQ(achadosDaAssinatura(r.saida),
              (QStringList{QStringLiteral("alterada.xml: o conteúdo foi alterado depois da assinatura"),
                           QStringLiteral("outra-empresa.xml: assinado por certificado de outra empresa (CNPJ 98765432000198)"),
                           QStringLiteral("outro-protocolo.xml: o protocolo autorizou outro conteúdo"),
                           QStringLiteral("sem-assinatura.xml: sem assinatura"),
                           QStringLiteral("vencido.xml: certificado vencido na data de emissão")}))
        << r.saida.constData();

    // The sound file alone: nothing found, with or without its authority.
    const QString boa = p.arquivo("boa.xml");
    EXPECT_EQ(testsupport::executarCli({QStringLiteral("conferir"), boa}).status, 0);
    const testsupport::ExecucaoCli comRaiz = testsupport::executarCli(
        {QStringLiteral("conferir"), QStringLiteral("--cadeia"), p.dir.path() + QStringLiteral("/raiz.pem"), boa});
    EXPECT_EQ(comRaiz.status, 0) << comRaiz.saida.constData() << comRaiz.erros.constData();
    // Here the option follows the file, while the call above puts it first; both orders are
    // accepted.
    const testsupport::ExecucaoCli outra = testsupport::executarCli(
        {QStringLiteral("conferir"), boa, QStringLiteral("--cadeia"), p.dir.path() + QStringLiteral("/outra.pem")});
    EXPECT_EQ(outra.status, 1);
    EXPECT_EQ(achadosDaAssinatura(outra.saida),
              QStringList{QStringLiteral("boa.xml: certificado não reconhecido pela cadeia de confiança informada: "
                                         "o certificado não foi emitido pelas autoridades da cadeia informada")});

    const testsupport::ExecucaoCli semArquivo = testsupport::executarCli(
        {QStringLiteral("conferir"), QStringLiteral("--cadeia"), p.dir.path() + QStringLiteral("/falta.pem"), boa});
    // A missing chain file stops the run with nothing on standard output, so the result cannot be
    // taken for a check made without a chain.
    EXPECT_EQ(semArquivo.status, 2);
    EXPECT_TRUE(semArquivo.saida.isEmpty());
    EXPECT_TRUE(semArquivo.erros.contains("falta.pem")) << semArquivo.erros.constData();
}

TEST(AssinaturaCli, WorkbookShowsTheSignatureOfEachInvoiceAndItsFindings)
{
    REQUIRE_CLI();
    if (!testsupport::localidadeInstalada("pt_BR.UTF-8"))
        GTEST_SKIP() << "pt_BR.UTF-8 not installed (scripts/setup.sh generates it)";
    PastaAssinada p;
    const QString xlsx = p.dir.path() + QStringLiteral("/notas.xlsx");
    const testsupport::ExecucaoCli r =
        testsupport::executarCli({QStringLiteral("planilha"), p.pasta(), QStringLiteral("-o"), xlsx},
                                 {QStringLiteral("LANG=pt_BR.UTF-8"), QStringLiteral("LC_ALL=pt_BR.UTF-8")});
    // Unlike conferir, the export ends with 0 although the same folder has findings; they go into
    // the workbook instead.
    EXPECT_EQ(r.status, 0) << r.erros.constData();
    // Columns are found by their headings, so their order may change. Each print gives one line,
    // sorted, in Python's own notation for lists and tuples.
    const testsupport::ExecucaoCli py = testsupport::executarPython(R"PY(
import sys, openpyxl
wb = openpyxl.load_workbook(sys.argv[1])
notas = wb["Notas"]
heads = [c.value for c in notas[1]]
print(sorted((r[heads.index("Arquivo")].split("/")[-1], r[heads.index("Assinatura")]) for r in notas.iter_rows(min_row=2, values_only=True)))
conf = wb["Conferência"]
heads = [c.value for c in conf[1]]
print(sorted(r[heads.index("Mensagem")] for r in conf.iter_rows(min_row=2, values_only=True) if r[heads.index("Arquivo")].endswith("alterada.xml")))
)PY", {xlsx});
    const QStringList linhas = QString::fromUtf8(py.saida).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // Must be an ASSERT: the lines are indexed below, and a failed script would leave fewer than
    // two. Its error text is shown in that case.
    ASSERT_EQ(linhas.size(), 2) << py.erros.constData();
    // Only changed content makes a signature "inválida". A wrong protocol, another company's
    // certificate or an expired one leaves it valid with reservations, since the signature still
    // matches the content.
    EXPECT_EQ(linhas[0], QStringLiteral("[('alterada.xml', 'inválida'), ('boa.xml', 'válida'), ('outra-empresa.xml', "
                                        "'válida, com ressalvas'), ('outro-protocolo.xml', 'válida, com ressalvas'), "
                                        "('sem-assinatura.xml', 'ausente'), ('vencido.xml', 'válida, com ressalvas')]"));
    EXPECT_EQ(linhas[1], QStringLiteral("['o conteúdo foi alterado depois da assinatura']"));
}
