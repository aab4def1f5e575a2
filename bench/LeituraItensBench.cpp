// Figures for reading the items of large generated invoices.
#include <QElapsedTimer>

#include <cstdio>

#include "support/GeradorNFe.h"
#include "nfe/NFe.h"

// Parses each generated invoice several times into a fresh TNFe and reports the fastest run,
// checking the item count after every parse.
int main()
{
    for (int itens : {10, 100, 990, 5000}) {
        const QByteArray xml = gerarNFe(itens);
        QElapsedTimer relogio;
        const int repeticoes = itens >= 990 ? 5 : 50;
        // -1 means no run has been timed yet, so the first one always sets the best.
        qint64 melhor = -1;
        for (int r = 0; r < repeticoes; ++r) {
            relogio.start();
            TNFe nfe;
            nfe.SetXMLString(xml);
            // Taken before the count check, which therefore stays out of the figure.
            const qint64 ns = relogio.nsecsElapsed();
            if (melhor < 0 || ns < melhor)
                melhor = ns;
            if (nfe.Det.Count() != itens)
                std::printf("erro: %d itens lidos de %d\n", nfe.Det.Count(), itens);
        }
        std::printf("%5d itens, %8lld bytes: leitura em %8.3f ms (melhor de %d)\n", itens,
                    static_cast<long long>(xml.size()), melhor / 1e6, repeticoes);
    }
}
