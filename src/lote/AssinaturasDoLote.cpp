#include "lote/AssinaturasDoLote.h"

#include <algorithm>
#include <mutex>
#include <thread>

#include "dados/TextoErro.h"

namespace lote {

namespace {

// The signatures of one file's text, kept while the next invoice comes from the same file.
struct UltimoArquivo {
    bool lido = false;
    QString caminho;
    qint64 texto = -1;
    std::vector<Assinatura> assinaturas;
    QString falha;

    bool e(const NotaLote& nota) const { return lido && texto == nota.texto.inicio && caminho == nota.caminho; }
};

Assinatura assinaturaDaNota(const Lote& lote, const NotaLote& nota, const CadeiaConfianca* cadeia, UltimoArquivo& ultimo)
{
    if (!ultimo.e(nota)) {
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
    std::atomic<int> proxima{0};
    std::mutex progresso;
    int feitas = 0;
    auto trabalhar = [&] {
        UltimoArquivo ultimo;
        for (int i = proxima++; i < n && !cancelado(); i = proxima++) {
            const auto k = static_cast<std::size_t>(i);
            // What the signature says is weighed here too, away from the window's thread.
            NotaLote nota = lote.notas[k];
            nota.assinaturaConferida = std::make_shared<const Assinatura>(assinaturaDaNota(lote, nota, opcoes.cadeia.get(), ultimo));
            AssinaturaDaNota& a = assinaturas[k];
            a.assinatura = nota.assinaturaConferida;
            a.texto = textoDaAssinatura(nota);
            acrescentarAssinatura(nota, a.achados);
            std::lock_guard<std::mutex> trava(progresso);
            ++feitas;
            if (opcoes.progresso)
                opcoes.progresso(feitas, n);
        }
    };
    const int tarefas = opcoes.tarefas > 0 ? opcoes.tarefas : static_cast<int>(std::thread::hardware_concurrency());
    std::vector<std::thread> threads;
    for (int t = 1; t < std::max(1, std::min(tarefas, n)); ++t)
        threads.emplace_back(trabalhar);
    trabalhar();
    for (auto& t : threads)
        t.join();
    if (cancelado())
        return {};
    return assinaturas;
}

void aplicarAssinaturas(Lote& lote, const std::vector<AssinaturaDaNota>& assinaturas)
{
    for (std::size_t i = 0; i < lote.notas.size() && i < assinaturas.size(); ++i) {
        NotaLote& nota = lote.notas[i];
        nota.assinaturaConferida = assinaturas[i].assinatura;
        if (nota.resumo) {
            auto resumo = std::make_shared<ResumoNota>(*nota.resumo);
            resumo->assinatura = assinaturas[i].texto;
            nota.resumo = std::move(resumo);
        }
    }
}

} // namespace lote
