/*
 * Keeps a table of typed records in memory, with one current record that is changed through field
 * objects. Append or Edit opens that record, the TCampo setters convert a value to the field's
 * type and hand it to gravar, and Post or Cancel closes it. Moving the cursor first settles an
 * open record through checkBrowseMode. Listeners are told of insertions, changes, removals and
 * moves as they happen, so Post itself has nothing to announce.
 */
#include "app/dados/TabelaMemoria.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include "util/Errors.h"
#include "util/FormatSettings.h"
#include "util/IntegerText.h"
#include "util/NumberFormat.h"
#include "util/Win1252.h"

// Copies the accepted characters into a plain text with '.' as decimal point and converts that.
// With a decimal comma, " -1234,5e2 " becomes "-1234.5e2" and gives -123450, while "1.234,50"
// stops at the '.' and is refused because thousands separators are not read.
long double textoParaReal(const QString& texto)
{
    const QChar decimal = util::FormatSettings::current().decimalSeparator;
    std::string c;
    qsizetype i = 0;
    const qsizetype n = texto.size();
    while (i < n && texto[i] == QLatin1Char(' '))
        ++i;
    if (i < n && (texto[i] == QLatin1Char('+') || texto[i] == QLatin1Char('-')))
        c += static_cast<char>(texto[i++].unicode());
    int digitos = 0;
    bool viuDecimal = false;
    for (; i < n; ++i) {
        const QChar ch = texto[i];
        if (ch >= QLatin1Char('0') && ch <= QLatin1Char('9')) {
            c += static_cast<char>(ch.unicode());
            // Counted on both sides of the separator, so ",5" and "5," pass but a lone "," does
            // not.
            ++digitos;
        } else if (ch == decimal && !viuDecimal) {
            c += '.';
            viuDecimal = true;
        } else {
            break;
        }
    }
    bool valido = digitos > 0;
    if (valido && i < n && (texto[i] == QLatin1Char('e') || texto[i] == QLatin1Char('E'))) {
        c += 'e';
        ++i;
        if (i < n && (texto[i] == QLatin1Char('+') || texto[i] == QLatin1Char('-')))
            c += static_cast<char>(texto[i++].unicode());
        int digitosExpoente = 0;
        for (; i < n && texto[i] >= QLatin1Char('0') && texto[i] <= QLatin1Char('9'); ++i) {
            c += static_cast<char>(texto[i].unicode());
            ++digitosExpoente;
        }
        // An exponent mark must be followed by at least one digit: "1e" and "1e+" are refused.
        valido = digitosExpoente > 0;
    }
    while (i < n && texto[i] == QLatin1Char(' '))
        ++i;
    if (!valido || i != n)
        util::raiseInvalidFloat(texto);
    const long double valor = std::strtold(c.c_str(), nullptr);
    // An exponent too large for the type, as in "1e99999", converts to infinity and is refused
    // like malformed text.
    if (!std::isfinite(valor))
        util::raiseInvalidFloat(texto);
    return valor;
}

namespace {

QString textoReal(double v) { return util::FloatToStr(v); }

// Fixed decimals of the locale's money, without currency sign: what a money field gives as text.
QString textoMoedaFixo(double v)
{
    const int casas = util::FormatSettings::current().currencyDecimals;
    QString mascara = QStringLiteral("0");
    if (casas > 0)
        mascara += QLatin1Char('.') + QString(casas, QLatin1Char('0'));
    return util::FormatFloat(mascara, v);
}

int32_t arredondarInteiro(long double v)
{
    // The platform rounds half to even and refuses what does not fit an Integer.
    const long double r = std::nearbyintl(v);
    // Written as a negated range so that a NaN, for which both comparisons are false, raises as
    // well.
    if (!(r >= INT32_MIN && r <= INT32_MAX))
        util::raiseInvalidInteger(util::FloatToStr(v));
    return static_cast<int32_t>(r);
}

} // namespace

// ---- TCampo ---------------------------------------------------------------------------------

const DefinicaoCampo& TCampo::definicao() const { return tabela_->definicoes_[indice_]; }

