// Figures of the whole document reader on a large generated invoice: header, items, totals,
// payment and protocol through SetXMLString.

#include <QElapsedTimer>
#include <QString>

#include <cstdio>
#include <cstdlib>

#include "support/GeradorNFe.h"
#include "nfe/NFe.h"
#include "util/Win1252.h"

#ifdef LEITOR_HAVE_PUGIXML
#include <pugixml.hpp>
#endif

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
        const qint64 ns = relogio.nsecsElapsed();
        lidos = nfe.Det.Count();
        if (melhor < 0 || ns < melhor)
            melhor = ns;
    }
    std::printf("%d itens (%d lidos), %lld bytes: LerXml em %.3f ms (melhor de %d)\n", itens, lidos,
                static_cast<long long>(documento.size()), melhor / 1e6, voltas);
#ifdef LEITOR_HAVE_PUGIXML
    // The yardstick: a plain DOM parse of the same bytes, no field converted.
    qint64 melhorDom = -1;
    for (int v = 0; v < voltas; ++v) {
        QElapsedTimer relogio;
        relogio.start();
        pugi::xml_document dom;
        dom.load_buffer(documento.constData(), static_cast<size_t>(documento.size()), pugi::parse_default,
                        pugi::encoding_latin1);
        const qint64 ns = relogio.nsecsElapsed();
        if (melhorDom < 0 || ns < melhorDom)
            melhorDom = ns;
    }
    std::printf("pugixml (DOM, mesmos bytes): %.3f ms (melhor de %d)\n", melhorDom / 1e6, voltas);
#endif
    return 0;
}
