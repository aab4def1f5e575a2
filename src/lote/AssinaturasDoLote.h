#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <vector>

#include "lote/Assinatura.h"
#include "lote/CargaLote.h"
#include "lote/Conferencia.h"

namespace lote {

struct OpcoesAssinaturas {
    std::shared_ptr<const CadeiaConfianca> cadeia;
    int tarefas = 0;    // threads; 0 = one per core
    // When set, no invoice is begun once it holds true, and the result is empty.
    const std::atomic<bool>* cancelar = nullptr;
    // Called after each invoice, from the threads but never two at a time.
    std::function<void(int feitas, int total)> progresso;
};

// What the check says of one invoice's signature: the signature, as the list of invoices says it,
// and the findings it gives, as conferirNota would have named them.
struct AssinaturaDaNota {
    std::shared_ptr<const Assinatura> assinatura;
    QString texto;
    std::vector<Achado> achados;
};

// The signature of each invoice of a batch loaded without checking them and keeping where its
// files' texts are read again (OpcoesCarga::assinaturas off, guardarTextos on), in the batch's
// order: each file's text is read again and checked as the load would have checked it. A text
// that cannot be read again gives a signature not verifiable, with the reason. Empty when
// cancelled.
std::vector<AssinaturaDaNota> conferirAssinaturasDoLote(const Lote& lote, const OpcoesAssinaturas& opcoes = {});

// Gives each invoice its signature, and its summary the signature's text; the invoice's
// findings then include what the signature says (registroDe, achadosDe).
void aplicarAssinaturas(Lote& lote, const std::vector<AssinaturaDaNota>& assinaturas);

} // namespace lote
