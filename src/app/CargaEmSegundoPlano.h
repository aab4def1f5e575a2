#pragma once

#include <QObject>
#include <QStringList>

#include <atomic>
#include <memory>
#include <thread>
#include <vector>

#include "lote/AssinaturasDoLote.h"
#include "lote/CargaLote.h"
#include "lote/Conferencia.h"
#include "lote/TabelasLote.h"
#include "lote/VisaoLote.h"

// Everything the window shows of a batch, built away from the window: the invoices, the item
// table and summaries across them, the findings and the lists that show them.
struct ResultadoLote {
    QStringList caminhos;
    // The chain the signatures are checked against, after the lists are shown.
    std::shared_ptr<const lote::CadeiaConfianca> cadeia;
    lote::Lote lote;
    lote::TabelasLote tabelas;
    std::unique_ptr<lote::TabelaItensLote> todosOsItens;
    std::unique_ptr<lote::TabelaNotas> notas;
    std::unique_ptr<lote::TabelaAchados> tabelaAchados;     // the findings, one row each
    std::unique_ptr<lote::TabelaOcorrencias> ocorrencias;
    bool assinaturasConferidas = false;     // aplicarAssinaturas gave them to the lists
};

// What the status bar says of a batch loaded: "8 NF-e lidas, 42 itens, 27 achados na
// conferência; 1 arquivo não lido e 0 avisos (veja "Não lidos")." Files are counted as files (a
// file of several documents that fails is one), apart from the warnings read files may bring.
QString textoDaCarga(const ResultadoLote& resultado);

// Builds a ResultadoLote for what the user opened; `aviso` (about `arquivoDoAviso`) heads the
// batch's warnings when given.
ResultadoLote montarResultado(const QStringList& caminhos, const lote::OpcoesCarga& opcoes = {},
                              const QString& arquivoDoAviso = {}, const QString& aviso = {});

// Gives the batch the signatures checked after it was shown (lote::conferirAssinaturasDoLote):
// each invoice's line in the list changes in place, and their findings join the list.
void aplicarAssinaturas(ResultadoLote& resultado, const std::vector<lote::AssinaturaDaNota>& assinaturas);

// Loads a batch on other threads while the window goes on; reports progress and the end
// through signals delivered on the window's thread.
class CargaEmSegundoPlano : public QObject {
    Q_OBJECT
public:
    explicit CargaEmSegundoPlano(QObject* pai = nullptr);
    ~CargaEmSegundoPlano() override;

    // Starts loading, with the chain of certification the settings name; false when a load is
    // already running.
    bool iniciar(const QStringList& caminhos);
    // Asks the running load to stop: the entries under way finish, nothing else begins, and
    // the load ends without a result.
    void cancelar();
    bool ocupada() const { return trabalho_.joinable(); }
    // The finished load's result, once `terminou` came; nothing after a cancel.
    std::shared_ptr<ResultadoLote> tomarResultado() { return std::move(resultado_); }

signals:
    void progresso(int feitos, int total, int falhas);
    void terminou(bool cancelada);

private:
    std::thread trabalho_;
    std::atomic<bool> cancelar_{false};
    std::shared_ptr<ResultadoLote> resultado_;
};
