#include "lote/ConferenciaDireta.h"

#include <QByteArray>

#include <memory>

#include <libxml/c14n.h>
#include <libxml/xmlIO.h>
#include <openssl/evp.h>

#include "lote/NosXml.h"

namespace lote {

namespace {

using namespace nos;

const char* const C14N = "http://www.w3.org/TR/2001/REC-xml-c14n-20010315";
const char* const Envelopada = "http://www.w3.org/2000/09/xmldsig#enveloped-signature";

struct Metodo {
    const char* algoritmo;
    const EVP_MD* (*digesto)();
};
const Metodo Digestos[] = {{"http://www.w3.org/2000/09/xmldsig#sha1", EVP_sha1},
                           {"http://www.w3.org/2001/04/xmlenc#sha256", EVP_sha256}};
const Metodo AssinaturasRsa[] = {{"http://www.w3.org/2000/09/xmldsig#rsa-sha1", EVP_sha1},
                                 {"http://www.w3.org/2001/04/xmldsig-more#rsa-sha256", EVP_sha256}};

// The next element among n and its following siblings; text and comments between elements do
// not count, as for xmlsec.
const xmlNode* elemento(const xmlNode* n)
{
    while (n && n->type != XML_ELEMENT_NODE)
        n = n->next;
    return n;
}

// A method element (CanonicalizationMethod, Transform...) with this Algorithm and no parameters.
bool metodo(const xmlNode* n, const char* local, const char* algoritmo)
{
    if (!daAssinatura(n, local) || elemento(n->children))
        return false;
    xmlChar* a = xmlGetProp(n, BAD_CAST "Algorithm");
    const bool igual = a && xmlStrEqual(a, BAD_CAST algoritmo);
    xmlFree(a);
    return igual;
}

template <std::size_t N>
const EVP_MD* metodoDe(const xmlNode* n, const char* local, const Metodo (&metodos)[N])
{
    for (const Metodo& m : metodos)
        if (metodo(n, local, m.algoritmo))
            return m.digesto();
    return nullptr;
}

// The element's base64 content, blanks ignored; empty when it does not decode.
QByteArray base64(const xmlNode* n)
{
    xmlChar* t = xmlNodeGetContent(n);
    QByteArray texto;
    for (const xmlChar* c = t; c && *c; ++c)
        if (*c != ' ' && *c != '\t' && *c != '\r' && *c != '\n')
            texto.append(static_cast<char>(*c));
    xmlFree(t);
    auto r = QByteArray::fromBase64Encoding(texto, QByteArray::AbortOnBase64DecodingErrors);
    return r ? *r : QByteArray();
}

// What is canonicalised: the nodes under `raiz` (itself included) and not under `fora`.
struct Subconjunto {
    const xmlNode* raiz;
    const xmlNode* fora;
};

int visivel(void* dados, xmlNode* no, xmlNode* pai)
{
    const auto* s = static_cast<const Subconjunto*>(dados);
    // A namespace node is no xmlNode (it has no parent link): its element is `pai`; so is an
    // attribute's.
    const xmlNode* n = no->type == XML_NAMESPACE_DECL || no->type == XML_ATTRIBUTE_NODE ? pai : no;
    for (; n; n = n->parent) {
        if (n == s->fora)
            return 0;
        if (n == s->raiz)
            return 1;
    }
    return 0;
}

struct Saida {
    EVP_MD_CTX* ctx;
    int (*atualizar)(EVP_MD_CTX*, const void*, size_t);
    bool falhou = false;
};

int escrever(void* dados, const char* bytes, int tamanho)
{
    auto* s = static_cast<Saida*>(dados);
    if (s->atualizar(s->ctx, bytes, static_cast<size_t>(tamanho)) != 1) {
        s->falhou = true;
        return -1;
    }
    return tamanho;
}

int verificarAtualizando(EVP_MD_CTX* ctx, const void* d, size_t n) { return EVP_DigestVerifyUpdate(ctx, d, n); }

// Streams the inclusive canonical form (no comments) of the subset into the digest context.
bool canonicoPara(xmlNode* raiz, const xmlNode* fora, Saida& saida)
{
    // libxml2 walks from the document's first child and asks about every node, seen or not: the
    // whole invoice for the few lines of SignedInfo. The walk starts at the subset's own element
    // instead, through a copy of the document's record that names it as the first child. What
    // precedes it is never seen, and what the canonical form takes from its context (the
    // namespaces and xml: attributes in scope) is read through the nodes' own links to their
    // parents and document, which stay the document's.
    xmlDoc aPartirDaRaiz = *raiz->doc;
    aPartirDaRaiz.children = raiz;
    Subconjunto subconjunto{raiz, fora};
    xmlOutputBuffer* buf = xmlOutputBufferCreateIO(escrever, nullptr, &saida, nullptr);
    if (!buf)
        return false;
    const int escrito = xmlC14NExecute(&aPartirDaRaiz, visivel, &subconjunto, XML_C14N_1_0, nullptr, 0, buf);
    const int fechado = xmlOutputBufferClose(buf);
    return escrito >= 0 && fechado >= 0 && !saida.falhou;
}

using ContextoDigesto = std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)>;

} // namespace

