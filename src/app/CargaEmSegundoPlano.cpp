#include "app/CargaEmSegundoPlano.h"

#include <QMetaObject>
#include <QSet>

#include <malloc.h>

#include <future>

#include "app/ConfiguracoesJanela.h"
#include "app/RitmoDoProgresso.h"

ResultadoLote montarResultado(const QStringList& caminhos, const lote::OpcoesCarga& opcoes, const QString& arquivoDoAviso,
                              const QString& aviso)
{
    ResultadoLote r;
    r.caminhos = caminhos;
    // Each invoice is kept as what the lists show, its items and findings in the batch's records:
    // the model of the invoice chosen is made again from its file when it is shown.
    lote::OpcoesCarga comRegistros = opcoes;
    comRegistros.registrar = lote::registrarJanela;
    comRegistros.guardarTextos = true;
    // The signatures cost more than all the rest: they are checked once the lists are on screen.
    comRegistros.assinaturas = false;
    r.cadeia = opcoes.cadeia;
    r.lote = lote::carregarLote(caminhos, comRegistros);
    if (!aviso.isEmpty())
        r.lote.avisos.insert(r.lote.avisos.begin(), {arquivoDoAviso, aviso});
    if (r.lote.cancelado)
        return r;
    // The findings' lists on a thread of their own while the item table is made: both only read
    // the batch and its records.
    auto listas = std::async(std::launch::async, [&r] {
        // The findings are their list's rows; the workbook reads them again from the records.
        std::vector<int> notaDoAchado;
        const std::vector<lote::Achado> achados = lote::conferirLoteComNotas(r.lote, notaDoAchado);
        r.notas = lote::tabelaDeNotas(r.lote, achados, notaDoAchado);
        r.tabelaAchados = lote::tabelaDeAchados(r.lote, achados, notaDoAchado);
    });
    try {
        r.tabelas = lote::montarTabelas(r.lote);
        r.todosOsItens = lote::tabelaDeTodosOsItens(r.lote, r.tabelas);
    } catch (...) {
        listas.wait();
        throw;
    }
    listas.get();
    // The rows are the list's now: one copy of them.
    r.tabelas.itens->definir({});
    // What the loading threads held in flight goes back to the system, not kept for later.
    malloc_trim(0);
    r.ocorrencias = lote::tabelaDeOcorrencias(r.lote, r.tabelas);
    return r;
}

void aplicarAssinaturas(ResultadoLote& r, const std::vector<lote::AssinaturaDaNota>& assinaturas)
{
    lote::aplicarAssinaturas(r.lote, assinaturas);
    lote::acrescentarAssinaturas(r.lote, assinaturas, *r.notas, *r.tabelaAchados);
    r.assinaturasConferidas = true;
}

QString textoDaCarga(const ResultadoLote& r)
{
    QSet<QString> arquivosNaoLidos;
    int avisos = 0;
    for (const auto& l : r.ocorrencias->dados()) {
        if (l.tipo == QLatin1String("falhou") || l.tipo == QLatin1String("ignorado"))
            arquivosNaoLidos.insert(l.arquivo);
        else
            ++avisos;
    }
    const int naoLidos = static_cast<int>(arquivosNaoLidos.size());
    QString texto = QStringLiteral("%1 NF-e lidas, %2 itens, %3 achados na conferência")
                        .arg(r.lote.notas.size())
                        .arg(r.todosOsItens->linhas())
                        .arg(r.tabelaAchados->linhas());
    if (naoLidos > 0 || avisos > 0)
        texto += QStringLiteral("; %1 %2 não lido%3 e %4 aviso%5 (veja \"Não lidos\")")
                     .arg(naoLidos)
                     .arg(naoLidos == 1 ? QStringLiteral("arquivo") : QStringLiteral("arquivos"))
                     .arg(naoLidos == 1 ? QString() : QStringLiteral("s"))
                     .arg(avisos)
                     .arg(avisos == 1 ? QString() : QStringLiteral("s"));
    return texto + QLatin1Char('.');
}

CargaEmSegundoPlano::CargaEmSegundoPlano(QObject* pai) : QObject(pai) {}

CargaEmSegundoPlano::~CargaEmSegundoPlano()
{
    cancelar_ = true;
    if (trabalho_.joinable())
        trabalho_.join();
}

bool CargaEmSegundoPlano::iniciar(const QStringList& caminhos)
{
    if (trabalho_.joinable())
        return false;
    cancelar_ = false;
    resultado_.reset();
    const QString cadeia = configuracoes::caminhoDaCadeia();
    trabalho_ = std::thread([this, caminhos, cadeia] {
        lote::OpcoesCarga opcoes;
        opcoes.cancelar = &cancelar_;
        // A chain that cannot be read is said, and the batch loads without it.
        QString avisoDaCadeia;
        if (!cadeia.isEmpty()) {
            try {
                opcoes.cadeia = lote::CadeiaConfianca::ler(cadeia);
            } catch (const std::exception& e) {
                avisoDaCadeia = QStringLiteral("cadeia de certificação não usada: %1").arg(QString::fromUtf8(e.what()));
            }
        }
        RitmoDoProgresso ritmo;
        opcoes.progresso = [this, &ritmo](int feitos, int total, int falhas) {
            if (!ritmo.passa(feitos, total))
                return;
            QMetaObject::invokeMethod(this, [this, feitos, total, falhas] { emit progresso(feitos, total, falhas); },
                                      Qt::QueuedConnection);
        };
        auto r = std::make_unique<ResultadoLote>();
        try {
            *r = montarResultado(caminhos, opcoes, avisoDaCadeia.isEmpty() ? QString() : cadeia, avisoDaCadeia);
        } catch (const std::exception& e) {
            // Nothing of a batch is left half-made: what failed is listed with its reason.
            r = std::make_unique<ResultadoLote>();
            r->caminhos = caminhos;
            r->lote.falhas.push_back({caminhos.join(QStringLiteral(", ")), QString::fromLocal8Bit(e.what())});
            r->notas = lote::tabelaDeNotas(r->lote, {}, {});
            r->todosOsItens = lote::tabelaDeTodosOsItens(r->lote, r->tabelas);
            r->tabelaAchados = lote::tabelaDeAchados(r->lote, {}, {});
            r->ocorrencias = lote::tabelaDeOcorrencias(r->lote, r->tabelas);
        }
        const bool cancelada = cancelar_.load() || r->lote.cancelado;
        // Handed to the window's thread, which ends this one before anyone reads the result.
        std::shared_ptr<ResultadoLote> pronto(std::move(r));
        QMetaObject::invokeMethod(this, [this, cancelada, pronto] {
            if (trabalho_.joinable())
                trabalho_.join();
            resultado_ = cancelada ? nullptr : pronto;
            emit terminou(cancelada);
        }, Qt::QueuedConnection);
    });
    return true;
}

void CargaEmSegundoPlano::cancelar() { cancelar_ = true; }
