/*
 * Finds each item's row through a hash from the pair of CST and cClassTrib to a position in
 * `linhas`, then adds the item's values there.
 */
#include "dados/ResumoIBSCBS.h"

#include <QHash>

void calcResumoIBSCBS(const std::vector<ItemGrade>& itens, std::vector<LinhaResumoIBSCBS>& linhas)
{
    QHash<QString, std::size_t> indice;
    // Rows already in `linhas` are indexed first, so their pairs receive more sums instead of
    // second rows.
    for (std::size_t i = 0; i < linhas.size(); ++i)
        indice.insert(linhas[i].cst + QLatin1Char('\n') + linhas[i].cClassTrib, i);
    for (const ItemGrade& item : itens) {
        if (item.cstIbsCbs.isEmpty() && item.cClassTrib.isEmpty() && !item.valorIbs && !item.valorCbs && !item.valorIs)
            continue;
        const QString chave = item.cstIbsCbs + QLatin1Char('\n') + item.cClassTrib;
        auto it = indice.constFind(chave);
        if (it == indice.constEnd()) {
            // The new position is the size before push_back, so this insert comes first.
            it = indice.insert(chave, linhas.size());
            linhas.push_back({item.cstIbsCbs, item.cClassTrib, {}, {}, {}, {}});
        }
        LinhaResumoIBSCBS& l = linhas[*it];
        l.base += item.baseIbsCbs.value_or(Currency());
        l.ibs += item.valorIbs.value_or(Currency());
        l.cbs += item.valorCbs.value_or(Currency());
        l.is += item.valorIs.value_or(Currency());
    }
}