// Having no current record counts as null. So does a field not yet written, because Append fills
// the record with monostate.
bool TCampo::IsNull() const
{
    const int l = tabela_->atual_;
    return l < 0 || std::holds_alternative<std::monostate>(tabela_->linhas_[l][indice_]);
}

QString TCampo::AsString() const
{
    const int l = tabela_->atual_;
    return l < 0 ? QString() : tabela_->textoComo(l, indice_);
}

QString TCampo::DisplayText() const
{
    const int l = tabela_->atual_;
    return l < 0 ? QString() : tabela_->textoExibicao(l, indice_);
}

int32_t TCampo::AsInteger() const
{
    // Text is tested before null, so a null text field is converted as an empty text instead of
    // giving 0.
    if (definicao().tipo == TipoCampo::Texto8)
        return util::StrToInt(AsString());
    if (IsNull())
        return 0;
    // A non-null value follows its field's type: bytes for Texto8, int32_t for Inteiro, double for
    // Real and Moeda. The setters keep this pairing, and std::get would throw if it were broken.
    const auto& v = tabela_->linhas_[tabela_->atual_][indice_];
    if (const auto* i = std::get_if<int32_t>(&v))
        return *i;
    return arredondarInteiro(std::get<double>(v));
}

double TCampo::AsFloat() const
{
    // A null or empty text raises here, since textoParaReal wants at least one digit; a null
    // number field gives 0.
    if (definicao().tipo == TipoCampo::Texto8)
        return static_cast<double>(textoParaReal(AsString()));
    if (IsNull())
        return 0;
    const auto& v = tabela_->linhas_[tabela_->atual_][indice_];
    if (const auto* i = std::get_if<int32_t>(&v))
        return *i;
    return std::get<double>(v);
}

Currency TCampo::AsCurrency() const
{
    if (definicao().tipo == TipoCampo::Inteiro)
        return Currency::fromInt(AsInteger());
    return Currency::fromDouble(AsFloat());
}

void TCampo::SetAsString(const QString& valor)
{
    const auto& d = definicao();
    switch (d.tipo) {
    case TipoCampo::Texto8: {
        // Windows-1252 takes one byte per character, so the size limit can be applied to the
        // bytes. A field defined with size 0 keeps no text at all. An empty text is stored as
        // empty bytes, not as null, unlike in the number fields below.
        QByteArray bytes = util::toWin1252(valor);
        const qsizetype nul = bytes.indexOf('\0');
        if (nul >= 0)
            bytes.truncate(nul);
        if (bytes.size() > d.tamanho)
            bytes.truncate(d.tamanho);
        tabela_->gravar(indice_, std::move(bytes));
        return;
    }
    case TipoCampo::Inteiro:
        if (valor.isEmpty())
            tabela_->gravar(indice_, std::monostate{});
        else
            tabela_->gravar(indice_, util::StrToInt(valor));
        return;
    case TipoCampo::Real:
    case TipoCampo::Moeda:
        if (valor.isEmpty())
            tabela_->gravar(indice_, std::monostate{});
        else
            tabela_->gravar(indice_, static_cast<double>(textoParaReal(valor)));
        return;
    }
}

void TCampo::SetAsInteger(int32_t valor)
{
    switch (definicao().tipo) {
    case TipoCampo::Texto8:
        SetAsString(QString::number(valor));
        return;
    case TipoCampo::Inteiro:
        tabela_->gravar(indice_, valor);
        return;
    default:
        tabela_->gravar(indice_, static_cast<double>(valor));
        return;
    }
}

void TCampo::SetAsFloat(double valor)
{
    switch (definicao().tipo) {
    case TipoCampo::Texto8:
        SetAsString(textoReal(valor));
        return;
    case TipoCampo::Inteiro:
        // Fractions are lost in an integer field: 2.5 is stored as 2 and 3.5 as 4.
        tabela_->gravar(indice_, arredondarInteiro(valor));
        return;
    default:
        tabela_->gravar(indice_, valor);
        return;
    }
}

void TCampo::SetAsCurrency(Currency valor)
{
    // Both operands are exact doubles, so one division gives the double nearest the value.
    SetAsFloat(static_cast<double>(valor.raw()) / static_cast<double>(Currency::Scale));
}

// ---- TTabelaMemoria -------------------------------------------------------------------------

