// Figures of the whole document reader on a large generated invoice: header, items, totals,
// payment and protocol through SetXMLString.

#include <QElapsedTimer>
#include <QString>

#include <cstdio>
#include <cstdlib>

#include "GeradorNFe.h"
#include "nfe/NFe.h"
#include "util/Win1252.h"

int main(int argc, char** argv)
{
    const int itens = argc > 1 ? std::atoi(argv[1]) : 990;
    const int voltas = argc > 2 ? std::atoi(argv[2]) : 5;
    const QByteArray documento = util::toWin1252(QString::fromUtf8(gerarNFe(itens)));

    qint64 melhor = -1;
    int lidos = 0;
    for (int v = 0; v < voltas; ++v) {
        QElapsedTimer relogio;
        relogio.start();
        TNFe nfe;
        nfe.SetXMLString(documento);
        const qint64 ms = relogio.elapsed();
        lidos = nfe.Det.Count();
        if (melhor < 0 || ms < melhor)
            melhor = ms;
    }
    std::printf("%d itens (%d lidos), %lld bytes: LerXml em %lld ms (melhor de %d)\n", itens, lidos,
                static_cast<long long>(documento.size()), static_cast<long long>(melhor), voltas);
    return 0;
}
