#include "lote/CargaLote.h"

#include <QBuffer>
#include <QHash>

#include <algorithm>
#include <atomic>
#include <mutex>

#include <unistd.h>

#include "dados/TextoErro.h"
#include "lote/EmParalelo.h"
#include "lote/TipoDeArquivo.h"
#include "nfe/Limites.h"
#include "nfe/NFe.h"
#include "nfe/NFeComponent.h"
#include "nfe/NFeException.h"
#include "nfe/NFeNotasFiscais.h"
#include "util/ArquivoComum.h"
#include "util/CNPJChaveAcesso.h"
#include "util/CodificacaoXml.h"
#include "util/Errors.h"

namespace lote {

namespace {

// What loading one entry gave: its invoices or events, or why it was skipped or failed.
struct Resultado {
    std::vector<NotaLote> notas;
    QList<TEventoNFe> eventos;
    QString ignorado;
    QString falha;
    QStringList avisos;     // how the file's text was written, when worth a word
    std::vector<QByteArray> registros;  // per document, when the load keeps records
    QByteArray texto;                   // an archive entry's text, compressed, when the load keeps it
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

// The documents of a file's text, read as a batch reads them: the texts not kept, the key the
// file carries seen before a document is regenerated.
std::shared_ptr<TNFeComponent> componenteDoTexto(QByteArray& bytes)
{
    auto componente = std::make_shared<TNFeComponent>();
    TNotasFiscais& notas = componente->NotasFiscais;
    notas.GuardarTextos = false;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    notas.LoadFromStream(buffer, false);
    return componente;
}

Resultado carregar(const Entrada& entrada, const OpcoesCarga& opcoes, EventosDoLote* eventos)
{
    Resultado r;
    QByteArray bytes = entrada.bytes;
    std::size_t digestoDoArquivo = 0;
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
        if (opcoes.guardarTextos)
            digestoDoArquivo = qHash(bytes);
    }
    // A UTF-16 file is looked at and read as the same text in UTF-8.
    if (QByteArray utf8 = Utf16ParaUtf8(bytes); !utf8.isNull())
        bytes = std::move(utf8);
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
        auto componente = componenteDoTexto(bytes);
        TNotasFiscais& notas = componente->NotasFiscais;
        if (notas.Count() == 0) {
            r.ignorado = ENFeAusente::mensagem();
            return r;
        }
        r.avisos = notas.AvisosDaLeitura;
        // The signatures need the text as written, which is let go once the models are made.
        const std::vector<Assinatura> assinaturas =
            opcoes.assinaturas ? conferirAssinaturas(bytes, opcoes.cadeia.get()) : std::vector<Assinatura>();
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
            NotaLote n;
            n.arquivo = entrada.nome;
            n.chaveArquivo = chaveArquivo;
            n.componente = componente;
            n.documento = i;
            n.conteudo = conteudo;
            if (opcoes.assinaturas)
                n.assinaturaConferida = std::make_shared<const Assinatura>(assinaturaDoDocumento(assinaturas, nota.NFe.infNFe.ID, i));
            r.notas.push_back(std::move(n));
        }
        if (opcoes.registrar) {
            // The batch's events were read first: each document gets them now, its record is made
            // with its final standing, and its model is let go.
            for (NotaLote& n : r.notas) {
                if (eventos)
                    eventos->aplicar(n);
                r.registros.push_back(opcoes.registrar(n));
            }
            for (NotaLote& n : r.notas) {
                n.ficha = n.fichaDoModelo();
                n.componente.reset();
                n.caminho = entrada.caminho;
                n.digestoDoArquivo = digestoDoArquivo;
                // What the record needed of the signature is in it; kept for every invoice of a
                // month, the certificate's texts would be most of what stays in memory. A model
                // made again is checked as the load checked it, so it keeps it.
                if (!opcoes.guardarTextos)
                    n.assinaturaConferida.reset();
            }
            // A file on disk is read again from the disk; an archive's entry is copied,
            // compressed (a fifth of its size): the temporary folder is often memory.
            if (opcoes.guardarTextos && entrada.caminho.isEmpty())
                r.texto = qCompress(bytes, 1);
        }
    } catch (const std::exception& e) {
        r.notas.clear();
        r.registros.clear();
        r.falha = textoDoErro(e);
    }
    return r;
}

