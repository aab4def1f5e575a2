#include "app/ConfiguracoesJanela.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>

namespace configuracoes {

namespace {

QSettings arquivo() { return QSettings(QStringLiteral("leitor-ean"), QStringLiteral("leitor-ean")); }

const QString ChaveUltimaPasta = QStringLiteral("ultimaPasta");
const QString ChaveRecentes = QStringLiteral("recentes");
const QString GrupoEstados = QStringLiteral("janela/");
const QString ChaveCadeia = QStringLiteral("cadeiaDeCertificacao");

} // namespace

QString ultimaPasta() { return arquivo().value(ChaveUltimaPasta).toString(); }

void lembrarPasta(const QString& caminho)
{
    const QFileInfo info(caminho);
    arquivo().setValue(ChaveUltimaPasta, info.isDir() ? info.absoluteFilePath() : info.absolutePath());
}

QStringList recentes() { return arquivo().value(ChaveRecentes).toStringList().mid(0, MaximoRecentes); }

void lembrarRecente(const QString& caminho)
{
    const QString absoluto = QDir::cleanPath(QFileInfo(caminho).absoluteFilePath());
    QStringList lista = recentes();
    lista.removeAll(absoluto);
    lista.prepend(absoluto);
    arquivo().setValue(ChaveRecentes, lista.mid(0, MaximoRecentes));
    lembrarPasta(absoluto);
}

void esquecerRecente(const QString& caminho)
{
    QStringList lista = recentes();
    lista.removeAll(caminho);
    arquivo().setValue(ChaveRecentes, lista);
}

QByteArray estado(const QString& nome) { return arquivo().value(GrupoEstados + nome).toByteArray(); }

void guardarEstado(const QString& nome, const QByteArray& valor) { arquivo().setValue(GrupoEstados + nome, valor); }

QString caminhoDaCadeia() { return arquivo().value(ChaveCadeia).toString(); }

void definirCaminhoDaCadeia(const QString& caminho)
{
    if (caminho.isEmpty())
        arquivo().remove(ChaveCadeia);
    else
        arquivo().setValue(ChaveCadeia, caminho);
}

} // namespace configuracoes
