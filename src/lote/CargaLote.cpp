#include "lote/CargaLote.h"

#include <QBuffer>
#include <QHash>

#include <atomic>
#include <mutex>
#include <thread>

#include "dados/TextoErro.h"
#include "lote/TipoDeArquivo.h"
#include "nfe/NFe.h"
#include "nfe/NFeException.h"
#include "nfe/NFeComponent.h"
#include "util/CNPJChaveAcesso.h"
#include "util/Errors.h"

namespace lote {

namespace {

// What loading one entry gave: its invoices, or why it was skipped or failed.
struct Resultado {
    std::vector<NotaLote> notas;
    QString ignorado;
    QString falha;
};

Resultado carregar(const Entrada& entrada)
{
    Resultado r;
    QByteArray bytes = entrada.bytes;
    if (!entrada.caminho.isEmpty()) {
        // The same reading as one file opened alone: a device or pipe is refused, not read
        // without end, and a file over the loader's size limit says so.
        try {
            bytes = TNotasFiscais::LerBytes(entrada.caminho);
        } catch (const std::exception& e) {
            // The system's reason ("Permission denied") in Portuguese, as the window says it.
            r.falha = mensagemDeErro(e).texto;
            return r;
        }
    }
    r.ignorado = motivoParaIgnorar(bytes);
    if (!r.ignorado.isEmpty())
        return r;
    try {
        auto componente = std::make_shared<TNFeComponent>();
        TNotasFiscais& notas = componente->NotasFiscais;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::ReadOnly);
        // Read first and regenerated after, as the window's load does one document at a time,
        // so the key the file carries is seen before it is rebuilt.
        notas.LoadFromStream(buffer, false);
        if (notas.Count() == 0) {
            r.ignorado = ENFeAusente::mensagem();
            return r;
        }
        for (int i = 0; i < notas.Count(); ++i) {
            NotaFiscal& nota = notas.GetItem(i);
            const QString chaveArquivo = CaracteresChave(nota.NFe.infNFe.ID);
            nota.GerarXML();
            nota.NomeArq = entrada.nome;
            // A batch keeps the models only: the texts they were read from and regenerated to
            // would triple its memory.
            nota.XMLOriginal.clear();
            nota.XMLAssinado.clear();
            nota.NFeR.Leitor.Arquivo.clear();
            r.notas.push_back({entrada.nome, chaveArquivo, componente, i});
        }
    } catch (const std::exception& e) {
        r.notas.clear();
        r.falha = textoDoErro(e);
    }
    return r;
}

} // namespace

const TNFe& NotaLote::nfe() const { return componente->NotasFiscais.GetItem(documento).NFe; }

QString NotaLote::chave() const
{
    return chaveArquivo.isEmpty() ? CaracteresChave(nfe().infNFe.ID) : chaveArquivo;
}

QString mensagemLoteVazio() { return QStringLiteral("Nenhuma NF-e foi lida."); }

Lote carregarLote(const QStringList& caminhos, const OpcoesCarga& opcoes)
{
    return carregarEntradas(coletarEntradas(caminhos, opcoes.limites), opcoes);
}

Lote carregarEntradas(Entradas entradas, const OpcoesCarga& opcoes)
{
    const int total = static_cast<int>(entradas.arquivos.size());
    std::vector<Resultado> resultados(entradas.arquivos.size());
    std::atomic<int> proxima{0};
    std::mutex avisos;
    int feitos = 0, falhas = static_cast<int>(entradas.falhas.size());
    auto trabalhar = [&] {
        for (int i = proxima++; i < total; i = proxima++) {
            if (opcoes.cancelar && opcoes.cancelar->load())
                return;
            Resultado& r = resultados[static_cast<std::size_t>(i)];
            r = carregar(entradas.arquivos[static_cast<std::size_t>(i)]);
            // An archive entry's bytes are not needed once it is loaded.
            entradas.arquivos[static_cast<std::size_t>(i)].bytes = QByteArray();
            if (opcoes.progresso) {
                std::lock_guard<std::mutex> trava(avisos);
                ++feitos;
                if (!r.falha.isEmpty())
                    ++falhas;
                opcoes.progresso(feitos, total, falhas);
            }
        }
    };
    int tarefas = opcoes.tarefas > 0 ? opcoes.tarefas : static_cast<int>(std::thread::hardware_concurrency());
    tarefas = std::max(1, std::min(tarefas, total));
    std::vector<std::thread> threads;
    for (int t = 1; t < tarefas; ++t)
        threads.emplace_back(trabalhar);
    trabalhar();
    for (auto& t : threads)
        t.join();

    Lote lote;
    lote.arquivos = total;
    lote.falhas = std::move(entradas.falhas);
    lote.cancelado = opcoes.cancelar && opcoes.cancelar->load();
    QHash<QString, QString> vistas;   // key -> where it was first met
    for (std::size_t i = 0; i < resultados.size(); ++i) {
        Resultado& r = resultados[i];
        const QString& nome = entradas.arquivos[i].nome;
        if (!r.falha.isEmpty()) {
            lote.falhas.push_back({nome, r.falha});
            continue;
        }
        if (!r.ignorado.isEmpty()) {
            lote.ignorados.push_back({nome, r.ignorado});
            continue;
        }
        for (NotaLote& nota : r.notas) {
            const QString chave = nota.chave();
            if (!chave.isEmpty()) {
                const auto primeira = vistas.constFind(chave);
                if (primeira != vistas.constEnd()) {
                    lote.repetidas.push_back(
                        {nome, QStringLiteral("chave de acesso %1 repetida (já lida em %2); usada uma vez").arg(chave, *primeira)});
                    continue;
                }
                vistas.insert(chave, nome);
            }
            lote.notas.push_back(std::move(nota));
        }
    }
    return lote;
}

} // namespace lote