// How much a copy proves about its invoice: a cancellation outranks an authorisation, which
// outranks a copy without protocol.
int forcaDaEvidencia(const NotaLote& nota)
{
    if (nota.situacao() == SituacaoDocumento::Cancelada)
        return 3;
    return nota.comProtocolo() ? 2 : 1;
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
    const QString protocolo = nota.chaveDoProtocolo();
    if (!protocolo.isEmpty() && protocolo != chaves.constFirst())
        chaves.append(protocolo);
    return chaves;
}

} // namespace

QByteArray textoGuardado(const Lote& lote, const NotaLote& nota)
{
    if (lote.registros && nota.texto.inicio >= 0)
        return qUncompress(lote.registros->ler(nota.texto));
    if (nota.caminho.isEmpty())
        throw util::Exception(QStringLiteral("%1: a nota não foi guardada para ser exibida.").arg(nota.arquivo));
    QByteArray bytes = TNotasFiscais::LerBytes(nota.caminho);
    if (qHash(bytes) != nota.digestoDoArquivo)
        throw util::Exception(
            QStringLiteral("%1: o arquivo mudou depois que o lote foi aberto; abra o lote de novo.").arg(nota.arquivo));
    if (QByteArray utf8 = Utf16ParaUtf8(bytes); !utf8.isNull())
        bytes = std::move(utf8);
    return bytes;
}

NotaLote notaComModelo(const Lote& lote, std::size_t indice)
{
    NotaLote nota = lote.notas.at(indice);
    if (nota.componente)
        return nota;
    // Read as the load read it: the same text, regenerated, then given the batch's events.
    QByteArray bytes = textoGuardado(lote, nota);
    auto componente = componenteDoTexto(bytes);
    TNotasFiscais& notas = componente->NotasFiscais;
    if (nota.documento >= notas.Count())
        throw util::Exception(QStringLiteral("%1: a nota não foi achada de novo no texto guardado.").arg(nota.arquivo));
    NotaFiscal& documento = notas.GetItem(nota.documento);
    documento.GerarXML();
    documento.NomeArq = nota.arquivo;
    documento.XMLOriginal.clear();
    documento.XMLAssinado.clear();
    documento.NFeR.Leitor.Arquivo.clear();
    nota.componente = std::move(componente);
    if (lote.eventosDoLote) {
        // The standing comes from the model again, as when the document was loaded.
        std::optional<FichaNota> ficha = std::move(nota.ficha);
        nota.ficha.reset();
        lote.eventosDoLote->aplicar(nota);
        nota.ficha = std::move(ficha);
    }
    return nota;
}

const Assinatura& NotaLote::assinatura() const
{
    static const Assinatura naoConferida;
    return assinaturaConferida ? *assinaturaConferida : naoConferida;
}

TNFe& NotaLote::nfe() { return componente->NotasFiscais.GetItem(documento).NFe; }

const TNFe& NotaLote::nfe() const { return componente->NotasFiscais.GetItem(documento).NFe; }

SituacaoDocumento NotaLote::situacao() const { return ficha ? ficha->situacao : situacaoDoDocumento(nfe()); }

QString NotaLote::chave() const
{
    if (ficha)
        return ficha->chave;
    return chaveArquivo.isEmpty() ? CaracteresChave(nfe().infNFe.ID) : chaveArquivo;
}

QString NotaLote::textoDaSituacao() const { return ficha ? ficha->textoSituacao : textoDaSituacaoComMotivo(nfe()); }

QString NotaLote::chaveDoProtocolo() const { return ficha ? ficha->chaveProtocolo : nfe().procNFe.chNFe; }

bool NotaLote::comProtocolo() const
{
    return ficha ? ficha->comProtocolo : nfe().procNFe.cStat != 0 || !nfe().procNFe.nProt.isEmpty();
}

FichaNota NotaLote::fichaDoModelo() const
{
    FichaNota f{chave(), chaveDoProtocolo(), textoDaSituacao(), situacao(), comProtocolo()};
    // The protocol names the invoice's own key, nearly always: one text kept for both.
    if (f.chaveProtocolo == f.chave)
        f.chaveProtocolo = f.chave;
    return f;
}

EventosDoLote::EventosDoLote(std::vector<EventoLote> eventos)
    : ordem_(std::move(eventos)), usados_(new std::atomic<bool>[std::max<std::size_t>(ordem_.size(), 1)])
{
    // Corrections in order of their sequence, so the latest stands whatever order the files came.
    std::stable_sort(ordem_.begin(), ordem_.end(),
                     [](const EventoLote& a, const EventoLote& b) { return a.evento.nSeqEvento < b.evento.nSeqEvento; });
    for (std::size_t i = 0; i < ordem_.size(); ++i) {
        usados_[i] = false;
        if (ordem_[i].evento.Registrado())
            porChave_[ordem_[i].evento.chNFe].push_back(i);
    }
}

