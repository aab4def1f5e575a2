#include "dados/TabelaGrade.h"

#include <algorithm>

#include "dados/TextosCampo.h"
#include "util/FormatSettings.h"

QString textoDaCelula(const DescricaoColuna&, const QString& valor) { return valor; }

QString textoDaCelula(const DescricaoColuna& coluna, Currency valor)
{
    return coluna.tipo == TipoColuna::Moeda ? textoMoeda(valor) : textoReal(valor);
}

QString textoDaCelula(const DescricaoColuna& coluna, const MoedaOpcional& valor)
{
    return valor ? textoDaCelula(coluna, *valor) : QString();
}

void TabelaGrade::moverPara(int linha)
{
    if (linha == atual_)
        return;
    atual_ = linha;
    avisar([&](OuvinteTabela& o) { o.registroAtualMudou(atual_); });
}

void TabelaGrade::irPara(int linha)
{
    if (linha >= 0 && linha < linhas())
        moverPara(linha);
}

void TabelaGrade::excluirAtual()
{
    const int linha = atual_;
    if (linha < 0 || linha >= linhas())
        return;
    removerLinha(linha);
    avisar([&](OuvinteTabela& o) { o.linhaRemovida(linha); });
    atual_ = -1;
    moverPara(std::min(linha, linhas() - 1));
}

void TabelaGrade::trocadas()
{
    atual_ = linhas() > 0 ? 0 : -1;
    avisar([](OuvinteTabela& o) { o.linhasTrocadas(); });
    avisar([&](OuvinteTabela& o) { o.registroAtualMudou(atual_); });
}

void TabelaGrade::adicionarOuvinte(OuvinteTabela* ouvinte) { ouvintes_.push_back(ouvinte); }

void TabelaGrade::removerOuvinte(OuvinteTabela* ouvinte)
{
    ouvintes_.erase(std::remove(ouvintes_.begin(), ouvintes_.end(), ouvinte), ouvintes_.end());
}

std::optional<Currency> somaDaColuna(const TabelaGrade& tabela, int coluna)
{
    if (coluna < 0 || coluna >= tabela.colunas() || tabela.coluna(coluna).tipo != TipoColuna::Moeda)
        return std::nullopt;
    Currency soma;
    for (int l = 0; l < tabela.linhas(); ++l)
        soma += tabela.dinheiro(l, coluna).value_or(Currency());
    return soma;
}

QString textoDaSoma(Currency soma)
{
    QString texto = soma.toPlainString();
    texto.replace(QLatin1Char('.'), util::FormatSettings::current().decimalSeparator);
    return texto;
}
