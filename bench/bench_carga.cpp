// Figures of loading a file as the window does (Clear, then LoadFromFile with regeneration) on
// generated invoices of growing size, beside a plain DOM parse of the same bytes by pugixml.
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

#include "GeradorNFe.h"
#include "nfe/NFeComponent.h"

namespace {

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
    for (const int itens : tamanhos) {
        const QByteArray bytes = gerarNFe(itens);
        const QString caminho = pasta.filePath(QStringLiteral("nfe-%1.xml").arg(itens));
        QFile arquivo(caminho);
        if (!arquivo.open(QIODevice::WriteOnly) || arquivo.write(bytes) != bytes.size())
            return 1;
        arquivo.close();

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
    return 0;
}
