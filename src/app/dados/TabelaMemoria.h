#pragma once

#include <QByteArray>
#include <QString>
#include <QtCore/qnamespace.h>

#include <cstdint>
#include <variant>
#include <vector>

#include "util/Currency.h"

// The kinds of field an in-memory table holds. A money field stores a double like a float
// field; only its display differs (the locale's currency format).
enum class TipoCampo { Texto8, Inteiro, Real, Moeda };

struct DefinicaoCampo {
    QString nome;
    TipoCampo tipo = TipoCampo::Texto8;
    int tamanho = 0;            // characters, 8-bit text only
    QString rotulo;             // display label, the grid's title
    int larguraExibicao = 10;   // characters
    Qt::Alignment alinhamento = Qt::AlignLeft;
};

// What the grid shows of a table: a field, its title and look. A width of 0 takes the width
// from the field's display width.
struct ColunaGrade {
    QString campo;
    QString titulo;
    Qt::Alignment alinhamentoTitulo = Qt::AlignLeft;
    int largura = 0;
};

// Told about every change so a view can follow the table without rereading it.
class OuvinteTabela {
public:
    virtual ~OuvinteTabela() = default;
    virtual void linhaInserida(int linha) = 0;
    virtual void linhaAlterada(int linha) = 0;
    virtual void linhaRemovida(int linha) = 0;
    virtual void tabelaEsvaziada() = 0;
    virtual void registroAtualMudou(int linha) = 0;
};

class TTabelaMemoria;

// One field of the current record, read and written with the desktop platform's conversions.
class TCampo {
public:
    TCampo(TTabelaMemoria& tabela, int indice) : tabela_(&tabela), indice_(indice) {}

    const DefinicaoCampo& definicao() const;
    bool IsNull() const;

    QString AsString() const;
    int32_t AsInteger() const;
    double AsFloat() const;
    Currency AsCurrency() const;
    QString DisplayText() const;

    // 8-bit text is cut at its size (or at a NUL); an empty text clears a number field.
    void SetAsString(const QString& valor);
    void SetAsInteger(int32_t valor);
    void SetAsFloat(double valor);
    void SetAsCurrency(Currency valor);

private:
    TTabelaMemoria* tabela_;
    int indice_;
};

// A client-side table without index: records stay in the order they were appended. Appending
// or editing opens the current record for changes until Post; moving away posts it, as the
// platform's datasets do.
class TTabelaMemoria {
public:
    using Valor = std::variant<std::monostate, QByteArray, int32_t, double>;
    enum class Estado { Navegando, Inserindo, Editando };

    explicit TTabelaMemoria(std::vector<DefinicaoCampo> campos);
    TTabelaMemoria(const TTabelaMemoria&) = delete;
    TTabelaMemoria& operator=(const TTabelaMemoria&) = delete;

    const std::vector<DefinicaoCampo>& campos() const { return definicoes_; }
    int indiceCampo(const QString& nome) const;    // -1 when absent
    TCampo& FieldByName(const QString& nome);      // raises "Field 'x' not found"

    int RecordCount() const { return static_cast<int>(linhas_.size()); }
    int registroAtual() const { return atual_; }   // -1 when the table is empty
    Estado estado() const { return estado_; }

    void Append();
    void Edit();
    void Post();
    void Cancel();
    void Delete();
    void EmptyDataSet();
    void First();
    void Next();
    bool Eof() const { return eof_; }
    // Makes the record at that position current (a grid row chosen by the user).
    void irPara(int linha);
    // Exact, case-sensitive comparison of one field's text; the current record is unchanged
    // when nothing matches.
    bool Locate(const QString& nomeCampo, const QString& valor);

    const Valor& valor(int linha, int campo) const { return linhas_[linha][campo]; }
    // The one place that turns a stored value into the text a grid shows.
    QString textoExibicao(int linha, int campo) const;
    QString textoComo(int linha, int campo) const;

    void adicionarOuvinte(OuvinteTabela* ouvinte);
    void removerOuvinte(OuvinteTabela* ouvinte);

private:
    friend class TCampo;
    void gravar(int campo, Valor valor);
    void checkBrowseMode();
    void moverPara(int linha);
    template <class F> void avisar(F&& f)
    {
        for (auto* o : ouvintes_)
            f(*o);
    }

    std::vector<DefinicaoCampo> definicoes_;
    std::vector<TCampo> objetosCampo_;
    std::vector<std::vector<Valor>> linhas_;
    std::vector<Valor> original_;
    std::vector<OuvinteTabela*> ouvintes_;
    int atual_ = -1;
    bool eof_ = true;
    bool modificado_ = false;
    Estado estado_ = Estado::Navegando;
};

// Text to a number the way the platform's StrToFloat reads it: blanks around, a sign, digits
// with the locale's decimal separator, an optional exponent. Raises "'x' is not a valid
// floating point value".
long double textoParaReal(const QString& texto);
