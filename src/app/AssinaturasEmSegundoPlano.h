#pragma once

#include <QObject>
#include <QString>

#include <atomic>
#include <memory>
#include <thread>
#include <vector>

#include "lote/AssinaturasDoLote.h"

struct ResultadoLote;

// Checks the signatures of a batch already on screen, on other threads, while the window goes
// on; reports progress and the end through signals delivered on the window's thread.
class AssinaturasEmSegundoPlano : public QObject {
    Q_OBJECT
public:
    explicit AssinaturasEmSegundoPlano(QObject* pai = nullptr);
    ~AssinaturasEmSegundoPlano() override;

    // Starts checking the batch's signatures, against the chain it was loaded with; the batch is
    // kept until the check ends. False when a check is already running.
    bool iniciar(std::shared_ptr<ResultadoLote> resultado);
    // Stops the check under way and waits for its threads: nothing is given to the batch.
    void cancelar();
    bool ocupada() const { return trabalho_.joinable(); }
    // The batch checked, once `terminou` came: its signatures go to it with aplicarAssinaturas.
    std::shared_ptr<ResultadoLote> resultado() const { return resultado_; }
    std::vector<lote::AssinaturaDaNota> tomarAssinaturas() { return std::move(assinaturas_); }
    // Why the check itself could not finish; empty when it did.
    const QString& falha() const { return falha_; }

signals:
    void progresso(int feitas, int total);
    void terminou();

private:
    std::thread trabalho_;
    std::atomic<bool> cancelar_{false};
    int geracao_ = 0;   // the check under way; changed only on the window's thread
    std::shared_ptr<ResultadoLote> resultado_;
    std::vector<lote::AssinaturaDaNota> assinaturas_;
    QString falha_;
};
