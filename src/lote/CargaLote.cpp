#include "lote/CargaLote.h"

#include <QBuffer>
#include <QHash>

#include <algorithm>
#include <atomic>
#include <mutex>
#include <thread>

#include <unistd.h>

#include "dados/TextoErro.h"
#include "lote/TipoDeArquivo.h"
#include "nfe/Limites.h"
#include "nfe/NFe.h"
#include "nfe/NFeComponent.h"
#include "nfe/NFeException.h"
#include "nfe/NFeNotasFiscais.h"
#include "util/ArquivoComum.h"
#include "util/CNPJChaveAcesso.h"
#include "util/Errors.h"

namespace lote {

namespace {

// What loading one entry gave: its invoices or events, or why it was skipped or failed.
struct Resultado {
    std::vector<NotaLote> notas;
    QList<TEventoNFe> eventos;
    QString ignorado;
    QString falha;
};

// A digest of what the invoice says, insensitive to how its file was written: the infNFe group
// as the model writes it back.
std::size_t digestoDoConteudo(const QString& xmlGerado)
{
    const qsizetype inicio = xmlGerado.indexOf(QLatin1String("<infNFe"));
    const qsizetype fim = xmlGerado.indexOf(QLatin1String("</infNFe>"));
    if (inicio < 0 || fim < inicio)
        return qHash(xmlGerado);
    return qHash(QStringView(xmlGerado).sliced(inicio, fim - inicio));
}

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
    const TipoDeArquivo tipo = tipoDeArquivo(bytes);
    switch (tipo.conteudo) {
    case Conteudo::Ignorado:
        r.ignorado = tipo.motivo;
        return r;
    case Conteudo::Defeituoso:
        r.falha = tipo.motivo;
        return r;
    case Conteudo::Evento:
        r.eventos = TNotasFiscais::LerEventosDosBytes(bytes);
        if (r.eventos.isEmpty())
            r.ignorado = mensagemEventoSemEfeito();
        return r;
    case Conteudo::NFe:
        break;
    }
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
            const std::size_t conteudo = digestoDoConteudo(nota.GerarXML());
            nota.NomeArq = entrada.nome;
            // A batch keeps the models only: the texts they were read from and regenerated to
            // would triple its memory.
            nota.XMLOriginal.clear();
            nota.XMLAssinado.clear();
            nota.NFeR.Leitor.Arquivo.clear();
            r.notas.push_back({entrada.nome, chaveArquivo, componente, i, conteudo});
        }
    } catch (const std::exception& e) {
        r.notas.clear();
        r.falha = textoDoErro(e);
    }
    return r;
}

bool comProtocolo(const TNFe& nfe) { return nfe.procNFe.cStat != 0 || !nfe.procNFe.nProt.isEmpty(); }

// How much a copy proves about its invoice: a cancellation outranks an authorisation, which
// outranks a copy without protocol.
int forcaDaEvidencia(const NotaLote& nota)
{
    if (nota.situacao() == SituacaoDocumento::Cancelada)
        return 3;
    return comProtocolo(nota.nfe()) ? 2 : 1;
}

QString motivoDaEscolha(const NotaLote& mantida, const NotaLote& outra)
{
    const int a = forcaDaEvidencia(mantida), b = forcaDaEvidencia(outra);
    if (a == b)
        return QStringLiteral("a primeira lida");
    return a == 3 ? QStringLiteral("cancelada") : QStringLiteral("com protocolo");
}

// The keys a document answers to: the one its file wrote (or was rebuilt) and its protocol's.
QStringList chavesDaNota(const NotaLote& nota)
{
    QStringList chaves{nota.chave()};
    const QString& protocolo = nota.nfe().procNFe.chNFe;
    if (!protocolo.isEmpty() && protocolo != chaves.constFirst())
        chaves.append(protocolo);
    return chaves;
}

