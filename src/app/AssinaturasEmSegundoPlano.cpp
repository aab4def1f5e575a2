#include "app/AssinaturasEmSegundoPlano.h"

#include <QMetaObject>

#include <malloc.h>

#include <new>

#include "app/CargaEmSegundoPlano.h"
#include "app/RitmoDoProgresso.h"
#include "dados/TextoErro.h"

AssinaturasEmSegundoPlano::AssinaturasEmSegundoPlano(QObject* pai) : QObject(pai) {}

AssinaturasEmSegundoPlano::~AssinaturasEmSegundoPlano() { cancelar(); }

bool AssinaturasEmSegundoPlano::iniciar(std::shared_ptr<ResultadoLote> resultado)
{
    if (trabalho_.joinable() || !resultado)
        return false;
    cancelar_ = false;
    resultado_ = std::move(resultado);
    assinaturas_.clear();
    falha_.clear();
    // What a check cancelled had already posted is not taken for the next one's.
    const int geracao = ++geracao_;
    trabalho_ = std::thread([this, r = resultado_, geracao] {
        lote::OpcoesAssinaturas opcoes;
        opcoes.cadeia = r->cadeia;
        opcoes.cancelar = &cancelar_;
        RitmoDoProgresso ritmo;
        opcoes.progresso = [this, geracao, &ritmo](int feitas, int total) {
            if (!ritmo.passa(feitas, total))
                return;
            QMetaObject::invokeMethod(this, [this, feitas, total, geracao] {
                if (geracao == geracao_)
                    emit progresso(feitas, total);
            }, Qt::QueuedConnection);
        };
        auto assinaturas = std::make_shared<std::vector<lote::AssinaturaDaNota>>();
        QString falha;
        try {
            *assinaturas = lote::conferirAssinaturasDoLote(r->lote, opcoes);
        } catch (const std::bad_alloc&) {
            // Each file's own failure is its signature's; this is the check's.
            falha = QStringLiteral("memória insuficiente.");
        } catch (const std::exception& e) {
            falha = textoDoErro(e);
        }
        // What the check's threads held goes back to the system, not kept for later.
        malloc_trim(0);
        if (cancelar_)
            return;
        // Handed to the window's thread, which ends this one before anyone reads them.
        QMetaObject::invokeMethod(this, [this, assinaturas, falha, geracao] {
            if (geracao != geracao_ || !trabalho_.joinable())
                return;
            trabalho_.join();
            assinaturas_ = std::move(*assinaturas);
            falha_ = falha;
            emit terminou();
        }, Qt::QueuedConnection);
    });
    return true;
}

void AssinaturasEmSegundoPlano::cancelar()
{
    ++geracao_;
    cancelar_ = true;
    if (trabalho_.joinable())
        trabalho_.join();
    resultado_.reset();
    assinaturas_.clear();
}
