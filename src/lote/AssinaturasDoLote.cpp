/*
 * Checks the signatures of a batch that is already loaded, in two steps. First, worker threads
 * read each invoice's text again and write what they find into a result vector, the batch itself
 * only being read. Then a separate call copies those results into the batch by index, so its
 * invoices must keep their order and number between the two.
 */
#include "lote/AssinaturasDoLote.h"

#include <mutex>

#include "dados/TextoErro.h"
#include "lote/EmParalelo.h"

namespace lote {

namespace {

// The signatures of one file's text, kept while the next invoice comes from the same file.
struct UltimoArquivo {
    bool lido = false;
    QString caminho;
    qint64 texto = -1;
    std::vector<Assinatura> assinaturas;
    QString falha;

    // Archive entries have an empty caminho and are told apart by where their text starts in the
    // records; files on disk are told apart by caminho.
    bool e(const NotaLote& nota) const { return lido && texto == nota.texto.inicio && caminho == nota.caminho; }
};

Assinatura assinaturaDaNota(const Lote& lote, const NotaLote& nota, const CadeiaConfianca* cadeia, UltimoArquivo& ultimo)
{
    if (!ultimo.e(nota)) {
        // The key is stored before the read, so a file that fails is not read again for its next
        // invoice: falha answers for it.
        ultimo = {true, nota.caminho, nota.texto.inicio, {}, {}};
        try {
            ultimo.assinaturas = conferirAssinaturas(textoGuardado(lote, nota), cadeia);
        } catch (const std::exception& e) {
            ultimo.falha = textoDoErro(e);
        }
    }
    if (ultimo.falha.isEmpty())
        return assinaturaDoDocumento(ultimo.assinaturas, nota.resumo ? nota.resumo->id : QString(), nota.documento);
    Assinatura a;
    a.estado = EstadoAssinatura::NaoVerificavel;
    a.motivo = ultimo.falha;
    return a;
}

} // namespace

std::vector<AssinaturaDaNota> conferirAssinaturasDoLote(const Lote& lote, const OpcoesAssinaturas& opcoes)
{
    const int n = static_cast<int>(lote.notas.size());
    std::vector<AssinaturaDaNota> assinaturas(lote.notas.size());
    auto cancelado = [&opcoes] { return opcoes.cancelar && opcoes.cancelar->load(); };
    std::mutex progresso;
    int feitas = 0;
    emParalelo(n, opcoes.tarefas, cancelado, [&] {
        // Each thread keeps the signatures of the last file it read, for the file's next invoice.
        return [&, ultimo = UltimoArquivo()](int i) mutable {
            const auto k = static_cast<std::size_t>(i);
            // What the signature says is weighed here too, away from the window's thread.
            NotaLote nota = lote.notas[k];
            nota.assinaturaConferida = std::make_shared<const Assinatura>(assinaturaDaNota(lote, nota, opcoes.cadeia.get(), ultimo));
            // Each index has its own element, so this needs no lock.
            AssinaturaDaNota& a = assinaturas[k];
            a.assinatura = nota.assinaturaConferida;
            a.texto = textoDaAssinatura(nota);
            acrescentarAssinatura(nota, a.achados);
            std::lock_guard<std::mutex> trava(progresso);
            ++feitas;
            if (opcoes.progresso)
                opcoes.progresso(feitas, n);
        };
    });
    // Cancelling after the last invoice still discards everything.
    if (cancelado())
        return {};
    return assinaturas;
}

void aplicarAssinaturas(Lote& lote, const std::vector<AssinaturaDaNota>& assinaturas)
{
    // An empty result, as from a cancelled check, changes nothing.
    for (std::size_t i = 0; i < lote.notas.size() && i < assinaturas.size(); ++i) {
        NotaLote& nota = lote.notas[i];
        nota.assinaturaConferida = assinaturas[i].assinatura;
        if (nota.resumo) {
            // Replaced by a copy, so whoever shares the old summary sees no change.
            auto resumo = std::make_shared<ResumoNota>(*nota.resumo);
            resumo->assinatura = assinaturas[i].texto;
            nota.resumo = std::move(resumo);
        }
    }
}

} // namespace lote
