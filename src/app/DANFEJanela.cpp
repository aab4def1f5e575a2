#include "app/DANFEJanela.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include "nfe/NFeComponent.h"

#include "danfe/ConfiguracaoJanelaPrincipal.h"
#include "danfe/NFeDANFeRLClass.h"

DANFEJanela::DANFEJanela(TNFeComponent& componente)
    : componente_(componente), NFeDANFeRL1_(CriarDANFEJanelaPrincipal())
{
    componente_.SetDANFE(NFeDANFeRL1_.get());
}

DANFEJanela::~DANFEJanela()
{
    if (componente_.DANFE() == NFeDANFeRL1_.get())
        componente_.SetDANFE(nullptr);
}

QString DANFEJanela::caminhoPDF(const TNFe& nfe) const
{
    const QString nome = NFeDANFeRL1_->NomeArquivoPDF(nfe);
    // A name without a folder is written beside the program.
    if (QFileInfo(nome).isRelative())
        return QDir(QCoreApplication::applicationDirPath()).filePath(nome);
    return nome;
}
