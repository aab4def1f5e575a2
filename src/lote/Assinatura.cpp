#include "lote/Assinatura.h"

#include <QHash>
#include <QTimeZone>

#include <algorithm>
#include <mutex>
#include <stdexcept>

#include <libxml/parser.h>
#include <libxml/tree.h>
#include <libxml/valid.h>
#include <openssl/asn1.h>
#include <openssl/bio.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/objects.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509_vfy.h>
#include <openssl/x509v3.h>
#include <xmlsec/crypto.h>
#include <xmlsec/errors.h>
#include <xmlsec/keys.h>
#include <xmlsec/list.h>
#include <xmlsec/openssl/evp.h>
#include <xmlsec/transforms.h>
#include <xmlsec/xmldsig.h>
#include <xmlsec/xmlsec.h>

#include "dados/TextoErro.h"
#include "lote/ConferenciaDireta.h"
#include "lote/NosXml.h"
#include "nfe/Limites.h"
#include "nfe/NFeNotasFiscais.h"

namespace lote {

namespace {

// The ICP-Brasil otherName of a company's certificate that carries its CNPJ; a person's carries
// the CPF inside a longer field (date of birth first).
const char* const OidCNPJ = "2.16.76.1.3.3";

// The libraries are set up once for every loading thread; their messages go nowhere, since what
// went wrong is told by the result.
void semMensagens(const char*, int, const char*, const char*, const char*, int, const char*) {}

} // namespace

bool iniciarBibliotecasDeAssinatura()
{
    static std::once_flag uma;
    static bool pronta = false;
    std::call_once(uma, [] {
        xmlInitParser();
        pronta = xmlSecInit() >= 0 && xmlSecCryptoAppInit(nullptr) >= 0 && xmlSecCryptoInit() >= 0;
        // After xmlSecInit, which sets its own.
        xmlSecErrorsSetCallback(semMensagens);
    });
    return pronta;
}

namespace {

using namespace nos;

template <class T, void (*Liberar)(T*)>
struct Liberador {
    void operator()(T* p) const { Liberar(p); }
};
using Documento = std::unique_ptr<xmlDoc, Liberador<xmlDoc, xmlFreeDoc>>;
using Certificado = std::unique_ptr<X509, Liberador<X509, X509_free>>;
using ContextoAssinatura = std::unique_ptr<xmlSecDSigCtx, Liberador<xmlSecDSigCtx, xmlSecDSigCtxDestroy>>;

QString texto(const xmlChar* t) { return t ? QString::fromUtf8(reinterpret_cast<const char*>(t)) : QString(); }

QString conteudo(const xmlNode* n)
{
    if (!n)
        return {};
    xmlChar* t = xmlNodeGetContent(n);
    const QString r = texto(t).trimmed();
    xmlFree(t);
    return r;
}

QString atributo(const xmlNode* n, const char* nomeAtributo)
{
    xmlChar* t = xmlGetProp(n, BAD_CAST nomeAtributo);
    const QString r = texto(t);
    xmlFree(t);
    return r;
}

// Every NFe element, in the file's order, wherever it sits (alone, in nfeProc, in enviNFe).
void coletarNFe(xmlNode* n, std::vector<xmlNode*>& nfes)
{
    for (; n; n = n->next) {
        if (n->type != XML_ELEMENT_NODE)
            continue;
        if (daNFe(n, "NFe") && filho(n, daNFe, "infNFe"))
            nfes.push_back(n);
        else
            coletarNFe(n->children, nfes);
    }
}

QDateTime dataDoAsn1(const ASN1_TIME* t)
{
    struct tm partes {};
    if (!t || ASN1_TIME_to_tm(t, &partes) != 1)
        return {};
    return QDateTime(QDate(partes.tm_year + 1900, partes.tm_mon + 1, partes.tm_mday),
                     QTime(partes.tm_hour, partes.tm_min, partes.tm_sec), QTimeZone::utc());
}

QString textoAsn1(const ASN1_STRING* s)
{
    unsigned char* utf8 = nullptr;
    const int n = s ? ASN1_STRING_to_UTF8(&utf8, s) : -1;
    if (n < 0)
        return {};
    const QString r = QString::fromUtf8(reinterpret_cast<const char*>(utf8), n);
    OPENSSL_free(utf8);
    return r;
}

QString letrasEDigitos(const QString& t)
{
    QString r;
    for (const QChar c : t)
        if (c.isLetterOrNumber() && c.unicode() < 128)
            r += c.toUpper();
    return r;
}

QString nomeComum(X509* cert)
{
    const X509_NAME* sujeito = X509_get_subject_name(cert);
    const int i = X509_NAME_get_index_by_NID(sujeito, NID_commonName, -1);
    return i < 0 ? QString() : textoAsn1(X509_NAME_ENTRY_get_data(X509_NAME_get_entry(sujeito, i)));
}

// The CNPJ of the ICP-Brasil otherName, or else what follows the last ":" of the CN (a CNPJ, or a
// person's CPF).
QString documentoDoCertificado(X509* cert, const QString& titular)
{
    QString achado;
    auto* nomes = static_cast<GENERAL_NAMES*>(X509_get_ext_d2i(cert, NID_subject_alt_name, nullptr, nullptr));
    for (int i = 0; nomes && i < sk_GENERAL_NAME_num(nomes) && achado.isEmpty(); ++i) {
        const GENERAL_NAME* g = sk_GENERAL_NAME_value(nomes, i);
        if (g->type != GEN_OTHERNAME)
            continue;
        char oid[64];
        OBJ_obj2txt(oid, sizeof oid, g->d.otherName->type_id, 1);
        const ASN1_TYPE* valor = g->d.otherName->value;
        if (qstrcmp(oid, OidCNPJ) != 0 || !valor)
            continue;
        switch (valor->type) {
        case V_ASN1_OCTET_STRING:
        case V_ASN1_UTF8STRING:
        case V_ASN1_PRINTABLESTRING:
        case V_ASN1_IA5STRING:
            achado = letrasEDigitos(QString::fromLatin1(reinterpret_cast<const char*>(ASN1_STRING_get0_data(valor->value.asn1_string)),
                                                        ASN1_STRING_length(valor->value.asn1_string)));
            break;
        default:
            break;
        }
    }
    GENERAL_NAMES_free(nomes);
    if (achado.isEmpty()) {
        const qsizetype dois = titular.lastIndexOf(QLatin1Char(':'));
        if (dois >= 0)
            achado = letrasEDigitos(titular.mid(dois + 1));
    }
    return achado;
}

// The signed emission time: dhEmi with its offset, or the day of dEmi (older layouts) at noon in
// Brasília.
QDateTime emissaoAssinada(const xmlNode* infNFe)
{
    const xmlNode* ide = filho(infNFe, daNFe, "ide");
    const QString dhEmi = conteudo(filho(ide, daNFe, "dhEmi"));
    if (!dhEmi.isEmpty())
        return QDateTime::fromString(dhEmi, Qt::ISODate).toUTC();
    const QDate dia = QDate::fromString(conteudo(filho(ide, daNFe, "dEmi")), Qt::ISODate);
    return dia.isValid() ? QDateTime(dia, QTime(12, 0), QTimeZone(-3 * 3600)).toUTC() : QDateTime();
}

QString motivoDaCadeia(int erro)
{
    switch (erro) {
    case X509_V_ERR_UNABLE_TO_GET_ISSUER_CERT:
    case X509_V_ERR_UNABLE_TO_GET_ISSUER_CERT_LOCALLY:
    case X509_V_ERR_DEPTH_ZERO_SELF_SIGNED_CERT:
    case X509_V_ERR_SELF_SIGNED_CERT_IN_CHAIN:
        return QStringLiteral("o certificado não foi emitido pelas autoridades da cadeia informada");
    case X509_V_ERR_CERT_HAS_EXPIRED:
    case X509_V_ERR_CERT_NOT_YET_VALID:
        return QStringLiteral("um certificado da cadeia estava fora da validade na data de emissão");
    case X509_V_ERR_CERT_SIGNATURE_FAILURE:
        return QStringLiteral("a assinatura de um certificado da cadeia não confere");
    case X509_V_ERR_INVALID_CA:
        return QStringLiteral("um emissor da cadeia não é autoridade certificadora");
    default:
        return QStringLiteral("a cadeia de certificação não confere (erro %1 do OpenSSL)").arg(erro);
    }
}

void conferirCadeia(X509* cert, STACK_OF(X509)* outros, const CadeiaConfianca& cadeia, Assinatura& a)
{
    X509_STORE_CTX* ctx = X509_STORE_CTX_new();
    if (!ctx || X509_STORE_CTX_init(ctx, static_cast<X509_STORE*>(cadeia.loja()), cert, outros) != 1) {
        X509_STORE_CTX_free(ctx);
        a.cadeia = EstadoCadeia::NaoConfiavel;
        a.motivoCadeia = QStringLiteral("a cadeia de certificação não pôde ser conferida");
        return;
    }
    // At the moment of signing: a certificate that expired since then signed validly.
    if (a.emissao.isValid())
        X509_STORE_CTX_set_time(ctx, 0, static_cast<time_t>(a.emissao.toSecsSinceEpoch()));
    const bool confiavel = X509_verify_cert(ctx) == 1;
    a.cadeia = confiavel ? EstadoCadeia::Confiavel : EstadoCadeia::NaoConfiavel;
    if (!confiavel)
        a.motivoCadeia = motivoDaCadeia(X509_STORE_CTX_get_error(ctx));
    X509_STORE_CTX_free(ctx);
}

// The certificate of these DER bytes, or null. A month's invoices come from a few signers, and
// decoding a certificate (its key above all) costs a tenth of a signature's check: each loading
// thread keeps the last few it decoded.
Certificado certificadoDoDer(const QByteArray& der)
{
    struct Decodificado {
        QByteArray der;
        Certificado cert;
    };
    constexpr std::size_t Guardados = 16;
    thread_local std::vector<Decodificado> recentes;
    for (std::size_t i = 0; i < recentes.size(); ++i)
        if (recentes[i].der == der) {
            // Most recent first, so the signers of the moment stay.
            std::rotate(recentes.begin(), recentes.begin() + static_cast<std::ptrdiff_t>(i),
                        recentes.begin() + static_cast<std::ptrdiff_t>(i) + 1);
            X509_up_ref(recentes.front().cert.get());
            return Certificado(recentes.front().cert.get());
        }
    const auto* p = reinterpret_cast<const unsigned char*>(der.constData());
    Certificado c(d2i_X509(nullptr, &p, der.size()));
    if (!c)
        return c;
    if (recentes.size() == Guardados)
        recentes.pop_back();
    X509_up_ref(c.get());
    recentes.insert(recentes.begin(), Decodificado{der, Certificado(c.get())});
    return c;
}

// The certificates of KeyInfo, the signer's first.
std::vector<Certificado> certificadosDe(const xmlNode* assinatura)
{
    std::vector<Certificado> certs;
    const xmlNode* dados = filho(filho(assinatura, daAssinatura, "KeyInfo"), daAssinatura, "X509Data");
    for (const xmlNode* n = dados ? dados->children : nullptr; n; n = n->next) {
        if (!daAssinatura(n, "X509Certificate"))
            continue;
        if (Certificado c = certificadoDoDer(QByteArray::fromBase64(conteudo(n).toLatin1())))
            certs.push_back(std::move(c));
    }
    return certs;
}

void naoVerificavel(Assinatura& a, const char* motivo)
{
    a.estado = EstadoAssinatura::NaoVerificavel;
    a.motivo = QString::fromUtf8(motivo);
}

// The signature itself: the reference must be this infNFe, its digest the content's, and the
// value the certificate key's.
void verificar(xmlNode* assinatura, xmlNode* infNFe, EVP_PKEY* chavePublica, bool direto, Assinatura& a)
{
    const xmlNode* info = filho(assinatura, daAssinatura, "SignedInfo");
    int referencias = 0;
    const xmlNode* referencia = nullptr;
    for (const xmlNode* n = info ? info->children : nullptr; n; n = n->next)
        if (daAssinatura(n, "Reference")) {
            ++referencias;
            referencia = n;
        }
    if (!referencia) {
        naoVerificavel(a, "a assinatura não tem referência ao conteúdo");
        return;
    }
    a.digestValue = conteudo(filho(referencia, daAssinatura, "DigestValue"));
    if (referencias != 1 || atributo(referencia, "URI") != QLatin1Char('#') + atributo(infNFe, "Id")) {
        a.estado = EstadoAssinatura::Invalida;
        a.motivo = QStringLiteral("a assinatura não é do conteúdo desta nota (infNFe)");
        return;
    }
    if (direto) {
        const ResultadoDireto r = confereNaFormaDaNFe(assinatura, infNFe, chavePublica);
        if (r != ResultadoDireto::Indefinida) {
            a.estado = r == ResultadoDireto::Valida ? EstadoAssinatura::Valida : EstadoAssinatura::Alterada;
            return;
        }
    }
    ContextoAssinatura ctx(xmlSecDSigCtxCreate(nullptr));
    if (!ctx) {
        naoVerificavel(a, "sem memória para conferir a assinatura");
        return;
    }
    // Only what an NF-e signature is made of: the same document, its canonical form (inclusive,
    // without comments), SHA-1 or SHA-256, RSA.
    ctx->enabledReferenceUris = xmlSecTransformUriTypeSameDocument;
    ctx->flags |= XMLSEC_DSIG_FLAGS_STORE_SIGNEDINFO_REFERENCES | XMLSEC_DSIG_FLAGS_IGNORE_MANIFESTS;
    for (xmlSecTransformId t : {xmlSecTransformEnvelopedId, xmlSecTransformInclC14NId, xmlSecTransformSha1Id,
                                xmlSecTransformSha256Id})
        xmlSecDSigCtxEnableReferenceTransform(ctx.get(), t);
    for (xmlSecTransformId t : {xmlSecTransformInclC14NId, xmlSecTransformRsaSha1Id, xmlSecTransformRsaSha256Id})
        xmlSecDSigCtxEnableSignatureTransform(ctx.get(), t);
    EVP_PKEY_up_ref(chavePublica);
    xmlSecKeyDataPtr dados = xmlSecOpenSSLEvpKeyAdopt(chavePublica);
    if (!dados) {
        EVP_PKEY_free(chavePublica);
        naoVerificavel(a, "a chave do certificado não é de um tipo conhecido");
        return;
    }
    ctx->signKey = xmlSecKeyCreate();
    if (!ctx->signKey || xmlSecKeySetValue(ctx->signKey, dados) < 0) {
        xmlSecKeyDataDestroy(dados);
        naoVerificavel(a, "sem memória para conferir a assinatura");
        return;
    }
    if (xmlSecDSigCtxVerify(ctx.get(), assinatura) < 0) {
        naoVerificavel(a, "a assinatura usa um formato ou método diferente do da NF-e");
        return;
    }
    for (xmlSecSize i = 0; i < xmlSecPtrListGetSize(&ctx->signedInfoReferences); ++i) {
        auto* r = static_cast<xmlSecDSigReferenceCtxPtr>(xmlSecPtrListGetItem(&ctx->signedInfoReferences, i));
        if (r && r->status != xmlSecDSigStatusSucceeded) {
            a.estado = EstadoAssinatura::Alterada;
            return;
        }
    }
    if (ctx->status == xmlSecDSigStatusSucceeded) {
        a.estado = EstadoAssinatura::Valida;
    } else {
        a.estado = EstadoAssinatura::Invalida;
        a.motivo = QStringLiteral("a assinatura não foi feita com o certificado que a acompanha");
    }
}

Assinatura conferirUma(xmlNode* nfe, const CadeiaConfianca* cadeia, bool direto)
{
    Assinatura a;
    a.estado = EstadoAssinatura::Ausente;
    xmlNode* infNFe = filho(nfe, daNFe, "infNFe");
    a.id = atributo(infNFe, "Id");
    a.emissao = emissaoAssinada(infNFe);
    xmlNode* assinatura = filho(nfe, daAssinatura, "Signature");
    if (!assinatura) {
        if (filho(nfe, nome, "Signature"))
            naoVerificavel(a, "a assinatura não está no formato XMLDSig");
        return a;
    }
    std::vector<Certificado> certs = certificadosDe(assinatura);
    if (certs.empty()) {
        naoVerificavel(a, "a assinatura não traz um certificado legível");
        return a;
    }
    X509* cert = certs.front().get();
    a.titular = nomeComum(cert);
    a.documentoCertificado = documentoDoCertificado(cert, a.titular);
    a.validoDe = dataDoAsn1(X509_get0_notBefore(cert));
    a.validoAte = dataDoAsn1(X509_get0_notAfter(cert));
    EVP_PKEY* chave = X509_get0_pubkey(cert);
    if (!chave) {
        naoVerificavel(a, "a assinatura não traz um certificado legível");
        return a;
    }
    verificar(assinatura, infNFe, chave, direto, a);
    if (cadeia && a.estado == EstadoAssinatura::Valida) {
        STACK_OF(X509)* outros = sk_X509_new_null();
        for (std::size_t i = 1; i < certs.size(); ++i)
            sk_X509_push(outros, certs[i].get());
        conferirCadeia(cert, outros, *cadeia, a);
        sk_X509_free(outros);
    }
    return a;
}

} // namespace

std::shared_ptr<const CadeiaConfianca> CadeiaConfianca::ler(const QString& caminho)
{
    iniciarBibliotecasDeAssinatura();
    QByteArray bytes;
    try {
        // Opened as an invoice is: an ordinary file of reasonable size.
        bytes = TNotasFiscais::LerBytes(caminho);
    } catch (const std::exception& e) {
        throw std::runtime_error(mensagemDeErro(e).texto.toStdString());
    }
    std::shared_ptr<CadeiaConfianca> c(new CadeiaConfianca);
    X509_STORE* loja = X509_STORE_new();
    c->loja_ = loja;
    BIO* bio = BIO_new_mem_buf(bytes.constData(), static_cast<int>(bytes.size()));
    STACK_OF(X509_INFO)* infos = PEM_X509_INFO_read_bio(bio, nullptr, nullptr, nullptr);
    BIO_free(bio);
    for (int i = 0; infos && i < sk_X509_INFO_num(infos); ++i)
        if (X509* x = sk_X509_INFO_value(infos, i)->x509; x && X509_STORE_add_cert(loja, x) == 1)
            ++c->certificados_;
    sk_X509_INFO_pop_free(infos, X509_INFO_free);
    if (c->certificados_ == 0) {
        // A single certificate often comes in DER (.crt, .cer).
        const auto* p = reinterpret_cast<const unsigned char*>(bytes.constData());
        if (Certificado x{d2i_X509(nullptr, &p, bytes.size())}; x && X509_STORE_add_cert(loja, x.get()) == 1)
            ++c->certificados_;
    }
    // What failed to parse as PEM or DER is no concern of the next OpenSSL call on this thread.
    ERR_clear_error();
    if (c->certificados_ == 0)
        throw std::runtime_error(
            QStringLiteral("%1: nenhum certificado encontrado (esperado um arquivo PEM com as autoridades certificadoras)")
                .arg(caminho)
                .toStdString());
    return c;
}

CadeiaConfianca::~CadeiaConfianca() { X509_STORE_free(static_cast<X509_STORE*>(loja_)); }

namespace {

std::vector<Assinatura> conferir(const QByteArray& bytes, const CadeiaConfianca* cadeia, bool direto)
{
    std::vector<Assinatura> r;
    if (!iniciarBibliotecasDeAssinatura() || bytes.size() > limites::BytesDoArquivo)
        return r;
    // No network, no external entity or DTD loaded, entities left unexpanded; libxml2's own
    // limits on text and depth stand.
    std::unique_ptr<xmlParserCtxt, Liberador<xmlParserCtxt, xmlFreeParserCtxt>> leitor(xmlNewParserCtxt());
    if (!leitor)
        return r;
    Documento doc(xmlCtxtReadMemory(leitor.get(), bytes.constData(), static_cast<int>(bytes.size()), nullptr, nullptr,
                                    XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING | XML_PARSE_COMPACT));
    if (!doc) {
        // The program's own reader forgives what a signer's could not have signed (bytes that
        // are not of the declared encoding, say): such a file's signature cannot be judged.
        Assinatura a;
        a.estado = EstadoAssinatura::NaoVerificavel;
        a.motivo = QStringLiteral("o texto do arquivo não é XML bem formado (linha %1)").arg(leitor->lastError.line);
        r.push_back(std::move(a));
        return r;
    }
    std::vector<xmlNode*> nfes;
    coletarNFe(xmlDocGetRootElement(doc.get()), nfes);
    // A document type could redefine what the signed text means: such a file is not judged.
    const bool comDtd = doc->intSubset || doc->extSubset;
    // The references name infNFe by its Id, which a parser without the schema does not know as
    // an ID: registered here. An Id met twice (a copy planted to take the reference's place)
    // leaves every invoice carrying it unjudged.
    QHash<QString, int> vezes;
    for (xmlNode* nfe : nfes)
        ++vezes[atributo(filho(nfe, daNFe, "infNFe"), "Id")];
    std::vector<bool> idRepetido(nfes.size(), false);
    for (std::size_t i = 0; i < nfes.size(); ++i) {
        xmlNode* infNFe = filho(nfes[i], daNFe, "infNFe");
        xmlAttr* id = xmlHasProp(infNFe, BAD_CAST "Id");
        if (!id)
            continue;
        idRepetido[i] = vezes.value(atributo(infNFe, "Id")) > 1;
        xmlChar* valor = xmlNodeListGetString(doc.get(), id->children, 1);
        if (!idRepetido[i] && valor)
            xmlAddID(nullptr, doc.get(), valor, id);
        xmlFree(valor);
    }
    for (std::size_t i = 0; i < nfes.size(); ++i) {
        if (comDtd || idRepetido[i]) {
            Assinatura a;
            a.id = atributo(filho(nfes[i], daNFe, "infNFe"), "Id");
            naoVerificavel(a, comDtd ? "o arquivo declara um DTD" : "o Id da nota se repete no arquivo");
            r.push_back(std::move(a));
            continue;
        }
        r.push_back(conferirUma(nfes[i], cadeia, direto));
    }
    // A failed verification leaves its reasons queued on this loading thread: not for the next file.
    ERR_clear_error();
    return r;
}

} // namespace

std::vector<Assinatura> conferirAssinaturas(const QByteArray& bytes, const CadeiaConfianca* cadeia)
{
    return conferir(bytes, cadeia, true);
}

Assinatura assinaturaDoDocumento(const std::vector<Assinatura>& assinaturas, const QString& id, int posicao)
{
    for (const Assinatura& a : assinaturas)
        if (!id.isEmpty() && a.id == id)
            return a;
    if (posicao < static_cast<int>(assinaturas.size()))
        return assinaturas[static_cast<std::size_t>(posicao)];
    if (!assinaturas.empty() && assinaturas.front().id.isEmpty())
        return assinaturas.front();
    Assinatura a;
    a.estado = EstadoAssinatura::NaoVerificavel;
    a.motivo = QStringLiteral("a nota não foi achada no texto do arquivo");
    return a;
}

std::vector<Assinatura> conferirAssinaturasPelaBiblioteca(const QByteArray& bytes, const CadeiaConfianca* cadeia)
{
    return conferir(bytes, cadeia, false);
}

} // namespace lote
