#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <vector>

#include "lote/Assinatura.h"
#include "lote/CargaLote.h"

namespace lote {

struct OpcoesAssinaturas {
    std::shared_ptr<const CadeiaConfianca> cadeia;
    int tarefas = 0;    // threads; 0 = one per core
    // When set, no invoice is begun once it holds true, and the result is empty.
    const std::atomic<bool>* cancelar = nullptr;
    // Called after each invoice, from the threads but never two at a time.
    std::function<void(int feitas, int total)> progresso;
};

// The signature of each invoice of a batch loaded without checking them and keeping where its
// files' texts are read again (OpcoesCarga::assinaturas off, guardarTextos on), in the batch's
// order: each file's text is read again and checked as the load would have checked it. A text
// that cannot be read again gives a signature not verifiable, with the reason.
std::vector<std::shared_ptr<const Assinatura>> conferirAssinaturasDoLote(const Lote& lote,
                                                                          const OpcoesAssinaturas& opcoes = {});

// Gives each invoice its signature, and its summary the signature's text; the invoice's
// findings then include what the signature says (registroDe, achadosDe).
void aplicarAssinaturas(Lote& lote, const std::vector<std::shared_ptr<const Assinatura>>& assinaturas);

} // namespace lote