void EventosDoLote::aplicar(NotaLote& nota)
{
    if (porChave_.isEmpty())
        return;
    std::vector<std::size_t> daNota;
    for (const QString& chave : chavesDaNota(nota))
        if (const auto achados = porChave_.constFind(chave); achados != porChave_.constEnd())
            daNota.insert(daNota.end(), achados->begin(), achados->end());
    std::sort(daNota.begin(), daNota.end());
    daNota.erase(std::unique(daNota.begin(), daNota.end()), daNota.end());
    for (const std::size_t i : daNota)
        if (EventoDoDocumento(nota.nfe(), ordem_[i].evento)) {
            AplicarEvento(nota.nfe(), ordem_[i].evento);
            usados_[i] = true;
        }
}

void EventosDoLote::concluir(Lote& lote) const
{
    for (std::size_t i = 0; i < ordem_.size(); ++i) {
        const EventoLote& e = ordem_[i];
        if (!e.evento.Registrado())
            lote.avisos.push_back({e.arquivo, QStringLiteral("%1 da NF-e %2 não registrado pela SEFAZ (%3 - %4): sem efeito")
                                                  .arg(e.evento.Descricao(), e.evento.chNFe)
                                                  .arg(e.evento.cStat)
                                                  .arg(e.evento.xMotivo)});
        else if (!usados_[i])
            lote.eventosSemNota.push_back(e);
    }
}

std::vector<EventoLote> eventosLoteDasEntradas(const Entradas& entradas, const LimitesZip& limites)
{
    std::vector<EventoLote> eventos;
    auto doArquivo = [&](const Entrada& e) {
        QByteArray inicio = e.bytes.left(4096);
        if (!e.caminho.isEmpty()) {
            // Opened as every input is: a special file is never an event file, and is not waited on.
            util::LeituraArquivo aberto;
            const int fd = util::abrirArquivoComum(e.caminho, limites::BytesDoArquivo, aberto);
            if (fd < 0)
                return;
            inicio.resize(4096);
            const ssize_t lidos = ::read(fd, inicio.data(), static_cast<size_t>(inicio.size()));
            ::close(fd);
            inicio.resize(std::max<qsizetype>(lidos, 0));
        }
        try {
            QByteArray bytes;
            // A UTF-16 file is told and read as its text in UTF-8, as the load reads it.
            const bool utf16 = inicio.startsWith("\xff\xfe") || inicio.startsWith("\xfe\xff");
            if (utf16) {
                bytes = e.caminho.isEmpty() ? e.bytes : TNotasFiscais::LerBytes(e.caminho);
                if (QByteArray utf8 = Utf16ParaUtf8(bytes); !utf8.isNull())
                    bytes = std::move(utf8);
                inicio = bytes.left(4096);
            }
            if (!comecaComoEvento(inicio))
                return;
            if (!utf16)
                bytes = e.caminho.isEmpty() ? e.bytes : TNotasFiscais::LerBytes(e.caminho);
            for (const TEventoNFe& ev : TNotasFiscais::LerEventosDosBytes(bytes))
                eventos.push_back({e.nome, ev});
        } catch (const std::exception&) {
            // A file that cannot be read is reported when its turn comes.
        }
    };
    for (const Entrada& e : entradas.arquivos) {
        if (!e.zip) {
            doArquivo(e);
            continue;
        }
        // An archive is read once more for its events, one at a time, as the load reads it.
        const Entradas doZip = expandirZip(e, limites);
        for (const Entrada& dentro : doZip.arquivos)
            doArquivo(dentro);
    }
    return eventos;
}

