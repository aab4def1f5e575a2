// Figures of the field reader on a large invoice: the item loop's pattern of one group
// extraction per item and group, then many field reads on the same group.

#include <QElapsedTimer>
#include <QString>

#include <cstdio>

#include "support/GeradorNFe.h"
#include "nfe/Leitor.h"
#include "util/Win1252.h"

// Builds one invoice in memory, cuts out each item's text in document order and feeds it to a
// single TLeitor that lives through the whole run. For every item it extracts the nested groups
// level by level and reads a fixed list of names from each. The elapsed time is printed with the
// number of reads.
int main(int argc, char** argv)
{
    const int itens = argc > 1 ? std::atoi(argv[1]) : 990;
    const QByteArray documento = util::toWin1252(QString::fromUtf8(gerarNFe(itens)));

    static const char* const camposProd[] = {"cProd", "cEAN", "xProd", "NCM", "CEST", "CFOP", "uCom", "qCom",
                                             "vUnCom", "vProd", "cEANTrib", "uTrib", "qTrib", "vUnTrib",
                                             "vFrete", "vSeg", "vDesc", "vOutro", "indTot", "xPed", "nItemPed"};
    static const char* const camposICMS[] = {"orig", "CST", "CSOSN", "modBC", "pRedBC", "vBC", "pICMS", "vICMS",
                                             "modBCST", "pMVAST", "pRedBCST", "vBCST", "pICMSST", "vICMSST",
                                             "vBCFCP", "pFCP", "vFCP", "vICMSDeson", "motDesICMS"};

    // The clock starts once the document has been generated and converted, so only slicing,
    // extraction and reads are timed.
    QElapsedTimer relogio;
    relogio.start();
    TLeitor leitor;
    double soma = 0;
    int lidos = 0;
    qsizetype pos = 0;
    for (;;) {
        const qsizetype ini = documento.indexOf("<det nItem=", pos);
        if (ini < 0)
            break;
        const qsizetype fim = documento.indexOf("</det>", ini);
        // 6 is the length of "</det>", so the next search starts just past this item.
        pos = fim + 6;
        leitor.Arquivo = "Item " + documento.mid(ini, pos - ini);
        leitor.rExtrai(1, "det");
        // Read between the level 1 and level 2 extractions, because infAdProd sits directly under
        // det, not inside prod. It isn't counted in lidos.
        leitor.lerTexto("infAdProd");
        leitor.rExtrai(2, "prod");
        for (const char* c : camposProd) {
            // soma mixes text lengths with decimal values and only gives the reads a visible
            // result.
            soma += leitor.lerTexto(c).size();
            ++lidos;
        }
        leitor.rExtrai(2, "imposto");
        leitor.rExtrai(3, "ICMS");
        for (const char* c : camposICMS) {
            soma += leitor.lerDecimal(tcDe2, c);
            ++lidos;
        }
        // The same eight names are asked of all three groups, so lookups of absent fields are
        // timed too. Reads per item: 21 + 19 + 3 × 8 = 64.
        for (const char* grupo : {"IPI", "PIS", "COFINS"}) {
            leitor.rExtrai(3, grupo);
            for (const char* c : {"CST", "vBC", "pIPI", "vIPI", "pPIS", "vPIS", "pCOFINS", "vCOFINS"}) {
                soma += leitor.lerDecimal(tcDe2, c);
                ++lidos;
            }
        }
    }
    const qint64 ms = relogio.elapsed();
    std::printf("%d itens, %lld bytes: %d campos lidos em %lld ms (soma %.2f)\n", itens,
                static_cast<long long>(documento.size()), lidos, static_cast<long long>(ms), soma);
    return 0;
}