ResultadoDireto confereNaFormaDaNFe(xmlNode* assinatura, xmlNode* infNFe, EVP_PKEY* chave)
{
    constexpr ResultadoDireto Indefinida = ResultadoDireto::Indefinida;
    if (!assinatura || !infNFe || !chave || EVP_PKEY_get_base_id(chave) != EVP_PKEY_RSA)
        return Indefinida;
    // Signature: SignedInfo, SignatureValue, KeyInfo and nothing after.
    const xmlNode* info = elemento(assinatura->children);
    const xmlNode* valor = info ? elemento(info->next) : nullptr;
    const xmlNode* resto = valor ? elemento(valor->next) : nullptr;
    if (daAssinatura(resto, "KeyInfo"))
        resto = elemento(resto->next);
    if (!daAssinatura(info, "SignedInfo") || !daAssinatura(valor, "SignatureValue") || resto)
        return Indefinida;
    // SignedInfo: the canonical form, the RSA method, one reference.
    const xmlNode* canonicalizacao = elemento(info->children);
    const xmlNode* metodoAssinatura = canonicalizacao ? elemento(canonicalizacao->next) : nullptr;
    const xmlNode* referencia = metodoAssinatura ? elemento(metodoAssinatura->next) : nullptr;
    if (!metodo(canonicalizacao, "CanonicalizationMethod", C14N) || !daAssinatura(referencia, "Reference") ||
        elemento(referencia->next))
        return Indefinida;
    const EVP_MD* mdAssinatura = metodoDe(metodoAssinatura, "SignatureMethod", AssinaturasRsa);
    // Reference: the enveloped transform then the canonical form, the digest's method and value.
    const xmlNode* transformacoes = elemento(referencia->children);
    const xmlNode* primeira = transformacoes ? elemento(transformacoes->children) : nullptr;
    const xmlNode* segunda = primeira ? elemento(primeira->next) : nullptr;
    const xmlNode* metodoDigesto = transformacoes ? elemento(transformacoes->next) : nullptr;
    const xmlNode* valorDigesto = metodoDigesto ? elemento(metodoDigesto->next) : nullptr;
    if (!mdAssinatura || !daAssinatura(transformacoes, "Transforms") || !metodo(primeira, "Transform", Envelopada) ||
        !metodo(segunda, "Transform", C14N) || elemento(segunda->next) || !daAssinatura(valorDigesto, "DigestValue") ||
        elemento(valorDigesto->next))
        return Indefinida;
    const EVP_MD* mdReferencia = metodoDe(metodoDigesto, "DigestMethod", Digestos);
    const QByteArray esperado = base64(valorDigesto);
    const QByteArray assinado = base64(valor);
    if (!mdReferencia || esperado.isEmpty() || assinado.isEmpty())
        return Indefinida;

    ContextoDigesto ctx(EVP_MD_CTX_new(), EVP_MD_CTX_free);
    if (!ctx || EVP_DigestInit_ex(ctx.get(), mdReferencia, nullptr) != 1)
        return Indefinida;
    Saida digesto{ctx.get(), EVP_DigestUpdate};
    if (!canonicoPara(infNFe, assinatura, digesto))
        return Indefinida;
    unsigned char calculado[EVP_MAX_MD_SIZE];
    unsigned int tamanho = 0;
    if (EVP_DigestFinal_ex(ctx.get(), calculado, &tamanho) != 1)
        return Indefinida;
    if (esperado != QByteArray::fromRawData(reinterpret_cast<const char*>(calculado), tamanho))
        return ResultadoDireto::Alterada;

    ContextoDigesto verificacao(EVP_MD_CTX_new(), EVP_MD_CTX_free);
    if (!verificacao || EVP_DigestVerifyInit(verificacao.get(), nullptr, mdAssinatura, nullptr, chave) != 1)
        return Indefinida;
    Saida valorAssinado{verificacao.get(), verificarAtualizando};
    if (!canonicoPara(const_cast<xmlNode*>(info), nullptr, valorAssinado))
        return Indefinida;
    return EVP_DigestVerifyFinal(verificacao.get(), reinterpret_cast<const unsigned char*>(assinado.constData()),
                                 static_cast<size_t>(assinado.size())) == 1
               ? ResultadoDireto::Valida
               : Indefinida;
}

} // namespace lote