// Every event of the batch applied to the documents it names, whatever file and order they came
// in; an event naming no document of the batch is kept to be reported.
void aplicarEventos(std::vector<NotaLote>& notas, const std::vector<EventoLote>& eventos, Lote& lote)
{
    QHash<QString, std::vector<std::size_t>> porChave;
    for (std::size_t i = 0; i < notas.size(); ++i)
        for (const QString& chave : chavesDaNota(notas[i]))
            porChave[chave].push_back(i);
    // Corrections in order of their sequence, so the latest stands whatever order the files came.
    std::vector<const EventoLote*> ordem;
    for (const EventoLote& e : eventos)
        ordem.push_back(&e);
    std::stable_sort(ordem.begin(), ordem.end(),
                     [](const EventoLote* a, const EventoLote* b) { return a->evento.nSeqEvento < b->evento.nSeqEvento; });
    for (const EventoLote* e : ordem) {
        if (!e->evento.Registrado()) {
            lote.avisos.push_back({e->arquivo, QStringLiteral("%1 da NF-e %2 não registrado pela SEFAZ (%3 - %4): sem efeito")
                                                   .arg(e->evento.Descricao(), e->evento.chNFe)
                                                   .arg(e->evento.cStat)
                                                   .arg(e->evento.xMotivo)});
            continue;
        }
        const auto achadas = porChave.constFind(e->evento.chNFe);
        bool daNota = false;
        if (achadas != porChave.constEnd())
            for (const std::size_t i : *achadas)
                if (EventoDoDocumento(notas[i].nfe(), e->evento)) {
                    AplicarEvento(notas[i].nfe(), e->evento);
                    daNota = true;
                }
        if (!daNota)
            lote.eventosSemNota.push_back(*e);
    }
}

} // namespace

TNFe& NotaLote::nfe() { return componente->NotasFiscais.GetItem(documento).NFe; }

SituacaoDocumento NotaLote::situacao() const { return situacaoDoDocumento(nfe()); }

const TNFe& NotaLote::nfe() const { return componente->NotasFiscais.GetItem(documento).NFe; }

QString NotaLote::chave() const
{
    return chaveArquivo.isEmpty() ? CaracteresChave(nfe().infNFe.ID) : chaveArquivo;
}

QList<TEventoNFe> eventosDasEntradas(const Entradas& entradas)
{
    QList<TEventoNFe> eventos;
    for (const Entrada& e : entradas.arquivos) {
        QByteArray inicio = e.bytes.left(4096);
        if (!e.caminho.isEmpty()) {
            // Opened as every input is: a special file is never an event file, and is not waited on.
            util::LeituraArquivo aberto;
            const int fd = util::abrirArquivoComum(e.caminho, limites::BytesDoArquivo, aberto);
            if (fd < 0)
                continue;
            inicio.resize(4096);
            const ssize_t lidos = ::read(fd, inicio.data(), static_cast<size_t>(inicio.size()));
            ::close(fd);
            inicio.resize(std::max<qsizetype>(lidos, 0));
        }
        if (!comecaComoEvento(inicio))
            continue;
        try {
            eventos += TNotasFiscais::LerEventosDosBytes(e.caminho.isEmpty() ? e.bytes : TNotasFiscais::LerBytes(e.caminho));
        } catch (const std::exception&) {
            // A file that cannot be read is reported when its turn comes.
        }
    }
    return eventos;
}

EventosPorChave::EventosPorChave(const QList<TEventoNFe>& eventos)
{
    for (const TEventoNFe& e : eventos)
        porChave_[e.chNFe].append(e);
    for (QList<TEventoNFe>& daChave : porChave_)
        std::stable_sort(daChave.begin(), daChave.end(),
                         [](const TEventoNFe& a, const TEventoNFe& b) { return a.nSeqEvento < b.nSeqEvento; });
}

