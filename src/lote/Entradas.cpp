/*
 * Turns the paths a user names into a flat list of files to load, walking folders and expanding
 * ZIP archives, nested ones included. Control goes from coletarEntradas to percorrerPasta for
 * folders and to adicionarArquivo for files, which loads an archive's entries or leaves it whole
 * for a later expandirZip. Everything appends to one Entradas, where what could not be read or was
 * passed over is recorded with a reason instead of stopping the run. Cancelling ends the walk
 * early and keeps what was gathered so far.
 */
#include "lote/Entradas.h"

#include <algorithm>

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include "util/NomeDeArquivo.h"

namespace lote {

namespace {

// An archive inside an archive is read like a folder inside a folder, down to this depth.
constexpr int ProfundidadeMaxima = 3;

bool bytesDeZip(const EntradaZip& e)
{
    // The two signatures are those of a ZIP's first local header and of an empty archive's end
    // record. An entry is thus expanded by content even without the .zip name, while files on disk
    // go by name alone.
    return e.bytes.startsWith("PK\x03\x04") || e.bytes.startsWith("PK\x05\x06") || pareceZip(e.nome);
}

// The entries of an archive (named under `nome`), the archives among them expanded in their
// place; `expandido` counts the bytes of the whole tree against the archive's limit.
void adicionarConteudo(const QString& nome, ConteudoZip zip, const LimitesZip& limites, int profundidade,
                       std::int64_t& expandido, Entradas& r)
{
    // A problem without an entry name concerns the archive itself, so it is reported under the
    // archive's own name.
    for (const ProblemaZip& p : zip.problemas)
        r.falhas.push_back({p.nome.isEmpty() ? nome : nome + QLatin1Char('/') + p.nome, p.motivo});
    for (const ProblemaZip& p : zip.ignorados)
        r.ignorados.push_back({nome + QLatin1Char('/') + p.nome, p.motivo});
    for (EntradaZip& e : zip.entradas) {
        if (limites.cancelado())
            return;
        const QString caminho = nome + QLatin1Char('/') + e.nome;
        if (!bytesDeZip(e)) {
            r.arquivos.push_back({caminho, {}, std::move(e.bytes)});
            continue;
        }
        // The outer archive is at depth 1, so in a.zip/b.zip/c.zip the last is read at depth 3,
        // and an archive inside c.zip is refused here and named as a failure.
        if (profundidade >= ProfundidadeMaxima) {
            r.falhas.push_back({caminho, QStringLiteral("arquivo ZIP dentro de arquivos ZIP além de %1 níveis: não foi lido")
                                             .arg(ProfundidadeMaxima)});
            continue;
        }
        LimitesZip restante = limites;
        // The inner archive may use only what the tree has left: with a limit of 100 MiB and 70
        // already expanded, it gets 30. At zero or below it is not opened at all.
        restante.bytesTotal = limites.bytesTotal - expandido;
        if (restante.bytesTotal <= 0) {
            r.falhas.push_back({caminho, QStringLiteral("o arquivo ZIP expande além do limite de %1 MiB; não foi lido")
                                             .arg(limites.bytesTotal >> 20)});
            continue;
        }
        ConteudoZip interno = lerZipDeBytes(e.bytes, restante);
        // Lets go of the inner archive's compressed bytes before its entries are expanded, to hold
        // less memory during the recursion.
        e.bytes = QByteArray();
        for (const EntradaZip& i : interno.entradas)
            expandido += i.bytes.size();
        // Passes the full limits, not restante: expandido already carries the bytes used, and they
        // would otherwise be subtracted twice.
        adicionarConteudo(caminho, std::move(interno), limites, profundidade + 1, expandido, r);
    }
}

void adicionarZip(const QString& caminho, const LimitesZip& limites, Entradas& r)
{
    Entradas doZip = expandirZip({util::nomeLegivel(caminho), caminho, {}, true}, limites);
    r.falhas.insert(r.falhas.end(), std::make_move_iterator(doZip.falhas.begin()), std::make_move_iterator(doZip.falhas.end()));
    r.ignorados.insert(r.ignorados.end(), std::make_move_iterator(doZip.ignorados.begin()),
                       std::make_move_iterator(doZip.ignorados.end()));
    r.arquivos.insert(r.arquivos.end(), std::make_move_iterator(doZip.arquivos.begin()),
                      std::make_move_iterator(doZip.arquivos.end()));
}

void adicionarArquivo(const QString& caminho, const LimitesZip& limites, bool adiarZips, Entradas& r)
{
    // Only the name decides here, so nothing is opened yet for a plain file or a postponed
    // archive.
    if (!pareceZip(caminho))
        r.arquivos.push_back({util::nomeLegivel(caminho), caminho, {}});
    else if (adiarZips)
        r.arquivos.push_back({util::nomeLegivel(caminho), caminho, {}, true});
    else
        adicionarZip(caminho, limites, r);
}

// What a name is, by its bytes: a name that is not UTF-8 is looked at like any other.
struct Tipo {
    bool existe = false;     // what it names (a link followed) is there
    bool link = false;
    bool pasta = false;      // following a link
    bool comum = false;
};

Tipo tipoDe(const QString& caminho)
{
    const QByteArray bytes = util::bytesDoCaminho(caminho);
    Tipo t;
    struct stat st {};
    // lstat looks at the link itself and stat at its target, so a broken link comes out with link
    // set and existe false.
    t.link = ::lstat(bytes.constData(), &st) == 0 && S_ISLNK(st.st_mode);
    if (::stat(bytes.constData(), &st) != 0)
        return t;
    t.existe = true;
    t.pasta = S_ISDIR(st.st_mode);
    t.comum = S_ISREG(st.st_mode);
    return t;
}

// The names a folder holds, sorted, each as util::caminhoDosBytes gives it; false when the
// folder cannot be listed.
bool nomesDaPasta(const QString& pasta, QStringList& nomes)
{
    DIR* d = ::opendir(util::bytesDoCaminho(pasta).constData());
    if (!d)
        return false;
    while (const dirent* e = ::readdir(d)) {
        // Following "." or ".." would walk the same folders without end.
        const QByteArrayView nome(e->d_name);
        if (nome != "." && nome != "..")
            nomes.append(util::caminhoDosBytes(nome));
    }
    ::closedir(d);
    // readdir promises no order; sorting keeps the load order stable between runs.
    std::sort(nomes.begin(), nomes.end());
    return true;
}

void percorrerPasta(const QString& pasta, const LimitesZip& limites, bool adiarZips, Entradas& r)
{
    // Listing a folder needs reading it; opening what it holds needs entering it too.
    QStringList nomes;
    // Without the entering permission the names could be listed, but each file in the folder would
    // then fail on its own; one failure for the folder replaces them.
    if (::access(util::bytesDoCaminho(pasta).constData(), R_OK | X_OK) != 0 || !nomesDaPasta(pasta, nomes)) {
        r.falhas.push_back({util::nomeLegivel(pasta), QStringLiteral("a pasta não pôde ser lida (sem permissão de leitura ou de acesso)")});
        return;
    }
    for (const QString& nome : nomes) {
        if (limites.cancelado())
            return;
        const QString caminho = pasta.endsWith(QLatin1Char('/')) ? pasta + nome : pasta + QLatin1Char('/') + nome;
        // The order of the tests below matters: pasta is also true for a link to a folder, so that
        // case comes before the plain folder. Not following such links keeps a link to a parent
        // folder from looping. A link to a regular file is read like the file.
        const Tipo tipo = tipoDe(caminho);
        const QString legivel = util::nomeLegivel(caminho);
        // Everything a folder holds is read or named with the reason it was not.
        if (tipo.link && !tipo.existe)
            r.falhas.push_back({legivel, QStringLiteral("link simbólico quebrado: não foi lido")});
        else if (tipo.pasta && tipo.link)
            r.ignorados.push_back({legivel, QStringLiteral("link simbólico para uma pasta: não foi seguido")});
        else if (tipo.pasta)
            percorrerPasta(caminho, limites, adiarZips, r);
        else if (tipo.comum)
            adicionarArquivo(caminho, limites, adiarZips, r);
        else
            r.falhas.push_back({legivel, QStringLiteral("não é um arquivo comum (FIFO, socket ou dispositivo): não foi lido")});
    }
}

} // namespace

Entradas entradasDoArquivoZip(const QString& nome, ConteudoZip zip, const LimitesZip& limites)
{
    Entradas r;
    // The outer entries count in full before any inner archive is opened, so the first one already
    // sees the reduced allowance.
    std::int64_t expandido = 0;
    for (const EntradaZip& e : zip.entradas)
        expandido += e.bytes.size();
    adicionarConteudo(nome, std::move(zip), limites, 1, expandido, r);
    return r;
}

Entradas expandirZip(const Entrada& zip, const LimitesZip& limites)
{
    return entradasDoArquivoZip(zip.nome, lerZip(zip.caminho, limites), limites);
}

bool pareceZip(const QString& caminho) { return caminho.endsWith(QLatin1String(".zip"), Qt::CaseInsensitive); }

Entradas coletarEntradas(const QStringList& caminhos, const LimitesZip& limites, bool adiarZips)
{
    Entradas r;
    for (const QString& caminho : caminhos) {
        // An empty path is reported as not found without asking the system. A link to a folder is
        // walked when named here, unlike one met inside a folder.
        const Tipo tipo = caminho.isEmpty() ? Tipo{} : tipoDe(caminho);
        if (!tipo.existe)
            r.falhas.push_back({util::nomeLegivel(caminho), QStringLiteral("arquivo não encontrado")});
        else if (tipo.pasta)
            percorrerPasta(caminho, limites, adiarZips, r);
        else
            adicionarArquivo(caminho, limites, adiarZips, r);
    }
    return r;
}

} // namespace lote
