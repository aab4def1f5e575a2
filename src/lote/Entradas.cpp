#include "lote/Entradas.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace lote {

namespace {

void adicionarZip(const QString& caminho, const LimitesZip& limites, Entradas& r)
{
    ConteudoZip zip = lerZip(caminho, limites);
    for (const ProblemaZip& p : zip.problemas)
        r.falhas.push_back({p.nome.isEmpty() ? caminho : caminho + QLatin1Char('/') + p.nome, p.motivo});
    for (EntradaZip& e : zip.entradas)
        r.arquivos.push_back({caminho + QLatin1Char('/') + e.nome, {}, std::move(e.bytes)});
}

void adicionarArquivo(const QString& caminho, const LimitesZip& limites, Entradas& r)
{
    if (pareceZip(caminho))
        adicionarZip(caminho, limites, r);
    else
        r.arquivos.push_back({caminho, caminho, {}});
}

void percorrerPasta(const QString& pasta, const LimitesZip& limites, Entradas& r)
{
    const QDir dir(pasta);
    if (!QFileInfo(pasta).isReadable() || !dir.isReadable()) {
        r.falhas.push_back({pasta, QStringLiteral("a pasta não pôde ser lida")});
        return;
    }
    QStringList nomes = dir.entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System, QDir::NoSort);
    std::sort(nomes.begin(), nomes.end());
    for (const QString& nome : nomes) {
        const QString caminho = pasta.endsWith(QLatin1Char('/')) ? pasta + nome : pasta + QLatin1Char('/') + nome;
        const QFileInfo info(caminho);
        if (info.isDir()) {
            if (!info.isSymLink())
                percorrerPasta(caminho, limites, r);
        } else if (info.isFile()) {
            adicionarArquivo(caminho, limites, r);
        }
    }
}

} // namespace

bool pareceZip(const QString& caminho) { return caminho.endsWith(QLatin1String(".zip"), Qt::CaseInsensitive); }

Entradas coletarEntradas(const QStringList& caminhos, const LimitesZip& limites)
{
    Entradas r;
    for (const QString& caminho : caminhos) {
        const QFileInfo info(caminho);
        if (caminho.isEmpty() || !info.exists())
            r.falhas.push_back({caminho, QStringLiteral("arquivo não encontrado")});
        else if (info.isDir())
            percorrerPasta(caminho, limites, r);
        else
            adicionarArquivo(caminho, limites, r);
    }
    return r;
}

} // namespace lote
