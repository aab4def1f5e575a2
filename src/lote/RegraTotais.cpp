#include "lote/Regras.h"

#include <cstdlib>

#include "nfe/NFe.h"

namespace lote {

namespace {

struct Soma {
    const char* campo;
    Currency TICMSTot::*total;
    Currency (*doItem)(const TDetCollectionItem&);
};

// A service item of a conjugated invoice: its value goes to the services' total.
bool servico(const TDetCollectionItem& d) { return !d.Imposto.ISSQN.cListServ.isEmpty(); }

// What each total of ICMSTot adds up over the items. vProd counts only the goods marked to make
// up the invoice's total.
const Soma Somas[] = {
    {"vProd", &TICMSTot::vProd,
     [](const TDetCollectionItem& d) {
         return d.Prod.IndTot == itSomaTotalNFe && !servico(d) ? d.Prod.vProd : Currency();
     }},
    {"vDesc", &TICMSTot::vDesc, [](const TDetCollectionItem& d) { return d.Prod.vDesc; }},
    {"vFrete", &TICMSTot::vFrete, [](const TDetCollectionItem& d) { return d.Prod.vFrete; }},
    {"vSeg", &TICMSTot::vSeg, [](const TDetCollectionItem& d) { return d.Prod.vSeg; }},
    {"vOutro", &TICMSTot::vOutro, [](const TDetCollectionItem& d) { return d.Prod.vOutro; }},
    {"vICMS", &TICMSTot::vICMS, [](const TDetCollectionItem& d) { return d.Imposto.ICMS.vICMS; }},
    {"vICMSDeson", &TICMSTot::vICMSDeson, [](const TDetCollectionItem& d) { return d.Imposto.ICMS.vICMSDeson; }},
    {"vST", &TICMSTot::vST, [](const TDetCollectionItem& d) { return d.Imposto.ICMS.vICMSST; }},
    {"vFCP", &TICMSTot::vFCP, [](const TDetCollectionItem& d) { return d.Imposto.ICMS.vFCP; }},
    {"vFCPST", &TICMSTot::vFCPST, [](const TDetCollectionItem& d) { return d.Imposto.ICMS.vFCPST; }},
    {"vII", &TICMSTot::vII, [](const TDetCollectionItem& d) { return d.Imposto.II.vII; }},
    {"vIPI", &TICMSTot::vIPI, [](const TDetCollectionItem& d) { return d.Imposto.IPI.vIPI; }},
    {"vIPIDevol", &TICMSTot::vIPIDevol, [](const TDetCollectionItem& d) { return d.vIPIDevol; }},
};

bool difere(Currency a, Currency b, Currency tolerancia) { return std::llabs((a - b).raw()) > tolerancia.raw(); }

} // namespace

void conferirTotais(const NotaLote& nota, std::vector<Achado>& achados)
{
    const TNFe& nfe = nota.nfe();
    const TICMSTot& tot = nfe.Total.ICMSTot;
    // Each item's values are rounded to the cent on their own, so the sums may drift by a cent
    // per item from a total computed once.
    const Currency tolerancia = Currency::fromRaw(std::max(1, nfe.Det.Count()) * Currency::Scale / 100);
    for (const Soma& s : Somas) {
        Currency soma;
        for (const TDetCollectionItem& d : nfe.Det)
            soma += s.doItem(d);
        if (difere(soma, tot.*s.total, tolerancia))
            achados.push_back(achadoDaNota(nota, QString::fromLatin1(s.campo), soma, tot.*s.total,
                                           QStringLiteral("o total não confere com a soma dos itens")));
    }
    // Imports carry customs charges into the total each in its own way (in the goods' value, in
    // other expenses, in the ICMS base): their total is not held to the formula.
    for (const TDetCollectionItem& d : nfe.Det)
        if (d.Prod.CFOP.startsWith(QLatin1Char('3')))
            return;
    // The invoice's total from its parts; services of a conjugated invoice add their value. The
    // exempted ICMS is taken off only by some invoices, so either form is accepted.
    const Currency semDesoneracao = tot.vProd - tot.vDesc + tot.vST + tot.vFCPST + tot.vFrete + tot.vSeg + tot.vOutro
        + tot.vII + tot.vIPI + tot.vIPIDevol + nfe.Total.ISSQNtot.vServ;
    const Currency comDesoneracao = semDesoneracao - tot.vICMSDeson;
    if (difere(comDesoneracao, tot.vNF, tolerancia) && difere(semDesoneracao, tot.vNF, tolerancia))
        achados.push_back(achadoDaNota(nota, QStringLiteral("vNF"), comDesoneracao, tot.vNF,
                                       QStringLiteral("o valor da nota não confere com a soma dos seus componentes")));
}

} // namespace lote
