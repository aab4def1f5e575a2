#pragma once

// Signed invoices made at test time: one RSA key per test program, certificates that name the
// issuer they are for (in the CN as e-CNPJ certificates do, or in the ICP-Brasil otherName), an
// authority to issue them, and the NF-e's own signature over infNFe (enveloped, inclusive
// canonical form, SHA-1 or SHA-256 with RSA) made by xmlsec, as an issuer's program makes it.

#include <QByteArray>
#include <QDateTime>
#include <QRegularExpression>
#include <QString>
#include <QTimeZone>

#include <memory>

#include <libxml/parser.h>
#include <libxml/tree.h>
#include <libxml/valid.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rsa.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>
#include <xmlsec/crypto.h>
#include <xmlsec/keys.h>
#include <xmlsec/openssl/evp.h>
#include <xmlsec/templates.h>
#include <xmlsec/xmldsig.h>
#include <xmlsec/xmlsec.h>

#include "lote/Assinatura.h"

namespace testsupport {

// Made once: RSA-2048 takes a moment, and every certificate of a test program can share it.
inline EVP_PKEY* chaveDeTeste()
{
    static EVP_PKEY* const chave = EVP_RSA_gen(2048);
    return chave;
}

using CertificadoTeste = std::shared_ptr<X509>;

inline ASN1_TIME* tempoAsn1(const QDateTime& momento)
{
    return ASN1_TIME_set(nullptr, static_cast<time_t>(momento.toSecsSinceEpoch()));
}

inline QDateTime utc(int ano, int mes, int dia) { return QDateTime(QDate(ano, mes, dia), QTime(0, 0), QTimeZone::utc()); }

struct PedidoCertificado {
    QString cn;
    QDateTime de = utc(2024, 1, 1), ate = utc(2025, 1, 1);
    QString cnpjOtherName;               // the ICP-Brasil otherName's CNPJ, when given
    bool autoridade = false;             // a CA (basicConstraints CA:TRUE)
    X509* emissor = nullptr;             // the issuing CA (same key); none: self-signed
};

inline CertificadoTeste certificado(const PedidoCertificado& p)
{
    static long serie = 1;
    X509* x = X509_new();
    X509_set_version(x, 2);
    ASN1_INTEGER_set(X509_get_serialNumber(x), serie++);
    X509_NAME* nome = X509_NAME_new();
    X509_NAME_add_entry_by_txt(nome, "C", MBSTRING_UTF8, reinterpret_cast<const unsigned char*>("BR"), -1, -1, 0);
    X509_NAME_add_entry_by_txt(nome, "CN", MBSTRING_UTF8, reinterpret_cast<const unsigned char*>(p.cn.toUtf8().constData()),
                               -1, -1, 0);
    X509_set_subject_name(x, nome);
    X509_set_issuer_name(x, p.emissor ? X509_get_subject_name(p.emissor) : nome);
    X509_NAME_free(nome);
    ASN1_TIME* de = tempoAsn1(p.de);
    ASN1_TIME* ate = tempoAsn1(p.ate);
    X509_set1_notBefore(x, de);
    X509_set1_notAfter(x, ate);
    ASN1_TIME_free(de);
    ASN1_TIME_free(ate);
    X509_set_pubkey(x, chaveDeTeste());
    if (p.autoridade) {
        X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, nullptr, NID_basic_constraints, "critical,CA:TRUE");
        X509_add_ext(x, ext, -1);
        X509_EXTENSION_free(ext);
        ext = X509V3_EXT_conf_nid(nullptr, nullptr, NID_key_usage, "critical,keyCertSign,cRLSign");
        X509_add_ext(x, ext, -1);
        X509_EXTENSION_free(ext);
    }
    if (!p.cnpjOtherName.isEmpty()) {
        GENERAL_NAMES* nomes = sk_GENERAL_NAME_new_null();
        GENERAL_NAME* g = GENERAL_NAME_new();
        ASN1_OCTET_STRING* valor = ASN1_OCTET_STRING_new();
        const QByteArray cnpj = p.cnpjOtherName.toLatin1();
        ASN1_OCTET_STRING_set(valor, reinterpret_cast<const unsigned char*>(cnpj.constData()), static_cast<int>(cnpj.size()));
        ASN1_TYPE* tipo = ASN1_TYPE_new();
        ASN1_TYPE_set(tipo, V_ASN1_OCTET_STRING, valor);
        GENERAL_NAME_set0_othername(g, OBJ_txt2obj("2.16.76.1.3.3", 1), tipo);
        sk_GENERAL_NAME_push(nomes, g);
        X509_add1_ext_i2d(x, NID_subject_alt_name, nomes, 0, X509V3_ADD_DEFAULT);
        GENERAL_NAMES_free(nomes);
    }
    X509_sign(x, chaveDeTeste(), EVP_sha256());
    return CertificadoTeste(x, X509_free);
}

inline QByteArray pemDe(const std::vector<CertificadoTeste>& certs)
{
    BIO* bio = BIO_new(BIO_s_mem());
    for (const CertificadoTeste& c : certs)
        PEM_write_bio_X509(bio, c.get());
    char* dados = nullptr;
    const long n = BIO_get_mem_data(bio, &dados);
    QByteArray r(dados, static_cast<qsizetype>(n));
    BIO_free(bio);
    return r;
}

