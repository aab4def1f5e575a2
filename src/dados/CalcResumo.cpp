#include "dados/CalcResumo.h"

#include <QHash>

#include <algorithm>
#include <array>

#include "dados/TextoErro.h"
#include "dados/TextosCampo.h"
#include "util/NumberFormat.h"

namespace {

// The CST as the number it reads as: a code of digits only, as nearly all are, without its
// leading zeros; anything else as the general number format reads and writes it.
QString cstComoNumero(const QString& cst)
{
    qsizetype zeros = 0;
    while (zeros < cst.size() && cst[zeros] == QLatin1Char('0'))
        ++zeros;
    const bool digitos = !cst.isEmpty() && cst.size() <= 15
        && std::all_of(cst.begin(), cst.end(), [](QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); });
    if (!digitos)
        return util::FloatToStr(textoParaReal(cst));
    return zeros == cst.size() ? QStringLiteral("0") : cst.mid(zeros);
}

} // namespace

QString chaveTributaria(const ItemGrade& item)
{
    // The CST is compared as the number it reads as, so "00" and "0" are one class.
    const QString c = cstComoNumero(item.cst);
    static const std::array<QString, 8> substituicao = {
        QStringLiteral("10"), QStringLiteral("30"), QStringLiteral("60"), QStringLiteral("70"),
        QStringLiteral("201"), QStringLiteral("202"), QStringLiteral("203"), QStringLiteral("500")};
    static const std::array<QString, 6> comAliquota = {QStringLiteral("0"), QStringLiteral("20"), QStringLiteral("90"),
                                                       QStringLiteral("101"), QStringLiteral("102"), QStringLiteral("103")};
    if (std::find(substituicao.begin(), substituicao.end(), c) != substituicao.end())
        return QStringLiteral("F");
    if (std::find(comAliquota.begin(), comAliquota.end(), c) != comAliquota.end())
        return textoReal(item.icmsaliq);
    return QStringLiteral("I/N");
}

namespace {

constexpr int TamanhoChave = 6;

// A summary under construction. The rows are found by the key as the grid keeps it, cut to
// six characters, and looked up by the whole key: a key longer than that (a rate with four
// decimals) never finds its row again and starts a new one with the same cut text.
class Resumo {
public:
    explicit Resumo(std::vector<LinhaResumo>& linhas) : linhas_(linhas)
    {
        for (int i = 0; i < static_cast<int>(linhas_.size()); ++i)
            primeira(linhas_[i].chave, i);
    }

    void somar(const QString& chave, const LinhaResumo& valores)
    {
        if (const auto it = indice_.constFind(chave); it != indice_.constEnd()) {
            LinhaResumo& l = linhas_[*it];
            l.totalprod += valores.totalprod;
            l.ipi += valores.ipi;
            l.frete += valores.frete;
            l.seguro += valores.seguro;
            l.outros += valores.outros;
            l.subst += valores.subst;
            l.total += valores.total;
            somarOpcional(l.ibs, valores.ibs);
            somarOpcional(l.cbs, valores.cbs);
            return;
        }
        LinhaResumo nova = valores;
        nova.chave = texto8Bits(chave, TamanhoChave);
        // The first row of a cut key is the one every later lookup finds.
        primeira(nova.chave, static_cast<int>(linhas_.size()));
        linhas_.push_back(std::move(nova));
    }

private:
    static void somarOpcional(std::optional<Currency>& soma, const std::optional<Currency>& valor)
    {
        if (valor)
            soma = soma.value_or(Currency()) + *valor;
    }
    void primeira(const QString& chave, int linha)
    {
        if (!indice_.contains(chave))
            indice_.insert(chave, linha);
    }

    std::vector<LinhaResumo>& linhas_;
    QHash<QString, int> indice_;
};

} // namespace

void calcResumo(const std::vector<ItemGrade>& itens, std::vector<LinhaResumo>& porAliquota,
                std::vector<LinhaResumo>& porCfop)
{
    Resumo aliquotas(porAliquota), cfops(porCfop);
    for (std::size_t n = 0; n < itens.size(); ++n) {
        const ItemGrade& item = itens[n];
        QString chave;
        try {
            chave = chaveTributaria(item);
        } catch (const util::EConvertError& e) {
            throw ErroNoItem(e, QStringLiteral("CST"), static_cast<int>(n) + 1);
        }
        LinhaResumo v;
        v.totalprod = item.totalprod - item.desconto;
        v.ipi = item.ipivalor;
        v.frete = item.frete;
        v.seguro = item.seguro;
        v.outros = item.outros;
        v.subst = item.substvalor;
        v.total = v.totalprod + v.ipi + v.frete + v.seguro + v.outros + v.subst;
        v.ibs = item.valorIbs;
        v.cbs = item.valorCbs;
        aliquotas.somar(chave, v);
        cfops.somar(item.cfop, v);
    }
}