QList<TEventoNFe> eventosDasEntradas(const Entradas& entradas)
{
    QList<TEventoNFe> eventos;
    for (EventoLote& e : eventosLoteDasEntradas(entradas))
        eventos.append(std::move(e.evento));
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

namespace {

// Cancelling stops the folder walk and the archive reading too, not only the loading.
LimitesZip limitesComCancelamento(const OpcoesCarga& opcoes)
{
    LimitesZip limites = opcoes.limites;
    if (!limites.cancelar)
        limites.cancelar = opcoes.cancelar;
    return limites;
}

} // namespace

Lote carregarLote(const QStringList& caminhos, const OpcoesCarga& opcoes)
{
    return carregarEntradas(coletarEntradas(caminhos, limitesComCancelamento(opcoes), true), opcoes);
}

Lote carregarEntradas(Entradas entradas, const OpcoesCarga& opcoes)
{
    // Files on disk are read as they are loaded; an archive is read when its turn comes and its
    // entries let go as each is loaded, so one archive at most is in memory at a time.
    // Every document read, in the entries' order, in one array: what stays of each for the whole
    // batch is most of what grows with the month. Of the other results, only those of the files
    // that have something to say (failed, skipped, warned, events) are kept, with their names.
    std::vector<NotaLote> lidas;
    lidas.reserve(entradas.arquivos.size());
    struct ComOcorrencia {
        QString nome;
        Resultado resultado;
    };
    std::vector<ComOcorrencia> comOcorrencias;
    std::vector<Ocorrencia> falhasDosZips, ignoradosDosZips;
    int total = static_cast<int>(entradas.arquivos.size());
    int feitos = 0, falhas = static_cast<int>(entradas.falhas.size());
    std::mutex avisos;
    auto cancelado = [&opcoes] { return opcoes.cancelar && opcoes.cancelar->load(); };
    // A load that keeps records needs every event before the first document is recorded.
    std::unique_ptr<EventosDoLote> eventosPrevios;
    std::shared_ptr<Registros> registros;
    if (opcoes.registrar) {
        eventosPrevios = std::make_unique<EventosDoLote>(eventosLoteDasEntradas(entradas, limitesComCancelamento(opcoes)));
        registros = std::make_shared<Registros>(opcoes.registrosEmMemoria);
    }

    // Loads a run of entries on several threads, their results kept in the entries' order.
    auto carregarGrupo = [&](std::vector<Entrada>& grupo) {
        const int n = static_cast<int>(grupo.size());
        if (n == 0)
            return;
        std::vector<Resultado> doGrupo(grupo.size());
        std::vector<bool> feito(grupo.size(), false);
        emParalelo(n, opcoes.tarefas, cancelado, [&] {
            return [&](int i) {
                const auto k = static_cast<std::size_t>(i);
                doGrupo[k] = carregar(grupo[k], opcoes, eventosPrevios.get());
                // An archive entry's bytes are not needed once it is loaded.
                grupo[k].bytes = QByteArray();
                std::lock_guard<std::mutex> trava(avisos);
                feito[k] = true;
                ++feitos;
                if (!doGrupo[k].falha.isEmpty())
                    ++falhas;
                if (opcoes.progresso)
                    opcoes.progresso(feitos, total, falhas);
            };
        });
        // Entries not begun (a cancelled load) are left out, as if never met.
        for (std::size_t k = 0; k < grupo.size(); ++k)
            if (feito[k]) {
                Resultado& r = doGrupo[k];
                if (registros) {
                    for (std::size_t d = 0; d < r.registros.size(); ++d)
                        r.notas[d].registro = registros->gravar(r.registros[d]);
                    r.registros = {};
                    if (!r.texto.isNull()) {
                        const Registros::Posicao texto = registros->gravar(r.texto);
                        for (NotaLote& n : r.notas)
                            n.texto = texto;
                        r.texto = QByteArray();
                    }
                }
                for (NotaLote& nota : r.notas)
                    lidas.push_back(std::move(nota));
                r.notas = {};
                if (!r.falha.isEmpty() || !r.ignorado.isEmpty() || !r.avisos.isEmpty() || !r.eventos.isEmpty())
                    comOcorrencias.push_back({grupo[k].nome, std::move(r)});
            }
    };
    // The files in flight at once: enough to keep every thread busy, few enough that what they
    // hold does not grow with the batch when the load keeps records.
    constexpr std::size_t TamanhoDoGrupo = 256;

    // A cancelled load: an archive not read is no entry looked at.
    auto esquecerZipsNaoLidos = [&] {
        for (const Entrada& resto : entradas.arquivos)
            if (resto.zip && !resto.caminho.isEmpty())
                --total;
    };
    std::vector<Entrada> grupo;
    for (Entrada& entrada : entradas.arquivos) {
        if (cancelado()) {
            esquecerZipsNaoLidos();
            break;
        }
        if (!entrada.zip) {
            grupo.push_back(std::move(entrada));
            if (grupo.size() >= TamanhoDoGrupo) {
                carregarGrupo(grupo);
                grupo.clear();
            }
            continue;
        }
        carregarGrupo(grupo);
        grupo.clear();
        if (cancelado()) {
            esquecerZipsNaoLidos();
            break;
        }
        Entradas doZip = expandirZip(entrada, limitesComCancelamento(opcoes));
        // Read: no longer an archive waiting.
        entrada.caminho.clear();
        falhas += static_cast<int>(doZip.falhas.size());
        falhasDosZips.insert(falhasDosZips.end(), doZip.falhas.begin(), doZip.falhas.end());
        ignoradosDosZips.insert(ignoradosDosZips.end(), doZip.ignorados.begin(), doZip.ignorados.end());
        // The archive counts as its entries.
        total += static_cast<int>(doZip.arquivos.size()) - 1;
        for (std::size_t i = 0; i < doZip.arquivos.size(); i += TamanhoDoGrupo) {
            std::vector<Entrada> parte(std::make_move_iterator(doZip.arquivos.begin() + static_cast<std::ptrdiff_t>(i)),
                                       std::make_move_iterator(doZip.arquivos.begin()
                                                               + static_cast<std::ptrdiff_t>(std::min(i + TamanhoDoGrupo, doZip.arquivos.size()))));
            carregarGrupo(parte);
        }
        if (doZip.arquivos.empty()) {
            std::lock_guard<std::mutex> trava(avisos);
            if (opcoes.progresso)
                opcoes.progresso(feitos, total, falhas);
        }
    }
    carregarGrupo(grupo);

    Lote lote;
    lote.registros = std::move(registros);
    lote.registrosSemAssinatura = opcoes.registrar && !opcoes.assinaturas;
    lote.arquivos = total;
    lote.falhas = std::move(entradas.falhas);
    lote.falhas.insert(lote.falhas.end(), falhasDosZips.begin(), falhasDosZips.end());
    lote.ignorados = std::move(entradas.ignorados);
    lote.ignorados.insert(lote.ignorados.end(), ignoradosDosZips.begin(), ignoradosDosZips.end());
    lote.cancelado = cancelado();
    if (lote.cancelado)
        return lote;
    std::vector<EventoLote> eventos;
    for (ComOcorrencia& c : comOcorrencias) {
        const QString& nome = c.nome;
        const Resultado& r = c.resultado;
        if (!r.falha.isEmpty())
            lote.falhas.push_back({nome, r.falha});
        else if (!r.ignorado.isEmpty())
            lote.ignorados.push_back({nome, r.ignorado});
        for (const QString& aviso : r.avisos)
            lote.avisos.push_back({nome, aviso});
        for (const TEventoNFe& e : r.eventos)
            eventos.push_back({nome, e});
    }
    comOcorrencias = std::vector<ComOcorrencia>();
    entradas.arquivos = std::vector<Entrada>();
    // Room kept for files that held no document (events, others) or for archives' entries is
    // given back, unless it is little.
    if (lidas.capacity() > lidas.size() + lidas.size() / 8)
        lidas.shrink_to_fit();
    if (eventosPrevios) {
        // Applied as each document was loaded.
        lote.eventos = eventosPrevios->quantos();
        eventosPrevios->concluir(lote);
        if (opcoes.guardarTextos)
            lote.eventosDoLote = std::move(eventosPrevios);
    } else {
        lote.eventos = static_cast<int>(eventos.size());
        EventosDoLote doLote(std::move(eventos));
        for (NotaLote& nota : lidas)
            doLote.aplicar(nota);
        doLote.concluir(lote);
    }

    // One document per key: the copy with the best evidence, in the place the key was first met.
    // Kept in place, the documents that stay moved to the front.
    QHash<QString, std::size_t> vistas;   // key -> its document among those kept
    std::size_t mantidas = 0;
    for (NotaLote& nota : lidas) {
        const QString chave = nota.chave();
        const auto primeira = chave.isEmpty() ? vistas.constEnd() : vistas.constFind(chave);
        if (primeira == vistas.constEnd()) {
            if (!chave.isEmpty())
                vistas.insert(chave, mantidas);
            if (&lidas[mantidas] != &nota)
                lidas[mantidas] = std::move(nota);
            ++mantidas;
            continue;
        }
        NotaLote& atual = lidas[*primeira];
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
    lidas.erase(lidas.begin() + static_cast<std::ptrdiff_t>(mantidas), lidas.end());
    lote.notas = std::move(lidas);
    lote.somenteHomologacao = !lote.notas.empty() && std::all_of(lote.notas.begin(), lote.notas.end(), [](const NotaLote& n) {
        return n.situacao() == SituacaoDocumento::Homologacao;
    });
    return lote;
}

} // namespace lote
