/*
 * Walks the item table once and adds each item's seven amounts to two summaries, one keyed by tax
 * class and one by CFOP. Both go through the same find-or-append step, so they differ only in
 * their key. The amounts are worked out as Currency, but a row that gathers several items is
 * updated through doubles.
 */
#include "app/dados/CalcResumo.h"

#include <QStringList>

#include <array>

#include "app/dados/TabelaMemoria.h"
#include "util/NumberFormat.h"

namespace {

// Same order as the amounts built in calcResumo: the two arrays are paired by index, so a change
// to one needs the same change in the other.
const std::array<QString, 7> CamposValor = {
    QStringLiteral("totalprod"), QStringLiteral("ipi"), QStringLiteral("frete"), QStringLiteral("seguro"),
    QStringLiteral("outros"), QStringLiteral("subst"), QStringLiteral("total")};

QString chaveTributaria(TTabelaMemoria& prod)
{
    // The code is compared as a number's text, hence "0" in the lists and not "00".
    const QString c = util::FloatToStr(prod.FieldByName(QStringLiteral("cst")).AsFloat());
    static const QStringList substituicao = {QStringLiteral("10"), QStringLiteral("30"), QStringLiteral("60"),
                                             QStringLiteral("70"), QStringLiteral("201"), QStringLiteral("202"),
                                             QStringLiteral("203"), QStringLiteral("500")};
    static const QStringList comAliquota = {QStringLiteral("0"), QStringLiteral("20"), QStringLiteral("90"),
                                            QStringLiteral("101"), QStringLiteral("102"), QStringLiteral("103")};
    if (substituicao.contains(c))
        return QStringLiteral("F");
    // These codes are split by rate, so two items with code 0 and different rates get separate
    // rows. A code in neither list, such as 40, falls to "I/N".
    if (comAliquota.contains(c))
        return util::FloatToStr(prod.FieldByName(QStringLiteral("icmsaliq")).AsFloat());
    return QStringLiteral("I/N");
}

// A later item is added to the stored double in extended precision: present value and amount
// both scaled by 10000, as money and floats mix on the platform.
double somar(double presente, Currency valor)
{
    // With 0.1 present and an amount of 0.25 (raw 2500): (1000 + 2500) / 10000 = 0.35.
    const long double s = (static_cast<long double>(presente) * Currency::Scale + static_cast<long double>(valor.raw())) / Currency::Scale;
    return static_cast<double>(s);
}

void acumular(TTabelaMemoria& resumo, const QString& campoChave, const QString& chave, const std::array<Currency, 7>& valores)
{
    // The first item of a key is stored as Currency; only later ones pass through somar.
    if (resumo.Locate(campoChave, chave)) {
        resumo.Edit();
        for (std::size_t i = 0; i < CamposValor.size(); ++i) {
            TCampo& f = resumo.FieldByName(CamposValor[i]);
            f.SetAsFloat(somar(f.AsFloat(), valores[i]));
        }
    } else {
        resumo.Append();
        resumo.FieldByName(campoChave).SetAsString(chave);
        for (std::size_t i = 0; i < CamposValor.size(); ++i)
            resumo.FieldByName(CamposValor[i]).SetAsCurrency(valores[i]);
    }
    resumo.Post();
}

} // namespace

void calcResumo(TTabelaMemoria& cds_prod, TTabelaMemoria& cds_resumo, TTabelaMemoria& cds_cfop)
{
    // Neither summary is emptied here: a call on tables already filled adds to their rows.
    cds_prod.First();
    while (!cds_prod.Eof()) {
        const QString chave = chaveTributaria(cds_prod);
        auto valor = [&](const char* nome) { return cds_prod.FieldByName(QString::fromLatin1(nome)).AsCurrency(); };
        // The discount lowers the product amount and, through it, the total: 100 less 10, with IPI
        // 5 and freight 3, gives 90 and a total of 98.
        const Currency P = valor("totalprod") - valor("desconto");
        const Currency I = valor("ipivalor");
        const Currency Fr = valor("frete");
        const Currency S = valor("seguro");
        const Currency O = valor("outros");
        const Currency ST = valor("substvalor");
        const std::array<Currency, 7> valores = {P, I, Fr, S, O, ST, P + I + Fr + S + O + ST};
        acumular(cds_resumo, QStringLiteral("aliquota"), chave, valores);
        const QString cf = QString::number(cds_prod.FieldByName(QStringLiteral("cfop")).AsInteger());
        acumular(cds_cfop, QStringLiteral("cfop"), cf, valores);
        cds_prod.Next();
    }
}
