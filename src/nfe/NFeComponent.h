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

// The NF-e component: the loaded documents, the settings they are created with and the printer
// it is handed for them.
class TNFeComponent {
public:
    TNFeComponent();
    TNFeComponent(const TNFeComponent&) = delete;
    TNFeComponent& operator=(const TNFeComponent&) = delete;

    TConfiguracoes Configuracoes;
    TNotasFiscais NotasFiscais;

    // The printer of the documents, not owned; whoever hands it takes it back before it goes.
    INFeDANFE* DANFE() const { return FDANFE; }
    void SetDANFE(INFeDANFE* valor) { FDANFE = valor; }

private:
    INFeDANFE* FDANFE = nullptr;
};
