// Figures of loading a file as the window does (Clear, then LoadFromFile with regeneration) on
// generated invoices of growing size, beside a plain DOM parse of the same bytes by pugixml;
// then the peak memory of `leitor-ean-cli json` (and `json --compacto`) on the largest one,
// beside the same command on a one-item invoice (what the process needs before any invoice).
//   bench_carga [ITEMS...]      (default: 1 50 500 990)

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>


#ifdef LEITOR_HAVE_PUGIXML
#include <pugixml.hpp>
#endif

#include "ExecucaoCli.h"
#include "support/GeradorNFe.h"
#include "nfe/NFeComponent.h"

namespace {

// Peak memory in KiB of the command-line tool next to this program; -1 when it failed.
long picoDoCli(const QStringList& argumentos)
{
    const Medida m = executar(cliAoLado(), argumentos);
    return m.status == 0 ? m.picoKiB : -1;
}

// Median time in milliseconds of `vezes` runs of f.
template <class F>
double medianaMs(int vezes, F f)
{
    std::vector<double> tempos;
    for (int i = 0; i < vezes; ++i) {
        QElapsedTimer relogio;
        relogio.start();
        f();
        tempos.push_back(relogio.nsecsElapsed() / 1e6);
    }
    std::sort(tempos.begin(), tempos.end());
    return tempos[tempos.size() / 2];
}

} // namespace

int main(int argc, char** argv)
{
    std::vector<int> tamanhos;
    for (int i = 1; i < argc; ++i)
        tamanhos.push_back(std::atoi(argv[i]));
    if (tamanhos.empty())
        tamanhos = {1, 50, 500, 990};

    QTemporaryDir pasta;
    TNFeComponent componente;
    TNotasFiscais& notas = componente.NotasFiscais;

    std::printf("%6s %10s %12s %12s %12s %8s\n", "itens", "bytes", "carga ms", "sem regen ms", "pugixml ms", "razao");
    QString maior;
    int maiorItens = 0;
    for (const int itens : tamanhos) {
        const QByteArray bytes = gerarNFe(itens);
        const QString caminho = pasta.filePath(QStringLiteral("nfe-%1.xml").arg(itens));
        QFile arquivo(caminho);
        if (!arquivo.open(QIODevice::WriteOnly) || arquivo.write(bytes) != bytes.size())
            return 1;
        arquivo.close();
        if (itens > maiorItens) {
            maior = caminho;
            maiorItens = itens;
        }

        const int vezes = itens >= 500 ? 15 : 60;
        const double carga = medianaMs(vezes, [&] {
            notas.Clear();
            notas.LoadFromFile(caminho, true);
        });
        if (notas.Count() != 1 || notas.GetItem(0).NFe.Det.Count() != itens) {
            std::fprintf(stderr, "%d itens: carregou %d documento(s)\n", itens, notas.Count());
            return 1;
        }
        const double semRegen = medianaMs(vezes, [&] {
            notas.Clear();
            notas.LoadFromFile(caminho, false);
        });
        double dom = 0;
#ifdef LEITOR_HAVE_PUGIXML
        dom = medianaMs(vezes, [&] {
            pugi::xml_document documento;
            documento.load_buffer(bytes.constData(), static_cast<size_t>(bytes.size()));
        });
#endif
        std::printf("%6d %10lld %12.3f %12.3f %12.3f %8.1f\n", itens, static_cast<long long>(bytes.size()), carga,
                    semRegen, dom, dom > 0 ? carga / dom : 0.0);
    }

    // Peak memory of the json command, which streams its text: the largest invoice, plain and
    // compact, beside a one-item invoice.
    const QString um = pasta.filePath(QStringLiteral("nfe-um.xml"));
    QFile arquivoUm(um);
    if (!arquivoUm.open(QIODevice::WriteOnly) || arquivoUm.write(gerarNFe(1)) <= 0)
        return 1;
    arquivoUm.close();
    const long base = picoDoCli({QStringLiteral("json"), um});
    const long pico = picoDoCli({QStringLiteral("json"), maior});
    const long compacto = picoDoCli({QStringLiteral("json"), QStringLiteral("--compacto"), maior});
    std::printf("\njson, pico de memoria (MiB): %d itens %.1f, com --compacto %.1f; 1 item %.1f\n", maiorItens,
                pico / 1024.0, compacto / 1024.0, base / 1024.0);
    return 0;
}