inline QByteArray derBase64(X509* cert)
{
    unsigned char* der = nullptr;
    const int n = i2d_X509(cert, &der);
    const QByteArray r = QByteArray(reinterpret_cast<const char*>(der), n).toBase64();
    OPENSSL_free(der);
    return r;
}

inline xmlNode* filhoNFe(xmlNode* pai, const char* nome)
{
    for (xmlNode* n = pai ? pai->children : nullptr; n; n = n->next)
        if (n->type == XML_ELEMENT_NODE && xmlStrEqual(n->name, BAD_CAST nome))
            return n;
    return nullptr;
}

inline xmlNode* primeiraNFe(xmlNode* n)
{
    for (; n; n = n->next) {
        if (n->type != XML_ELEMENT_NODE)
            continue;
        if (xmlStrEqual(n->name, BAD_CAST "NFe"))
            return n;
        if (xmlNode* dentro = primeiraNFe(n->children))
            return dentro;
    }
    return nullptr;
}

// The invoice (its first NFe) signed with the test key and `cert` in KeyInfo, any signature it
// had replaced; empty when the signing failed.
inline QByteArray assinarNFe(const QByteArray& xml, X509* cert, bool sha256 = false)
{
    if (!lote::iniciarBibliotecasDeAssinatura())
        return {};
    std::unique_ptr<xmlDoc, void (*)(xmlDoc*)> doc(
        xmlReadMemory(xml.constData(), static_cast<int>(xml.size()), nullptr, nullptr, XML_PARSE_NONET), xmlFreeDoc);
    xmlNode* nfe = doc ? primeiraNFe(xmlDocGetRootElement(doc.get())) : nullptr;
    xmlNode* infNFe = filhoNFe(nfe, "infNFe");
    if (!infNFe)
        return {};
    if (xmlNode* antiga = filhoNFe(nfe, "Signature")) {
        xmlUnlinkNode(antiga);
        xmlFreeNode(antiga);
    }
    xmlAttr* id = xmlHasProp(infNFe, BAD_CAST "Id");
    xmlChar* valor = xmlNodeListGetString(doc.get(), id->children, 1);
    xmlAddID(nullptr, doc.get(), valor, id);
    const QByteArray uri = "#" + QByteArray(reinterpret_cast<const char*>(valor));
    xmlFree(valor);

    xmlNode* assinatura = xmlSecTmplSignatureCreate(doc.get(), xmlSecTransformInclC14NId,
                                                    sha256 ? xmlSecTransformRsaSha256Id : xmlSecTransformRsaSha1Id, nullptr);
    // After infNFe and the NFC-e's infNFeSupl, where the layout puts it.
    xmlNode* antes = filhoNFe(nfe, "infNFeSupl") ? filhoNFe(nfe, "infNFeSupl") : infNFe;
    xmlAddNextSibling(antes, assinatura);
    xmlNode* ref = xmlSecTmplSignatureAddReference(assinatura, sha256 ? xmlSecTransformSha256Id : xmlSecTransformSha1Id,
                                                   nullptr, BAD_CAST uri.constData(), nullptr);
    xmlSecTmplReferenceAddTransform(ref, xmlSecTransformEnvelopedId);
    xmlSecTmplReferenceAddTransform(ref, xmlSecTransformInclC14NId);

    std::unique_ptr<xmlSecDSigCtx, void (*)(xmlSecDSigCtx*)> ctx(xmlSecDSigCtxCreate(nullptr), xmlSecDSigCtxDestroy);
    EVP_PKEY_up_ref(chaveDeTeste());
    ctx->signKey = xmlSecKeyCreate();
    xmlSecKeySetValue(ctx->signKey, xmlSecOpenSSLEvpKeyAdopt(chaveDeTeste()));
    if (xmlSecDSigCtxSign(ctx.get(), assinatura) < 0)
        return {};
    // KeyInfo is not signed: the certificate is added after.
    xmlNode* info = xmlNewChild(assinatura, nullptr, BAD_CAST "KeyInfo", nullptr);
    xmlNode* dados = xmlNewChild(info, nullptr, BAD_CAST "X509Data", nullptr);
    xmlNewChild(dados, nullptr, BAD_CAST "X509Certificate", BAD_CAST derBase64(cert).constData());

    xmlChar* saida = nullptr;
    int tamanho = 0;
    xmlDocDumpMemoryEnc(doc.get(), &saida, &tamanho, "UTF-8");
    QByteArray r(reinterpret_cast<const char*>(saida), tamanho);
    xmlFree(saida);
    return r;
}

// The signature's DigestValue, and the same file with its protocol's digVal set to it (an
// authority that authorised exactly this content).
inline QByteArray digestValueDe(const QByteArray& assinada)
{
    const QRegularExpressionMatch m =
        QRegularExpression(QStringLiteral("<DigestValue>([^<]*)</DigestValue>")).match(QString::fromUtf8(assinada));
    return m.captured(1).toLatin1();
}

inline QByteArray comDigValDaAssinatura(const QByteArray& assinada)
{
    QString texto = QString::fromUtf8(assinada);
    texto.replace(QRegularExpression(QStringLiteral("<digVal>[^<]*</digVal>")),
                  QStringLiteral("<digVal>%1</digVal>").arg(QString::fromLatin1(digestValueDe(assinada))));
    return texto.toUtf8();
}

} // namespace testsupport
