#pragma once

#include <QString>

#include "nfe/ConversaoNFe.h"
#include "nfe/NFeNotasFiscais.h"

class INFeDANFE;

struct TConfiguracoesGeral {
    TpcnModeloDF ModeloDF = moNFe;
    TpcnVersaoDF VersaoDF = ve310;
    TpcnTipoEmissao FormaEmissao = teNormal;
    QString FormatoAlerta = QStringLiteral("TAG:%TAGNIVEL% ID:%ID%/%TAG%(%DESCRICAO%) - %MSG%.");
    bool RetirarAcentos = true;
    bool RetirarEspacos = true;
    bool IdentarXML = false;
};

struct TConfiguracoesWebServices {
    TpcnTipoAmbiente Ambiente = taHomologacao;
};

// The settings read while a document is created and regenerated.
struct TConfiguracoes {
    TConfiguracoesGeral Geral;
    TConfiguracoesWebServices WebServices;
};

// The NF-e component: the loaded documents, the settings they are created with and the link
// to the DANFE renderer that prints them.
class TNFeComponent {
public:
    TNFeComponent();
    ~TNFeComponent();
    TNFeComponent(const TNFeComponent&) = delete;
    TNFeComponent& operator=(const TNFeComponent&) = delete;

    TConfiguracoes Configuracoes;
    TNotasFiscais NotasFiscais;

    // The renderer, not owned. The link is two-way: setting it here also points the renderer
    // at this component, and unlinks the renderer linked before.
    INFeDANFE* DANFE() const { return FDANFE; }
    void SetDANFE(INFeDANFE* valor);

private:
    INFeDANFE* FDANFE = nullptr;
};
