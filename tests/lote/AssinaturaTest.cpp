/*
 * Builds signed NF-e invoices in memory, breaks them in one chosen way and checks what the
 * signature check says of them. assinada makes a sound invoice and trocar edits its bytes;
 * conferir then takes the file through the whole path, from a temporary folder through
 * carregarLote and conferirLoteComNotas to the table of invoices. Later tests call
 * conferirAssinaturas on the bytes directly and compare it with the library's verdict and with the
 * direct check that direto isolates. The two tests that go through conferir set the Brazilian
 * format first, since that setting is shared by the whole process.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <functional>
#include <optional>

#include "lote/Assinatura.h"
#include "lote/CargaLote.h"
#include "lote/Conferencia.h"
#include "lote/ConferenciaDireta.h"
#include "lote/VisaoLote.h"
#include "support/AssinadorNFe.h"
#include "support/Fixtures.h"
#include "support/GeradorNFe.h"
#include "util/FormatSettings.h"

using namespace lote;
using testsupport::PedidoCertificado;
using testsupport::utc;

namespace {

// The generated invoice's issuer, and the emission it signs (12/03/2024).
const QString Emitente = QStringLiteral("12345678000195");

// Signing comes before comDigValDaAssinatura because the digest copied into the protocol's digVal
// exists only once the invoice is signed. digVal lies outside the signed infNFe, so filling it in
// afterwards leaves the signature valid. cert is a named local because assinarNFe receives its raw
// pointer, which must stay alive during the call.
QByteArray assinada(const PedidoCertificado& pedido, bool sha256 = false)
{
    const testsupport::CertificadoTeste cert = testsupport::certificado(pedido);
    return testsupport::comDigValDaAssinatura(testsupport::assinarNFe(gerarNFe(2), cert.get(), sha256));
}

// The common name becomes "EMPRESA TESTE:12345678000195", whose CNPJ is the issuer's own, so this
// invoice is the base that gives no finding until a test edits it.
QByteArray assinadaPelaEmpresa() { return assinada({.cn = QStringLiteral("EMPRESA TESTE:") + Emitente}); }

struct Conferida {
    QString achados;      // "campo=encontrado (mensagem)" of the signature's findings
    QString coluna;       // the "Assinatura" column of the list of invoices
};

// Runs one file through the same loading and checking as a real batch and reduces the result to
// two strings. An empty cadeia means that no chain of trust was given, so the issuer of the
// certificate is not questioned. The folder disappears on return, which is why the result holds
// text and nothing that refers to the batch.
Conferida conferir(const QByteArray& bytes, std::shared_ptr<const CadeiaConfianca> cadeia = {})
{
    QTemporaryDir dir;
    testsupport::gravarArquivo(dir.path() + QStringLiteral("/nota.xml"), bytes);
    OpcoesCarga opcoes;
    opcoes.cadeia = std::move(cadeia);
    const Lote lote = carregarLote({dir.path()}, opcoes);
    // EXPECT rather than ASSERT, because ASSERT needs a function that returns void.
    EXPECT_EQ(lote.notas.size(), 1u);
    std::vector<int> notaDoAchado;
    // notaDoAchado is filled alongside the findings and tells tabelaDeNotas which invoice each
    // finding belongs to, so both must come from the same call.
    const std::vector<Achado> achados = conferirLoteComNotas(lote, notaDoAchado);
    QStringList r;
    for (const Achado& a : achados)
        if (a.regra == QLatin1String("assinatura"))
            r << a.campo + QLatin1Char('=') + a.encontrado + QStringLiteral(" (") + a.mensagem + QLatin1Char(')');
    // Findings are joined rather than picked, so an unexpected second one changes the string and
    // fails the comparison.
    Conferida c{r.join(QStringLiteral("; ")), {}};
    const auto notas = tabelaDeNotas(lote, achados, notaDoAchado);
    // The column is found by its title, not by a fixed position. If no column has that title,
    // coluna stays empty and no expected state can match it. The single invoice is read at row 1.
    for (int col = 0; col < notas->colunas(); ++col)
        if (notas->coluna(col).titulo == QLatin1String("Assinatura"))
            c.coluna = notas->texto(1, col);
    return c;
}

// Replaces each occurrence, so "<xProd>" touches the description of every item. The check
// beforehand keeps a case from passing on an unchanged invoice when the text it looks for is not
// there.
QByteArray trocar(QByteArray bytes, const QByteArray& de, const QByteArray& para)
{
    EXPECT_TRUE(bytes.contains(de)) << de.constData();
    return bytes.replace(de, para);
}

// The file name is fixed, so a second call with the same dir writes to the same path. Callers must
// read one chain before they prepare the next, which holds here because ler runs before the
// function returns.
std::shared_ptr<const CadeiaConfianca> cadeiaDe(const std::vector<testsupport::CertificadoTeste>& autoridades,
                                                const QTemporaryDir& dir)
{
    const QString caminho = dir.path() + QStringLiteral("/cadeia.pem");
    testsupport::gravarArquivo(caminho, testsupport::pemDe(autoridades));
    return CadeiaConfianca::ler(caminho);
}

} // namespace

TEST(Assinatura, EachFaultOfASignedInvoiceIsItsOwnFindingAndASoundOneNone)
{
    util::FormatSettings::setCurrent(util::FormatSettings::brasil());
    const QByteArray boa = assinadaPelaEmpresa();
    ASSERT_FALSE(boa.isEmpty());
    const QByteArray outroDigest = "AAAAAAAAAAAAAAAAAAAAAAAAAAA=";
    // Each invoice comes from a function that runs when the loop reaches its case. An empty
    // achados means no finding at all, while coluna tells apart faults that leave the signature
    // valid with reservations from those that make it invalid. The branch case passes because
    // 12345678000276 and the issuer's 12345678000195 share their first eight digits;
    // 98765432000198 does not. The edited description gives one finding and not two, since
    // DigestValue and digVal still agree with each other.
    const struct {
        const char* caso;
        std::function<QByteArray()> arquivo;
        const char* achados;
        const char* coluna;
    } casos[] = {
        {"sound", [&] { return boa; }, "", "válida"},
        {"SHA-256 forms", [] { return assinada({.cn = QStringLiteral("EMPRESA TESTE:") + Emitente}, true); }, "", "válida"},
        {"CNPJ in the ICP-Brasil otherName only",
         [] { return assinada({.cn = QStringLiteral("EMPRESA TESTE"), .cnpjOtherName = Emitente}); }, "", "válida"},
        {"a branch signing with the head office's certificate",
         [] { return assinada({.cn = QStringLiteral("EMPRESA TESTE MATRIZ:12345678000276")}); }, "", "válida"},
        {"description edited after signing",
         [&] { return trocar(boa, "<xProd>", "<xProd>X"); }, "DigestValue= (o conteúdo foi alterado depois da assinatura)",
         "inválida"},
        {"protocol of another content",
         [&] { return trocar(boa, "<digVal>" + testsupport::digestValueDe(boa), "<digVal>" + outroDigest); },
         "digVal=AAAAAAAAAAAAAAAAAAAAAAAAAAA= (o protocolo autorizou outro conteúdo)", "válida, com ressalvas"},
        {"another company's certificate", [] { return assinada({.cn = QStringLiteral("OUTRA EMPRESA:98765432000198")}); },
         "CNPJ=98765432000198 (assinado por certificado de outra empresa (CNPJ 98765432000198))", "válida, com ressalvas"},
        {"a certificate naming no company", [] { return assinada({.cn = QStringLiteral("EMPRESA TESTE")}); },
         "X509Certificate=EMPRESA TESTE (o certificado da assinatura não informa o CNPJ da empresa)", "válida, com ressalvas"},
        {"certificate expired before the emission",
         [] { return assinada({.cn = QStringLiteral("EMPRESA TESTE:") + Emitente, .de = utc(2022, 1, 1), .ate = utc(2023, 1, 1)}); },
         "dhEmi=12/03/2024 (certificado vencido na data de emissão)", "válida, com ressalvas"},
        {"certificate not yet valid at the emission",
         [] { return assinada({.cn = QStringLiteral("EMPRESA TESTE:") + Emitente, .de = utc(2024, 6, 1), .ate = utc(2025, 6, 1)}); },
         "dhEmi=12/03/2024 (certificado fora da validade na data de emissão (ainda não era válido))", "válida, com ressalvas"},
        {"signature value of another key",
         [&] {
             QByteArray b = boa;
             // "<SignatureValue>" is 16 characters long, so adding 20 lands on the fifth base64
             // character. Swapping it for another letter of the alphabet keeps the value decodable
             // and of the same length, so the case tests the signature itself and not the reading
             // of it.
             const qsizetype i = b.indexOf("<SignatureValue>") + 20;
             b[i] = b[i] == 'A' ? 'B' : 'A';
             return b;
         },
         "SignatureValue=EMPRESA TESTE:12345678000195 (assinatura inválida: a assinatura não foi feita com o certificado "
         "que a acompanha)",
         "inválida"},
        {"signature over something else",
         [&] { return trocar(boa, "URI=\"#NFe", "URI=\"#ID"); },
         "SignatureValue=EMPRESA TESTE:12345678000195 (assinatura inválida: a assinatura não é do conteúdo desta nota "
         "(infNFe))",
         "inválida"},
        {"no signature",
         [&] {
             QByteArray b = boa;
             // The 12 is the length of "</Signature>", so the closing tag goes too and the file
             // remains well formed. digVal stays in the protocol, yet the absent signature is the
             // one finding expected.
             const qsizetype i = b.indexOf("<Signature"), fim = b.indexOf("</Signature>") + 12;
             return b.remove(i, fim - i);
         },
         "Signature= (sem assinatura)", "ausente"},
        {"a method the NF-e does not use",
         [&] {
             // The match ends before the tag does, so the replacement works whether or not the
             // element closes itself. The result is "not verifiable" and not "invalid": the method
             // is outside what the check accepts, which says nothing about the content.
             return trocar(boa, "<Transform Algorithm=\"http://www.w3.org/TR/2001/REC-xml-c14n-20010315\"",
                           "<Transform Algorithm=\"http://www.w3.org/TR/2001/REC-xml-c14n-20010315#WithComments\"");
         },
         "Signature= (a assinatura não pôde ser conferida: a assinatura usa um formato ou método diferente do da NF-e)",
         "não verificável"},
    };
    for (const auto& c : casos) {
        const Conferida r = conferir(c.arquivo());
        EXPECT_EQ(r.achados, QString::fromUtf8(c.achados)) << c.caso;
        EXPECT_EQ(r.coluna, QString::fromUtf8(c.coluna)) << c.caso;
    }
}

TEST(Assinatura, ChainIsCheckedOnlyWhenGivenAndAtTheEmissionTime)
{
    util::FormatSettings::setCurrent(util::FormatSettings::brasil());
    QTemporaryDir dir;
    // Valid from 2020 to 2030, so it covers the emission of 12/03/2024 and stands for the chain
    // that must be accepted.
    const auto raiz = testsupport::certificado({.cn = QStringLiteral("AC RAIZ TESTE"), .de = utc(2020, 1, 1), .ate = utc(2030, 1, 1), .autoridade = true});
    const auto outraRaiz =
        testsupport::certificado({.cn = QStringLiteral("AC OUTRA RAIZ"), .de = utc(2020, 1, 1), .ate = utc(2030, 1, 1), .autoridade = true});
    // It has the same name as raiz but ended on 01/01/2023. The invoice's certificate is therefore
    // matched to it as issuer, and the refusal must speak of its dates instead of an unknown
    // authority.
    const auto raizVencida =
        testsupport::certificado({.cn = QStringLiteral("AC RAIZ TESTE"), .de = utc(2020, 1, 1), .ate = utc(2023, 1, 1), .autoridade = true});
    const QByteArray daRaiz =
        assinada({.cn = QStringLiteral("EMPRESA TESTE:") + Emitente, .emissor = raiz.get()});
    // Shared by the self-signed certificate and the one from a root that was not given: in both,
    // no authority of the chain issued the signer.
    const QString naoEmitido = QStringLiteral(
        "X509Certificate=EMPRESA TESTE:12345678000195 (certificado não reconhecido pela cadeia de confiança informada: "
        "o certificado não foi emitido pelas autoridades da cadeia informada)");
    const struct {
        const char* caso;
        QByteArray arquivo;
        std::vector<testsupport::CertificadoTeste> cadeia;   // none: no chain given
        QString achados;
    } casos[] = {
        {"issued by the given root", daRaiz, {raiz}, QString()},
        {"the given root among others", daRaiz, {outraRaiz, raiz}, QString()},
        {"no chain given: nothing said of it", assinadaPelaEmpresa(), {}, QString()},
        {"self-signed", assinadaPelaEmpresa(), {raiz}, naoEmitido},
        {"another root", daRaiz, {outraRaiz}, naoEmitido},
        {"a root expired at the emission", daRaiz, {raizVencida},
         QStringLiteral("X509Certificate=EMPRESA TESTE:12345678000195 (certificado não reconhecido pela cadeia de confiança "
                        "informada: um certificado da cadeia estava fora da validade na data de emissão)")},
    };
    // An empty list turns into a null chain, not into a chain without certificates, because the
    // two mean different things: with null the check stays silent, and the self-signed invoice
    // gives no finding.
    for (const auto& c : casos)
        EXPECT_EQ(conferir(c.arquivo, c.cadeia.empty() ? nullptr : cadeiaDe(c.cadeia, dir)).achados, c.achados) << c.caso;
}

TEST(Assinatura, ChainFileThatCannotServeIsRefusedWithItsReason)
{
    QTemporaryDir dir;
    const QString semCertificado = dir.path() + QStringLiteral("/vazio.pem");
    testsupport::gravarArquivo(semCertificado, "não é um certificado\n");
    // trecho is the part of the error message that helps the user: the reason when the file has no
    // certificate, the file's name when it cannot be found.
    const struct {
        QString caminho;
        const char* trecho;
    } casos[] = {
        {semCertificado, "nenhum certificado encontrado"},
        {dir.path() + QStringLiteral("/falta.pem"), "falta.pem"},
    };
    for (const auto& c : casos) {
        try {
            CadeiaConfianca::ler(c.caminho);
            // Reached only when ler returns normally, which for these files is itself the failure.
            ADD_FAILURE() << c.trecho;
        } catch (const std::exception& e) {
            EXPECT_TRUE(QString::fromUtf8(e.what()).contains(QString::fromUtf8(c.trecho))) << e.what();
        }
    }
    // One DER certificate, as the official repository hands them out, serves too.
    const auto raiz = testsupport::certificado({.cn = QStringLiteral("AC RAIZ TESTE"), .de = utc(2020, 1, 1), .ate = utc(2030, 1, 1), .autoridade = true});
    const QString der = dir.path() + QStringLiteral("/raiz.crt");
    // derBase64 gives text, so it is decoded first to put the binary form on disk, without the PEM
    // header lines that the other chain files have.
    testsupport::gravarArquivo(der, QByteArray::fromBase64(testsupport::derBase64(raiz.get())));
    EXPECT_EQ(CadeiaConfianca::ler(der)->certificados(), 1);
}

TEST(Assinatura, HostileTextIsNotJudged)
{
    const QByteArray boa = assinadaPelaEmpresa();
    const qsizetype raiz = boa.indexOf("<nfeProc");
    // A document type could give the signed text another meaning; a second infNFe with the same
    // Id could take the reference's place.
    QByteArray comDtd = boa;
    // The declaration goes in right before the root element, the place XML allows for it, so the
    // file stays well formed and is refused for the DTD alone.
    comDtd.insert(raiz, "<!DOCTYPE nfeProc [<!ENTITY x \"y\">]>");
    QByteArray idRepetido = boa;
    // Captures "NFe" with the 44 digits of the key, so the added element repeats the real Id
    // exactly. Latin-1 is enough, as the matched part is plain ASCII.
    const QByteArray id = QRegularExpression(QStringLiteral("Id=\"(NFe[0-9]{44})\""))
                              .match(QString::fromLatin1(boa)).captured(1).toLatin1();
    // Putting the copy inside a second NFe leaves the signed one untouched. Its signature would
    // still verify, so the refusal can come only from the repetition.
    idRepetido.replace("</nfeProc>", "<NFe><infNFe Id=\"" + id + "\"/></NFe></nfeProc>");
    const struct {
        const char* caso;
        QByteArray bytes;
        const char* motivo;
    } casos[] = {
        {"DTD", comDtd, "o arquivo declara um DTD"},
        {"repeated Id", idRepetido, "o Id da nota se repete no arquivo"},
    };
    for (const auto& c : casos) {
        const std::vector<Assinatura> r = conferirAssinaturas(c.bytes);
        // ASSERT, because front() on an empty vector is undefined behaviour. The first entry is
        // the original invoice, also when the file has a second NFe.
        ASSERT_FALSE(r.empty()) << c.caso;
        EXPECT_EQ(r.front().estado, EstadoAssinatura::NaoVerificavel) << c.caso;
        EXPECT_EQ(r.front().motivo, QString::fromUtf8(c.motivo)) << c.caso;
    }
    // Bytes the program's reader forgives (Windows-1252 where UTF-8 is declared) are no text a
    // signer could have signed.
    const std::vector<Assinatura> malFormada = conferirAssinaturas("<NFe>\n<infNFe Id=\"NFe1\">\xE7</infNFe></NFe>");
    ASSERT_EQ(malFormada.size(), 1u);
    EXPECT_EQ(malFormada.front().estado, EstadoAssinatura::NaoVerificavel);
    EXPECT_EQ(malFormada.front().motivo, QStringLiteral("o texto do arquivo não é XML bem formado (linha 2)"));
}

// The direct check's own verdict on the invoice's first NFe, parsed as the check parses it.
ResultadoDireto direto(const QByteArray& bytes)
{
    // The nodes used below belong to doc, so it must live until confereNaFormaDaNFe has returned;
    // the deleter then frees the tree.
    std::unique_ptr<xmlDoc, void (*)(xmlDoc*)> doc(
        xmlReadMemory(bytes.constData(), static_cast<int>(bytes.size()), nullptr, nullptr, XML_PARSE_NONET), xmlFreeDoc);
    xmlNode* nfe = doc ? testsupport::primeiraNFe(xmlDocGetRootElement(doc.get())) : nullptr;
    xmlNode* assinatura = nfe ? nfe->children : nullptr;
    // Looks among the direct children of NFe and compares the local name, skipping text nodes.
    // Without a signature the loop ends with null, and that is what the check receives.
    while (assinatura && !(assinatura->type == XML_ELEMENT_NODE && xmlStrEqual(assinatura->name, BAD_CAST "Signature")))
        assinatura = assinatura->next;
    // The key is supplied by the test support instead of being taken from the invoice's
    // certificate, so this verdict depends on the XML and the key alone.
    return confereNaFormaDaNFe(assinatura, testsupport::filhoNFe(nfe, "infNFe"), testsupport::chaveDeTeste());
}

// Indefinida means the direct check does not decide, as with a shape it does not accept or a
// signature value that fails. Whatever it says, conferirAssinaturas must end with the same state,
// reason and digest as the library, so a shortcut can never change a result.
TEST(Assinatura, DirectCheckGivesXmlsecsVerdictOnEverySampleAndEveryFault)
{
    using R = ResultadoDireto;
    const QByteArray boa = assinadaPelaEmpresa();
    const qsizetype valor = boa.indexOf("<SignatureValue>") + 16;
    QByteArray valorTrocado = boa;
    valorTrocado[valor + 4] = valorTrocado[valor + 4] == 'A' ? 'B' : 'A';
    QByteArray valorEmLinhas = boa;
    // The later position goes first, so that the insertion at 10 does not shift it. "&#13;"
    // reaches the check as a real carriage return, whereas the parser turns a literal "\r\n" into
    // "\n"; the base64 reading must skip both.
    valorEmLinhas.insert(valor + 64, "\r\n").insert(valor + 10, "&#13;\n");
    struct Caso {
        QString caso;
        QByteArray bytes;
        std::optional<R> direto;   // what the direct check alone says; none for the samples
    };
    // "AAAA" before the digest still decodes, so the content counts as altered; "*" is not base64,
    // so nothing is decided. A comment in the content is dropped by the canonical form and changes
    // nothing. xmlns:xsi on nfeProc is in scope at infNFe, enters its canonical form and changes
    // the digest, hence Alterada. xmlns:x on Signature does not reach infNFe but enters
    // SignedInfo, so the digest holds while the signature value fails, hence Indefinida.
    std::vector<Caso> casos = {
        {"sound", boa, R::Valida},
        {"SHA-256", assinada({.cn = QStringLiteral("EMPRESA TESTE:") + Emitente}, true), R::Valida},
        {"signature value broken into lines", valorEmLinhas, R::Valida},
        {"a comment in the content, outside the canonical form", trocar(boa, "<xProd>", "<!-- nota --><xProd>"), R::Valida},
        {"content edited", trocar(boa, "<xProd>", "<xProd>X"), R::Alterada},
        {"digest of another content", trocar(boa, "<DigestValue>", "<DigestValue>AAAA"), R::Alterada},
        {"digest that does not decode", trocar(boa, "<DigestValue>", "<DigestValue>*"), R::Indefinida},
        {"signature value of another key", valorTrocado, R::Indefinida},
        {"another reference", trocar(boa, "URI=\"#NFe", "URI=\"#ID"), std::nullopt},
        {"canonical form with comments",
         trocar(boa, "<Transform Algorithm=\"http://www.w3.org/TR/2001/REC-xml-c14n-20010315\"",
                "<Transform Algorithm=\"http://www.w3.org/TR/2001/REC-xml-c14n-20010315#WithComments\""),
         R::Indefinida},
        {"no enveloped transform",
         trocar(boa, "<Transform Algorithm=\"http://www.w3.org/2000/09/xmldsig#enveloped-signature\"/>", ""),
         R::Indefinida},
        {"an Object after KeyInfo", trocar(boa, "</KeyInfo>", "</KeyInfo><Object>x</Object>"), R::Indefinida},
        {"a second reference", trocar(boa, "</Reference>", "</Reference><Reference URI=\"\"/>"), R::Indefinida},
        {"no canonicalization method",
         trocar(boa, "<CanonicalizationMethod Algorithm=\"http://www.w3.org/TR/2001/REC-xml-c14n-20010315\"/>", ""),
         R::Indefinida},
        {"an empty digest", trocar(boa, "<DigestValue>" + testsupport::digestValueDe(boa), "<DigestValue>"), R::Indefinida},
        {"a transform with parameters",
         trocar(boa, "<Transform Algorithm=\"http://www.w3.org/TR/2001/REC-xml-c14n-20010315\"/>",
                "<Transform Algorithm=\"http://www.w3.org/TR/2001/REC-xml-c14n-20010315\"><XPath>1</XPath></Transform>"),
         R::Indefinida},
        // Declarations in scope are part of the canonical form of what they enclose.
        {"a namespace declared around the signed content",
         trocar(boa, "<nfeProc", "<nfeProc xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\""), R::Alterada},
        {"a namespace declared on the signature",
         trocar(boa, "<Signature ", "<Signature xmlns:x=\"urn:x\" "), R::Indefinida},
    };
    // The samples carry no expected direct verdict, but they go through the comparison with the
    // library like the constructed cases.
    for (const QString& nome : QDir(testsupport::samplesDir()).entryList({QStringLiteral("*.xml")}, QDir::Files))
        casos.push_back({nome, testsupport::readBytes(testsupport::samplePath(nome)), std::nullopt});
    for (const Caso& c : casos) {
        if (c.direto)
            EXPECT_EQ(direto(c.bytes), *c.direto) << c.caso.toStdString();
        const std::vector<Assinatura> direta = conferirAssinaturas(c.bytes);
        const std::vector<Assinatura> xmlsec = conferirAssinaturasPelaBiblioteca(c.bytes);
        // Must stop here on a mismatch, since the loop below indexes both vectors with the same i.
        ASSERT_EQ(direta.size(), xmlsec.size()) << c.caso.toStdString();
        for (std::size_t i = 0; i < direta.size(); ++i) {
            EXPECT_EQ(direta[i].estado, xmlsec[i].estado) << c.caso.toStdString();
            EXPECT_EQ(direta[i].motivo, xmlsec[i].motivo) << c.caso.toStdString();
            EXPECT_EQ(direta[i].digestValue, xmlsec[i].digestValue) << c.caso.toStdString();
        }
    }
}

TEST(Assinatura, EachInvoiceOfABatchIsJudgedByItsOwnCertificate)
{
    // One loading thread, so that the certificates it decoded before are at hand for the next
    // invoices: each must still be judged by the one its own file carries.
    QTemporaryDir dir;
    const auto empresa = testsupport::certificado({.cn = QStringLiteral("EMPRESA TESTE:") + Emitente});
    const auto outra = testsupport::certificado({.cn = QStringLiteral("OUTRA EMPRESA:98765432000198")});
    // The two signers alternate, so each certificate comes back after the other one was used. A
    // certificate kept from the previous file would show as a wrong holder or a misplaced finding.
    const X509* assinantes[] = {empresa.get(), outra.get(), empresa.get(), outra.get()};
    // variar runs before signing, as a later change to the content would break the signature. It
    // must also give four distinct invoices, since a repeated one would not count among the four
    // in notas.
    for (int i = 0; i < 4; ++i)
        testsupport::gravarArquivo(dir.path() + QStringLiteral("/nota-%1.xml").arg(i),
                                   testsupport::comDigValDaAssinatura(testsupport::assinarNFe(
                                       gerador_nfe::variar(gerarNFe(2), i), const_cast<X509*>(assinantes[i]))));
    OpcoesCarga opcoes;
    opcoes.tarefas = 1;
    const Lote lote = carregarLote({dir.path()}, opcoes);
    ASSERT_EQ(lote.notas.size(), 4u);
    QStringList achados;
    for (const Achado& a : conferirLote(lote))
        if (a.regra == QLatin1String("assinatura"))
            achados << QFileInfo(a.arquivo).fileName() + QLatin1Char(' ') + a.campo + QLatin1Char('=') + a.encontrado;
    // The odd files carry the other company's certificate, so 1 and 3 each have a CNPJ finding and
    // 0 and 2 have none.
    EXPECT_EQ(achados, QStringList({QStringLiteral("nota-1.xml CNPJ=98765432000198"),
                                    QStringLiteral("nota-3.xml CNPJ=98765432000198")}));
    // titular is checked as well because the findings alone would not show whose certificate the
    // sound invoices were judged by.
    for (std::size_t i = 0; i < 4; ++i)
        EXPECT_EQ(lote.notas[i].assinatura().titular,
                  i % 2 ? QStringLiteral("OUTRA EMPRESA:98765432000198") : QStringLiteral("EMPRESA TESTE:") + Emitente)
            << i;
}
