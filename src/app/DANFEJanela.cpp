#include "app/DANFEJanela.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include "nfe/NFeComponent.h"

#include "danfe/ConfiguracaoJanelaPrincipal.h"
#include "danfe/NFeDANFeRLClass.h"

DANFEJanela::DANFEJanela(TNFeComponent& componente)
    : NFeDANFeRL1_(CriarDANFEJanelaPrincipal())
{
    NFeDANFeRL1_->SetNFeComponent(&componente);
}

// The renderer hands itself back from the component as it goes.
DANFEJanela::~DANFEJanela() = default;

QString DANFEJanela::caminhoPDF(const TNFe& nfe) const
{
    const QString nome = NFeDANFeRL1_->NomeArquivoPDF(nfe);
    // A name without a folder is written beside the program.
    if (QFileInfo(nome).isRelative())
        return QDir(QCoreApplication::applicationDirPath()).filePath(nome);
    return nome;
}
