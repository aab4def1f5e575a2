#pragma once

#include <libxml/tree.h>
#include <openssl/types.h>

namespace lote {

// The check of a signature made exactly the NF-e's way (one reference to infNFe, the enveloped
// transform and inclusive canonical form, SHA-1 or SHA-256, RSA), with libxml2's canonical form
// and OpenSSL's digest and RSA, and no general XML-DSig machinery around them. That machinery
// tests each node of the document against node sets, which costs more than reading the whole
// invoice; here a node is seen when infNFe (or SignedInfo) is among its ancestors and the
// Signature is not.
// Valida when the signature has that form and both its digest and its value check out; Alterada
// when it has that form and the content's digest is not the one signed (xmlsec stops there too,
// with the same verdict). Anything else (another form, a value that fails, text that does not
// decode) is Indefinida: left to xmlsec, whose verdict and reasons stand.
enum class ResultadoDireto { Valida, Alterada, Indefinida };
ResultadoDireto confereNaFormaDaNFe(xmlNode* assinatura, xmlNode* infNFe, EVP_PKEY* chave);

} // namespace lote