void EventosPorChave::aplicar(TNFe& nfe) const
{
    QStringList chaves{nfe.procNFe.chNFe, CaracteresChave(nfe.infNFe.ID), CaracteresChave(nfe.infNFe.IDArquivo)};
    chaves.removeDuplicates();
    chaves.removeAll(QString());
    for (const QString& chave : chaves)
        for (const TEventoNFe& e : porChave_.value(chave))
            if (e.Registrado())
                AplicarEvento(nfe, e);
}

bool somadaNoLote(const Lote& lote, const NotaLote& nota)
{
    if (lote.notas.size() == 1)
        return true;
    const SituacaoDocumento situacao = nota.situacao();
    if (situacao == SituacaoDocumento::Homologacao)
        return lote.somenteHomologacao;
    return entraNasSomas(situacao);
}

QString mensagemDoEventoSemNota(const EventoLote& e)
{
    return QStringLiteral("%1 (%2) da NF-e %3: a nota não está no lote")
        .arg(e.evento.Descricao(), e.evento.tpEvento, e.evento.chNFe);
}

QString mensagemLoteVazio() { return QStringLiteral("Nenhuma NF-e foi lida."); }

QString mensagemEventoSemEfeito() { return QStringLiteral("evento da NF-e sem o registro da SEFAZ (retEvento): sem efeito"); }

Lote carregarLote(const QStringList& caminhos, const OpcoesCarga& opcoes)
{
    // Cancelling stops the folder walk and the archive reading too, not only the loading.
    LimitesZip limites = opcoes.limites;
    if (!limites.cancelar)
        limites.cancelar = opcoes.cancelar;
    return carregarEntradas(coletarEntradas(caminhos, limites), opcoes);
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
    lote.ignorados = std::move(entradas.ignorados);
    lote.cancelado = opcoes.cancelar && opcoes.cancelar->load();
    if (lote.cancelado)
        return lote;
    std::vector<NotaLote> lidas;
    std::vector<EventoLote> eventos;
    for (std::size_t i = 0; i < resultados.size(); ++i) {
        Resultado& r = resultados[i];
        const QString& nome = entradas.arquivos[i].nome;
        if (!r.falha.isEmpty())
            lote.falhas.push_back({nome, r.falha});
        else if (!r.ignorado.isEmpty())
            lote.ignorados.push_back({nome, r.ignorado});
        for (const TEventoNFe& e : r.eventos)
            eventos.push_back({nome, e});
        for (NotaLote& nota : r.notas)
            lidas.push_back(std::move(nota));
    }
    lote.eventos = static_cast<int>(eventos.size());
    aplicarEventos(lidas, eventos, lote);

    // One document per key: the copy with the best evidence, in the place the key was first met.
    QHash<QString, std::size_t> vistas;   // key -> its document in lote.notas
    for (NotaLote& nota : lidas) {
        const QString chave = nota.chave();
        const auto primeira = chave.isEmpty() ? vistas.constEnd() : vistas.constFind(chave);
        if (primeira == vistas.constEnd()) {
            if (!chave.isEmpty())
                vistas.insert(chave, lote.notas.size());
            lote.notas.push_back(std::move(nota));
            continue;
        }
        NotaLote& atual = lote.notas[*primeira];
        const bool trocar = forcaDaEvidencia(nota) > forcaDaEvidencia(atual);
        const NotaLote& mantida = trocar ? nota : atual;
        const NotaLote& descartada = trocar ? atual : nota;
        lote.repetidas.push_back({descartada.arquivo, QStringLiteral("chave de acesso %1 repetida; mantida a cópia de %2 (%3)")
                                                          .arg(chave, mantida.arquivo, motivoDaEscolha(mantida, descartada))});
        if (nota.conteudo != atual.conteudo)
            lote.copiasDiferentes.push_back({chave, mantida.arquivo, descartada.arquivo});
        if (trocar)
            atual = std::move(nota);
    }
    lote.somenteHomologacao = !lote.notas.empty() && std::all_of(lote.notas.begin(), lote.notas.end(), [](const NotaLote& n) {
        return n.situacao() == SituacaoDocumento::Homologacao;
    });
    return lote;
}

} // namespace lote
