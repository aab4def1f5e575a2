#include "lote/Entradas.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace lote {

namespace {

// An archive inside an archive is read like a folder inside a folder, down to this depth.
constexpr int ProfundidadeMaxima = 3;

bool bytesDeZip(const EntradaZip& e)
{
    return e.bytes.startsWith("PK\x03\x04") || e.bytes.startsWith("PK\x05\x06") || pareceZip(e.nome);
}

// The entries of an archive (named under `nome`), the archives among them expanded in their
// place; `expandido` counts the bytes of the whole tree against the archive's limit.
void adicionarConteudo(const QString& nome, ConteudoZip zip, const LimitesZip& limites, int profundidade,
                       std::int64_t& expandido, Entradas& r)
{
    for (const ProblemaZip& p : zip.problemas)
        r.falhas.push_back({p.nome.isEmpty() ? nome : nome + QLatin1Char('/') + p.nome, p.motivo});
    for (EntradaZip& e : zip.entradas) {
        if (limites.cancelado())
            return;
        const QString caminho = nome + QLatin1Char('/') + e.nome;
        if (!bytesDeZip(e)) {
            r.arquivos.push_back({caminho, {}, std::move(e.bytes)});
            continue;
        }
        if (profundidade >= ProfundidadeMaxima) {
            r.falhas.push_back({caminho, QStringLiteral("arquivo ZIP dentro de arquivos ZIP além de %1 níveis: não foi lido")
                                             .arg(ProfundidadeMaxima)});
            continue;
        }
        LimitesZip restante = limites;
        restante.bytesTotal = limites.bytesTotal - expandido;
        if (restante.bytesTotal <= 0) {
            r.falhas.push_back({caminho, QStringLiteral("o arquivo ZIP expande além do limite de %1 MiB; não foi lido")
                                             .arg(limites.bytesTotal >> 20)});
            continue;
        }
        ConteudoZip interno = lerZipDeBytes(e.bytes, restante);
        e.bytes = QByteArray();
        for (const EntradaZip& i : interno.entradas)
            expandido += i.bytes.size();
        adicionarConteudo(caminho, std::move(interno), limites, profundidade + 1, expandido, r);
    }
}

void adicionarZip(const QString& caminho, const LimitesZip& limites, Entradas& r)
{
    Entradas doZip = entradasDoArquivoZip(caminho, lerZip(caminho, limites), limites);
    r.falhas.insert(r.falhas.end(), std::make_move_iterator(doZip.falhas.begin()), std::make_move_iterator(doZip.falhas.end()));
    r.arquivos.insert(r.arquivos.end(), std::make_move_iterator(doZip.arquivos.begin()),
                      std::make_move_iterator(doZip.arquivos.end()));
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
    const QFileInfo infoDaPasta(pasta);
    // Listing a folder needs reading it; opening what it holds needs entering it too.
    if (!infoDaPasta.isReadable() || !infoDaPasta.isExecutable() || !dir.isReadable()) {
        r.falhas.push_back({pasta, QStringLiteral("a pasta não pôde ser lida (sem permissão de leitura ou de acesso)")});
        return;
    }
    QStringList nomes = dir.entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System, QDir::NoSort);
    std::sort(nomes.begin(), nomes.end());
    for (const QString& nome : nomes) {
        if (limites.cancelado())
            return;
        const QString caminho = pasta.endsWith(QLatin1Char('/')) ? pasta + nome : pasta + QLatin1Char('/') + nome;
        const QFileInfo info(caminho);
        // Everything a folder holds is read or named with the reason it was not.
        if (info.isSymLink() && !info.exists())
            r.falhas.push_back({caminho, QStringLiteral("link simbólico quebrado: não foi lido")});
        else if (info.isDir() && info.isSymLink())
            r.ignorados.push_back({caminho, QStringLiteral("link simbólico para uma pasta: não foi seguido")});
        else if (info.isDir())
            percorrerPasta(caminho, limites, r);
        else if (info.isFile())
            adicionarArquivo(caminho, limites, r);
        else
            r.falhas.push_back({caminho, QStringLiteral("não é um arquivo comum (FIFO, socket ou dispositivo): não foi lido")});
    }
}

} // namespace

Entradas entradasDoArquivoZip(const QString& nome, ConteudoZip zip, const LimitesZip& limites)
{
    Entradas r;
    std::int64_t expandido = 0;
    for (const EntradaZip& e : zip.entradas)
        expandido += e.bytes.size();
    adicionarConteudo(nome, std::move(zip), limites, 1, expandido, r);
    return r;
}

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
