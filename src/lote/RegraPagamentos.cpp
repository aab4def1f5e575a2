#include "lote/Regras.h"

#include <cstdlib>

#include "nfe/NFe.h"

namespace lote {

void conferirPagamentos(const NotaLote& nota, std::vector<Achado>& achados)
{
    const TNFe& nfe = nota.nfe();
    Currency pago;
    for (const TpagCollectionItem& p : nfe.pag)
        pago += p.vPag;
    // No payment group, or only "no payment" lines (returns, adjustments): nothing to compare.
    if (nfe.pag.Count() == 0 || pago.isZero())
        return;
    const Currency liquido = pago - nfe.pag.vTroco;
    const Currency centavo = Currency::fromRaw(Currency::Scale / 100);
    const Currency diferenca = liquido - nfe.Total.ICMSTot.vNF;
    // Before layout 4.00 the change was not declared: paying more than the total is normal there.
    const bool semTroco = nfe.infNFe.Versao() < 4;
    const bool falta = diferenca < -centavo;
    const bool sobra = diferenca > centavo && !semTroco;
    if (falta || sobra)
        achados.push_back(achadoDaNota(nota, QStringLiteral("vPag"), nfe.Total.ICMSTot.vNF, liquido,
                                       nfe.pag.vTroco.isZero()
                                           ? QStringLiteral("os pagamentos não somam o valor da nota")
                                           : QStringLiteral("os pagamentos, menos o troco, não somam o valor da nota")));
}

} // namespace lote
