#pragma once

#include <libxml/tree.h>

// The few questions the signature checks ask of libxml2's tree.
namespace lote::nos {

inline const char* const NsNFe = "http://www.portalfiscal.inf.br/nfe";
inline const char* const NsDSig = "http://www.w3.org/2000/09/xmldsig#";

inline bool nome(const xmlNode* n, const char* local)
{
    return n && n->type == XML_ELEMENT_NODE && xmlStrEqual(n->name, BAD_CAST local);
}

// The NF-e's own elements carry its namespace, or none in the oldest files.
inline bool daNFe(const xmlNode* n, const char* local)
{
    return nome(n, local) && (!n->ns || xmlStrEqual(n->ns->href, BAD_CAST NsNFe));
}

inline bool daAssinatura(const xmlNode* n, const char* local)
{
    return nome(n, local) && n->ns && xmlStrEqual(n->ns->href, BAD_CAST NsDSig);
}

inline xmlNode* filho(const xmlNode* pai, bool (*de)(const xmlNode*, const char*), const char* local)
{
    for (xmlNode* n = pai ? pai->children : nullptr; n; n = n->next)
        if (de(n, local))
            return n;
    return nullptr;
}

} // namespace lote::nos
