#pragma once

#include <QString>
#include <QVariant>
#include <QtCore/qnamespace.h>

#include <optional>
#include <variant>
#include <vector>

#include "util/Currency.h"

// How a column shows its values: text (codes included) as it is, a rate or quantity in general
// format, money in the currency format (and only money columns can be summed).
enum class TipoColuna { Texto, Real, Moeda };
// How a text column orders: as text (codes, names), or by the number or date its text shows.
enum class OrdemColuna { Texto, Numero, Data };

// What a grid needs to know of a column.
struct DescricaoColuna {
    QString titulo;
    TipoColuna tipo = TipoColuna::Texto;
    int larguraCaracteres = 10;         // the width in characters when no pixel width is given
    Qt::Alignment alinhamento = Qt::AlignLeft;
    Qt::Alignment alinhamentoTitulo = Qt::AlignLeft;
    int larguraPixels = 0;
    // A column of values only some invoices carry (the taxes of the 2026 reform): the table
    // shows its optional columns, all together, only when some row fills one of them, so a
    // table of older invoices keeps exactly its old columns.
    bool opcional = false;
    OrdemColuna ordem = OrdemColuna::Texto;
};

// A value a row may lack: its cell is empty, and sums count it as zero.
using MoedaOpcional = std::optional<Currency>;

// A column of a table of Linha rows: its look and the member it shows.
template <class Linha>
struct Coluna : DescricaoColuna {
    std::variant<QString Linha::*, Currency Linha::*, MoedaOpcional Linha::*> membro;
};

// The text a cell shows; the one place a stored value becomes text.
QString textoDaCelula(const DescricaoColuna& coluna, const QString& valor);
QString textoDaCelula(const DescricaoColuna& coluna, Currency valor);
QString textoDaCelula(const DescricaoColuna& coluna, const MoedaOpcional& valor);

// Whether a row fills a cell: a text or optional value left empty does not.
inline bool preenchido(const QString& valor) { return !valor.isEmpty(); }
inline bool preenchido(Currency) { return true; }
inline bool preenchido(const MoedaOpcional& valor) { return valor.has_value(); }

template <class Linha>
QString textoDaCelula(const Coluna<Linha>& coluna, const Linha& linha)
{
    return std::visit([&](auto membro) { return textoDaCelula(coluna, linha.*membro); }, coluna.membro);
}

// The same text written at the end of `destino`, a row being built: money is written there
// without a text of its own (a month's table has a million cells).
void acrescentarTextoDaCelula(QString& destino, const DescricaoColuna& coluna, const QString& valor);
void acrescentarTextoDaCelula(QString& destino, const DescricaoColuna& coluna, Currency valor);
void acrescentarTextoDaCelula(QString& destino, const DescricaoColuna& coluna, const MoedaOpcional& valor);

template <class Linha>
void acrescentarTextoDaCelula(QString& destino, const Coluna<Linha>& coluna, const Linha& linha)
{
    std::visit([&](auto membro) { acrescentarTextoDaCelula(destino, coluna, linha.*membro); }, coluna.membro);
}

// Told about every change so a view can follow the table without rereading it.
class OuvinteTabela {
public:
    virtual ~OuvinteTabela() = default;
    virtual void linhasTrocadas() = 0;
    // The same rows, in the same order, with other values: the current row stays.
    virtual void valoresMudaram() = 0;
    virtual void linhaRemovida(int linha) = 0;
    virtual void registroAtualMudou(int linha) = 0;
};

// A table as a grid sees it, whatever its row type: rows of typed values, the columns that
// show them, and a current row (-1 when the table is empty).
class TabelaGrade {
public:
    virtual ~TabelaGrade() = default;

    virtual int linhas() const = 0;
    virtual int colunas() const = 0;
    virtual const DescricaoColuna& coluna(int c) const = 0;
    virtual QString texto(int linha, int coluna) const = 0;
    // The same text written at the end of `destino`.
    virtual void acrescentarTexto(int linha, int coluna, QString& destino) const = 0;
    // The value of a money cell; nothing for a cell of another kind.
    virtual std::optional<Currency> dinheiro(int linha, int coluna) const = 0;
    // The value of any numeric cell (money, rate, quantity), for ordering; nothing for text or
    // an empty cell.
    virtual std::optional<Currency> numero(int linha, int coluna) const = 0;

    int atual() const { return atual_; }
    // Makes a row current (a grid row chosen by the user); a row out of range changes nothing.
    void irPara(int linha);
    // Removes the current row; the row after it (or the new last one) becomes current.
    void excluirAtual();

    void adicionarOuvinte(OuvinteTabela* ouvinte);
    void removerOuvinte(OuvinteTabela* ouvinte);

protected:
    virtual void removerLinha(int linha) = 0;
    // After the rows were replaced: the first row is current.
    void trocadas();
    void mudaram();

private:
    template <class F> void avisar(F&& f)
    {
        for (auto* o : ouvintes_)
            f(*o);
    }
    void moverPara(int linha);

