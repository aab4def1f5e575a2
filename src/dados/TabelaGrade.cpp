/*
 * Turns typed cells into text, ordering keys and sums, and keeps the current row of a table while
 * telling its listeners of each change. The derived table holds the rows: it replaces them first
 * and then calls `trocadas` or `mudaram`, while `excluirAtual` calls back into it through
 * `removerLinha`. Listeners therefore find the new rows already in place when they are told.
 */
#include "dados/TabelaGrade.h"

#include <limits>

#include <algorithm>

#include "dados/TextosCampo.h"
#include "util/FormatSettings.h"

QString textoDaCelula(const DescricaoColuna&, const QString& valor) { return valor; }

QString textoDaCelula(const DescricaoColuna& coluna, Currency valor)
{
    QString texto;
    acrescentarTextoDaCelula(texto, coluna, valor);
    return texto;
}

QString textoDaCelula(const DescricaoColuna& coluna, const MoedaOpcional& valor)
{
    return valor ? textoDaCelula(coluna, *valor) : QString();
}

void acrescentarTextoDaCelula(QString& destino, const DescricaoColuna&, const QString& valor) { destino += valor; }

void acrescentarTextoDaCelula(QString& destino, const DescricaoColuna& coluna, Currency valor)
{
    if (coluna.tipo == TipoColuna::Moeda)
        acrescentarTextoMoeda(destino, valor);
    else
        destino += textoReal(valor);
}

void acrescentarTextoDaCelula(QString& destino, const DescricaoColuna& coluna, const MoedaOpcional& valor)
{
    if (valor)
        acrescentarTextoDaCelula(destino, coluna, *valor);
}

void TabelaGrade::moverPara(int linha)
{
    if (linha == atual_)
        return;
    // The new row is stored before listeners hear of it, so a listener that answers with `irPara`
    // for the same row returns at once instead of looping.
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
    // The row that moves up often takes the number of the removed one, and `moverPara` ignores an
    // unchanged number. Resetting to -1 makes it tell the listeners: removing row 2 of five
    // reports row 2 again, removing row 4 reports row 3.
    atual_ = -1;
    moverPara(std::min(linha, linhas() - 1));
}

void TabelaGrade::trocadas()
{
    // This does not go through `moverPara`, because row 0 may stay current by number while its
    // contents are new. Views hear of the new rows before they hear which one is current.
    atual_ = linhas() > 0 ? 0 : -1;
    avisar([](OuvinteTabela& o) { o.linhasTrocadas(); });
    avisar([&](OuvinteTabela& o) { o.registroAtualMudou(atual_); });
}

void TabelaGrade::mudaram()
{
    avisar([](OuvinteTabela& o) { o.valoresMudaram(); });
}

void TabelaGrade::adicionarOuvinte(OuvinteTabela* ouvinte) { ouvintes_.push_back(ouvinte); }

void TabelaGrade::removerOuvinte(OuvinteTabela* ouvinte)
{
    // Takes out every registration of this pointer; an unknown one changes nothing. Do not call it
    // from inside a notification, since `avisar` is then walking the same vector.
    ouvintes_.erase(std::remove(ouvintes_.begin(), ouvintes_.end(), ouvinte), ouvintes_.end());
}

namespace {

// The lowest key there is, so empty cells and unreadable dates order before the rest.
constexpr qlonglong Vazio = std::numeric_limits<qlonglong>::min();

// "07/05/2017 10:20:30" -> 20170507102030; "07/05/2017" -> 20170507000000.
qlonglong numeroDaData(const QString& t)
{
    const auto parte = [&](int de, int n) {
        bool ok = false;
        const int v = t.mid(de, n).toInt(&ok);
        return ok ? v : -1;
    };
    if (t.size() < 10 || t[2] != QLatin1Char('/') || t[5] != QLatin1Char('/'))
        return Vazio;
    const int dia = parte(0, 2), mes = parte(3, 2), ano = parte(6, 4);
    if (dia < 0 || mes < 0 || ano < 0)
        return Vazio;
    qlonglong hora = 0;
    // The time counts only when the text is long enough to hold all of it; otherwise the date
    // stands at midnight.
    if (t.size() >= 19 && t[10] == QLatin1Char(' ')) {
        const int h = parte(11, 2), m = parte(14, 2), s = parte(17, 2);
        if (h >= 0 && m >= 0 && s >= 0)
            hora = h * 10000 + m * 100 + s;
    }
    // The year is widened before multiplying because the fourteen-digit result does not fit an
    // int: 2017, 201705, 20170507, then six more digits for the time.
    return ((qlonglong(ano) * 100 + mes) * 100 + dia) * 1000000 + hora;
}

} // namespace

// Within one column the keys share one type (integer, double or text), so they can be compared
// with each other.
QVariant chaveDeOrdem(const TabelaGrade& tabela, int linha, int coluna)
{
    const DescricaoColuna& c = tabela.coluna(coluna);
    if (c.tipo != TipoColuna::Texto)
        return QVariant::fromValue<qlonglong>(tabela.numero(linha, coluna).value_or(Currency::fromRaw(Vazio)).raw());
    const QString texto = tabela.texto(linha, coluna);
    switch (c.ordem) {
    case OrdemColuna::Numero: {
        // Whole numbers and numbers with a decimal comma ("4,5" for a rate); a text that is no
        // number (a rate's "F" or "I/N") after every number, an empty cell before them all.
        const QString t = texto.trimmed();
        bool ok = false;
        const double n = QString(t).replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&ok);
        if (ok)
            return n;
        return t.isEmpty() ? -std::numeric_limits<double>::infinity() : std::numeric_limits<double>::infinity();
    }
    case OrdemColuna::Data:
        return QVariant::fromValue<qlonglong>(numeroDaData(texto.trimmed()));
    case OrdemColuna::Texto:
        break;
    }
    return texto;
}

std::optional<Currency> somaDaColuna(const TabelaGrade& tabela, int coluna)
{
    if (coluna < 0 || coluna >= tabela.colunas() || tabela.coluna(coluna).tipo != TipoColuna::Moeda)
        return std::nullopt;
    Currency soma;
    // Empty optional cells add zero, and a table without rows gives a sum of zero rather than
    // nothing.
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