TTabelaMemoria::TTabelaMemoria(std::vector<DefinicaoCampo> campos) : definicoes_(std::move(campos))
{
    // The field objects are created once and their vector does not grow afterwards, so references
    // given out by FieldByName stay valid as long as the table. Each one holds only the table's
    // address and an index, and therefore follows the current record.
    objetosCampo_.reserve(definicoes_.size());
    for (int i = 0; i < static_cast<int>(definicoes_.size()); ++i)
        objetosCampo_.emplace_back(*this, i);
}

int TTabelaMemoria::indiceCampo(const QString& nome) const
{
    for (int i = 0; i < static_cast<int>(definicoes_.size()); ++i)
        if (definicoes_[i].nome.compare(nome, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

TCampo& TTabelaMemoria::FieldByName(const QString& nome)
{
    const int i = indiceCampo(nome);
    if (i < 0)
        throw util::Exception(QStringLiteral("Field '%1' not found").arg(nome));
    return objetosCampo_[i];
}

// Settles an open record before the cursor moves. One with written fields is posted; one without
// is cancelled, so an appended record that was never filled in disappears.
void TTabelaMemoria::checkBrowseMode()
{
    if (estado_ == Estado::Navegando)
        return;
    if (modificado_)
        Post();
    else
        Cancel();
}

// The position is stored before listeners are told, so they already see the new record. Moving to
// the same position is silent.
void TTabelaMemoria::moverPara(int linha)
{
    if (linha == atual_)
        return;
    atual_ = linha;
    avisar([&](OuvinteTabela& o) { o.registroAtualMudou(atual_); });
}

void TTabelaMemoria::Append()
{
    checkBrowseMode();
    // A record of nulls, one for each field. Listeners hear of the insertion while the old record
    // is still current, and of the move only after the state is Inserindo.
    linhas_.emplace_back(definicoes_.size());
    const int nova = RecordCount() - 1;
    avisar([&](OuvinteTabela& o) { o.linhaInserida(nova); });
    estado_ = Estado::Inserindo;
    modificado_ = false;
    eof_ = true;
    moverPara(nova);
}

void TTabelaMemoria::Edit()
{
    if (estado_ != Estado::Navegando)
        return;
    if (atual_ < 0) {
        Append();
        return;
    }
    // Copy of the whole record, which Cancel puts back.
    original_ = linhas_[atual_];
    estado_ = Estado::Editando;
    modificado_ = false;
}

void TTabelaMemoria::Post()
{
    if (estado_ == Estado::Navegando)
        throw util::Exception(QStringLiteral("Dataset not in edit or insert mode"));
    estado_ = Estado::Navegando;
    modificado_ = false;
    original_.clear();
}

void TTabelaMemoria::Cancel()
{
    if (estado_ == Estado::Inserindo) {
        const int linha = atual_;
        linhas_.erase(linhas_.begin() + linha);
        estado_ = Estado::Navegando;
        avisar([&](OuvinteTabela& o) { o.linhaRemovida(linha); });
        // Clearing the position makes moverPara announce the move even if the index comes out the
        // same. Cancelling record 3 of 0 to 3 leaves three, so min(3, 2) selects 2; an emptied
        // table stays at -1.
        atual_ = -1;
        moverPara(std::min(linha, RecordCount() - 1));
    } else if (estado_ == Estado::Editando) {
        linhas_[atual_] = std::move(original_);
        estado_ = Estado::Navegando;
        const int linha = atual_;
        avisar([&](OuvinteTabela& o) { o.linhaAlterada(linha); });
    }
    modificado_ = false;
    original_.clear();
}

void TTabelaMemoria::Delete()
{
    if (estado_ == Estado::Inserindo) {
        Cancel();
        return;
    }
    // The edit is undone first, which returns the table to Navegando before the record is removed.
    if (estado_ == Estado::Editando)
        Cancel();
    if (atual_ < 0)
        return;
    const int linha = atual_;
    linhas_.erase(linhas_.begin() + linha);
    avisar([&](OuvinteTabela& o) { o.linhaRemovida(linha); });
    atual_ = -1;
    // The record that followed slides into the freed index and becomes current: deleting 1 of 0 to
    // 3 keeps 1, deleting 3 selects 2.
    moverPara(std::min(linha, RecordCount() - 1));
    eof_ = linhas_.empty();
}

// Discards an open record without posting it. Listeners get tabelaEsvaziada alone, with no
// separate notice that the current record is gone.
void TTabelaMemoria::EmptyDataSet()
{
    estado_ = Estado::Navegando;
    modificado_ = false;
    original_.clear();
    linhas_.clear();
    atual_ = -1;
    eof_ = true;
    avisar([](OuvinteTabela& o) { o.tabelaEsvaziada(); });
}

void TTabelaMemoria::First()
{
    checkBrowseMode();
    eof_ = linhas_.empty();
    moverPara(linhas_.empty() ? -1 : 0);
}

void TTabelaMemoria::Next()
{
    checkBrowseMode();
    if (atual_ + 1 < RecordCount()) {
        eof_ = false;
        moverPara(atual_ + 1);
    } else {
        // Eof is set by the step past the last record, not on reaching it, and the position stays
        // put. With three records the third Next after First sets it, so a loop until Eof visits
        // all three.
        eof_ = true;
    }
}

void TTabelaMemoria::irPara(int linha)
{
    // Choosing the record that is already current returns before checkBrowseMode, so its open edit
    // stays open.
    if (linha < 0 || linha >= RecordCount() || linha == atual_)
        return;
    checkBrowseMode();
    eof_ = false;
    moverPara(std::min(linha, RecordCount() - 1));
}

bool TTabelaMemoria::Locate(const QString& nomeCampo, const QString& valor)
{
    checkBrowseMode();
    // Called only for the exception it raises on an unknown name; indiceCampo would return -1,
    // which must not be used as an index.
    FieldByName(nomeCampo);
    const int c = indiceCampo(nomeCampo);
    for (int l = 0; l < RecordCount(); ++l) {
        // Nulls are skipped, so searching for an empty text does not find them. Money is compared
        // in its plain fixed-decimal form, not as the grid displays it.
        if (!std::holds_alternative<std::monostate>(linhas_[l][c]) && textoComo(l, c) == valor) {
            eof_ = false;
            moverPara(l);
            return true;
        }
    }
    return false;
}

// Every field write passes through here. An open state guarantees a current record, so atual_ is a
// valid index once the check has passed. Setting modificado_ makes a later move post the record
// instead of cancelling it.
void TTabelaMemoria::gravar(int campo, Valor valor)
{
    if (estado_ == Estado::Navegando)
        throw util::Exception(QStringLiteral("Dataset not in edit or insert mode"));
    linhas_[atual_][campo] = std::move(valor);
    modificado_ = true;
    const int linha = atual_;
    avisar([&](OuvinteTabela& o) { o.linhaAlterada(linha); });
}

QString TTabelaMemoria::textoComo(int linha, int campo) const
{
    const Valor& v = linhas_[linha][campo];
    if (const auto* b = std::get_if<QByteArray>(&v))
        return util::fromWin1252(*b);
    if (const auto* i = std::get_if<int32_t>(&v))
        return QString::number(*i);
    if (const auto* d = std::get_if<double>(&v))
        return definicoes_[campo].tipo == TipoCampo::Moeda ? textoMoedaFixo(*d) : textoReal(*d);
    return QString();
}

QString TTabelaMemoria::textoExibicao(int linha, int campo) const
{
    const Valor& v = linhas_[linha][campo];
    if (const auto* d = std::get_if<double>(&v); d && definicoes_[campo].tipo == TipoCampo::Moeda)
        return util::FormatCurrency(*d);
    return textoComo(linha, campo);
}

// The pointer is not owned: a listener must be removed before it is destroyed. Since avisar
// iterates over this vector, a listener must not add or remove listeners from inside a
// notification.
void TTabelaMemoria::adicionarOuvinte(OuvinteTabela* ouvinte) { ouvintes_.push_back(ouvinte); }

void TTabelaMemoria::removerOuvinte(OuvinteTabela* ouvinte)
{
    ouvintes_.erase(std::remove(ouvintes_.begin(), ouvintes_.end(), ouvinte), ouvintes_.end());
}