    std::vector<OuvinteTabela*> ouvintes_;
    int atual_ = -1;
};

// What a cell orders by: the number of a numeric cell or of a text column that shows numbers
// (empty cells before every number), the date of one that shows dates ("dd/mm/aaaa",
// with or without the time) as a number, else the text.
QVariant chaveDeOrdem(const TabelaGrade& tabela, int linha, int coluna);

// The sum of a money column over every row, exact in fixed point; nothing for a column of
// another kind (clicking its title sums nothing).
std::optional<Currency> somaDaColuna(const TabelaGrade& tabela, int coluna);

// A sum as the window reports it: the locale's decimal separator, no thousands separator, no
// currency sign, only the decimals it needs ("10,75", "0").
QString textoDaSoma(Currency soma);

// The rows of one type and the columns that show them. Column numbers count the columns shown.
template <class Linha>
class Tabela final : public TabelaGrade {
public:
    explicit Tabela(std::vector<Coluna<Linha>> colunas) : colunas_(std::move(colunas)) { escolherColunas(); }
    Tabela(const Tabela&) = delete;
    Tabela& operator=(const Tabela&) = delete;

    const std::vector<Linha>& dados() const { return linhas_; }
    // The column shown at c, with the member it shows.
    const Coluna<Linha>& definicao(int c) const { return colunas_[visiveis_[c]]; }
    void definir(std::vector<Linha> linhas)
    {
        linhas_ = std::move(linhas);
        escolherColunas();
        trocadas();
    }
    // New values for the same rows, in the same order (a check finished after they were shown):
    // the current row and the columns shown stay, and the views repaint.
    void atualizar(std::vector<Linha> linhas)
    {
        if (linhas.size() != linhas_.size()) {
            definir(std::move(linhas));
            return;
        }
        linhas_ = std::move(linhas);
        mudaram();
    }
    // Shows the optional columns, or not, whatever the rows hold: a table shown a part at a time
    // keeps the columns the whole shows.
    void fixarOpcionais(bool mostrar)
    {
        opcionaisFixos_ = mostrar;
        escolherColunas();
    }
    // Whether some of these rows fill an optional column.
    bool preencheOpcionais(const std::vector<Linha>& linhas) const
    {
        for (const Coluna<Linha>& k : colunas_)
            if (k.opcional)
                for (const Linha& l : linhas)
                    if (std::visit([&](auto membro) { return preenchido(l.*membro); }, k.membro))
                        return true;
        return false;
    }
    void esvaziar() { definir({}); }

    int linhas() const override { return static_cast<int>(linhas_.size()); }
    int colunas() const override { return static_cast<int>(visiveis_.size()); }
    const DescricaoColuna& coluna(int c) const override { return definicao(c); }
    QString texto(int linha, int c) const override { return textoDaCelula(definicao(c), linhas_[linha]); }
    void acrescentarTexto(int linha, int c, QString& destino) const override
    {
        acrescentarTextoDaCelula(destino, definicao(c), linhas_[linha]);
    }
    std::optional<Currency> dinheiro(int linha, int c) const override
    {
        const Coluna<Linha>& k = definicao(c);
        if (k.tipo != TipoColuna::Moeda)
            return std::nullopt;
        if (const auto* m = std::get_if<Currency Linha::*>(&k.membro))
            return linhas_[linha].**m;
        if (const auto* m = std::get_if<MoedaOpcional Linha::*>(&k.membro))
            return (linhas_[linha].**m).value_or(Currency());
        return std::nullopt;
    }
    std::optional<Currency> numero(int linha, int c) const override
    {
        const Coluna<Linha>& k = definicao(c);
        if (const auto* m = std::get_if<Currency Linha::*>(&k.membro))
            return linhas_[linha].**m;
        if (const auto* m = std::get_if<MoedaOpcional Linha::*>(&k.membro))
            return linhas_[linha].**m;
        return std::nullopt;
    }

protected:
    void removerLinha(int linha) override { linhas_.erase(linhas_.begin() + linha); }

private:
    void escolherColunas()
    {
        const bool opcionais = opcionaisFixos_ ? *opcionaisFixos_ : preencheOpcionais(linhas_);
        visiveis_.clear();
        for (std::size_t c = 0; c < colunas_.size(); ++c)
            if (!colunas_[c].opcional || opcionais)
                visiveis_.push_back(static_cast<int>(c));
    }

    std::vector<Coluna<Linha>> colunas_;
    std::vector<int> visiveis_;
    std::vector<Linha> linhas_;
    std::optional<bool> opcionaisFixos_;
};
