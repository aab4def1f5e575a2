/*
 * Packs an invoice record into one run of bytes and unpacks it again, whole or in part. The bytes
 * hold no field names, types or version: each field list is walked by the writer and the readers
 * alike, so its order is the format. Parts follow one another as texts, item rows, findings,
 * `cabecalho` and the optional workbook row, and a reader reaches one only by getting past those
 * before it. The functions that take a batch fetch the bytes from its `registros` and, where the
 * signature is not in them, add its result afterwards.
 */
#include "lote/RegistroNota.h"

#include <algorithm>
#include <cstring>
#include <optional>

#include "util/Errors.h"

namespace lote {

namespace {

// Every member of an item row, in one list for writing and reading.
template <class Item, class F>
void camposDoItem(Item& i, F&& f)
{
    // Moving a field here moves it for writing and reading at once, but bytes written under the
    // earlier order no longer read back correctly. `Item` is const when writing and not when
    // reading.
    f(i.codigo), f(i.ean), f(i.descricao), f(i.ncm), f(i.cfop), f(i.un);
    f(i.quantidade), f(i.valorunit), f(i.desconto), f(i.totalprod);
    f(i.cst), f(i.icmsaliq), f(i.icmsbc), f(i.icmsvalor), f(i.substbc), f(i.substvalor), f(i.credicms);
    f(i.ipialiq), f(i.ipivalor), f(i.seguro), f(i.outros), f(i.frete);
    f(i.cstIbsCbs), f(i.cClassTrib);
    f(i.baseIbsCbs), f(i.aliqIbsUf), f(i.valorIbs), f(i.aliqCbs), f(i.valorCbs), f(i.valorIs);
}
// A member added to the row without being added to the list above would come back empty.
static_assert(sizeof(ItemGrade) == 10 * sizeof(QString) + 14 * sizeof(Currency) + 6 * sizeof(std::optional<Currency>),
              "camposDoItem must list every member of ItemGrade");

template <class N, class F>
void camposDaPlanilha(N& n, F&& f)
{
    f(n.chave), f(n.nNF), f(n.serie), f(n.dEmi), f(n.emitenteDocumento), f(n.emitente), f(n.destinatario);
    f(n.vProd), f(n.vICMS), f(n.vST), f(n.vIPI), f(n.vNF), f(n.modelo), f(n.situacao), f(n.assinatura), f(n.xCorrecao);
}
static_assert(sizeof(NotaNaPlanilha) == 8 * sizeof(QString) + 5 * sizeof(Currency) + 2 * sizeof(int) + sizeof(double),
              "camposDaPlanilha must list every member of NotaNaPlanilha");

// No size assertion covers this list, so a member added to Achado has to be added here by hand.
template <class A, class F>
void camposDoAchado(A& a, F&& f)
{
    f(a.arquivo), f(a.chave), f(a.item), f(a.campo), f(a.esperado), f(a.encontrado), f(a.mensagem), f(a.regra),
        f(a.valores);
}

class Gravador {
public:
    template <class T> void bruto(const T& v) { escrever(&v, sizeof v); }
    void operator()(const QString& s)
    {
        // The length counts UTF-16 units, not bytes: a text of 4 characters takes 4 + 8 = 12
        // bytes.
        bruto(static_cast<qint32>(s.size()));
        escrever(s.constData(), s.size() * static_cast<qsizetype>(sizeof(QChar)));
    }
    void operator()(Currency c) { bruto(c.raw()); }
    void operator()(const std::optional<Currency>& c)
    {
        // An absent value takes the flag byte alone, so rows differ in length and cannot be
        // reached by multiplying an index.
        bruto(static_cast<quint8>(c.has_value()));
        if (c)
            bruto(c->raw());
    }
    void operator()(int v) { bruto(static_cast<qint32>(v)); }
    void operator()(bool v) { bruto(static_cast<quint8>(v)); }
    void operator()(double v) { bruto(v); }

    // Cuts off the room made ahead and gives the buffer away while `usados_` stays as it was, so
    // this is the last call on a writer.
    QByteArray feito()
    {
        bytes_.truncate(usados_);
        return std::move(bytes_);
    }

private:
    // A record is a thousand small fields or more: copied into room made ahead, not appended
    // one by one.
    void escrever(const void* de, qsizetype n)
    {
        // A first field of 4 bytes makes room for 4 + 4096 = 4100. Later growth at least doubles
        // the buffer, which keeps the copying in proportion to the record's size.
        if (usados_ + n > bytes_.size())
            bytes_.resize(std::max<qsizetype>(2 * bytes_.size(), usados_ + n + 4096));
        std::memcpy(bytes_.data() + usados_, de, static_cast<std::size_t>(n));
        usados_ += n;
    }
    QByteArray bytes_;
    qsizetype usados_ = 0;
};

class Leitura {
public:
    // Only pointers into the array are kept, so the bytes must outlive the reader.
    explicit Leitura(const QByteArray& b) : p_(b.constData()), fim_(b.constData() + b.size()) {}
    template <class T> T bruto()
    {
        T v{};
        if (fim_ - p_ < static_cast<std::ptrdiff_t>(sizeof v))
            throw util::Exception(QStringLiteral("registro da nota incompleto no arquivo temporário"));
        // Flags of one byte and texts of any length leave later fields at unaligned addresses,
        // hence a copy rather than a cast pointer.
        std::memcpy(&v, p_, sizeof v);
        p_ += sizeof v;
        return v;
    }
    // How many of the next part there are.
    int contagem()
    {
        const auto n = bruto<qint32>();
        if (n < 0)
            throw util::Exception(QStringLiteral("registro da nota incompleto no arquivo temporário"));
        return n;
    }
    void operator()(QString& s) { texto(s, QString()); }
    // The next text; `igual` itself, shared, when it is the same text.
    void texto(QString& s, const QString& igual)
    {
        const auto n = bruto<qint32>();
        // The doubling is done in the wider type, and the bytes left are compared before anything
        // is allocated for the text.
        if (n < 0 || fim_ - p_ < static_cast<std::ptrdiff_t>(n) * 2)
            throw util::Exception(QStringLiteral("registro da nota incompleto no arquivo temporário"));
        const auto bytes = static_cast<std::size_t>(n) * 2;
        if (n > 0 && igual.size() == n && std::memcmp(igual.constData(), p_, bytes) == 0) {
            // Assigning a QString shares its characters until one of the copies is changed.
            s = igual;
        } else {
            s = QString(n, Qt::Uninitialized);
            std::memcpy(s.data(), p_, bytes);
        }
        p_ += static_cast<std::ptrdiff_t>(bytes);
    }
    void operator()(Currency& c) { c = Currency::fromRaw(bruto<qint64>()); }
    void operator()(std::optional<Currency>& c)
    {
        c.reset();
        if (bruto<quint8>())
            c = Currency::fromRaw(bruto<qint64>());
    }
    void operator()(int& v) { v = bruto<qint32>(); }
    void operator()(bool& v) { v = bruto<quint8>() != 0; }
    void operator()(double& v) { v = bruto<double>(); }
    void pular(qint64 n)
    {
        if (n < 0 || fim_ - p_ < n)
            throw util::Exception(QStringLiteral("registro da nota incompleto no arquivo temporário"));
        p_ += n;
    }

private:
    const char* p_;
    const char* fim_;
};

// Reads rows of one kind (items, findings), whose texts often repeat the row before's (the file,
// the key, the unit, the message): such a text is shared with the row before, not made again. A
// month's lists hold hundreds of thousands of rows.
class LeituraDeLinhas {
public:
    // An object serves one list: a fresh one for the findings keeps their texts from being
    // compared with those of the item rows.
    explicit LeituraDeLinhas(Leitura& l) : l_(l) {}
    template <class Linha, class Campos> void linhas(std::vector<Linha>& v, Campos&& campos)
    {
        v.resize(static_cast<std::size_t>(l_.contagem()));
        for (Linha& linha : v) {
            // Restarting at 0 pairs each text with the same member of the row before. An item has
            // ten texts, so the first row creates slots 0 to 9 and later rows reuse them.
            k_ = 0;
            campos(linha, *this);
        }
    }
    void operator()(QString& s)
    {
        if (k_ == anteriores_.size())
            anteriores_.emplace_back();
        QString& anterior = anteriores_[k_++];
        l_.texto(s, anterior);
        anterior = s;
    }
    template <class T> void operator()(T& v) { l_(v); }

private:
    Leitura& l_;
    std::vector<QString> anteriores_;
    std::size_t k_ = 0;
};

// Reads past what it is given, making nothing: the parts of a record not asked for.
class Pulo {
public:
    explicit Pulo(Leitura& l) : l_(l) {}
    // The value is read and dropped rather than skipped by its size in memory, since an optional's
    // length in the record depends on its flag.
    template <class T> void operator()(const T&)
    {
        T descartado{};
        l_(descartado);
    }
    void operator()(const QString&)
    {
        // Its size, then its characters, without a copy.
        const auto n = l_.bruto<qint32>();
        // Widened before doubling, as 1,500,000,000 units would overflow an int. A negative size
        // stays negative and `pular` refuses it.
        l_.pular(static_cast<qint64>(n) * 2);
    }

private:
    Leitura& l_;
};

} // namespace

QByteArray gravarRegistro(const RegistroNota& r)
{
    Gravador g;
    // Every list is preceded by its count, which is all the readers have to find where it ends.
    g(static_cast<int>(r.textosDaNota.size()));
    for (const QString& t : r.textosDaNota)
        g(t);
    g(static_cast<int>(r.itens.size()));
    for (const ItemGrade& i : r.itens)
        camposDoItem(i, g);
    g(static_cast<int>(r.achados.size()));
    for (const Achado& a : r.achados)
        camposDoAchado(a, g);
    g(r.cabecalho);
    g(r.planilha.has_value());
    if (r.planilha)
        camposDaPlanilha(*r.planilha, g);
    return g.feito();
}

namespace {

// The record from its start, up to its item rows or whole.
RegistroNota ler(const QByteArray& bytes, bool inteiro)
{
    RegistroNota r;
    Leitura l(bytes);
    r.textosDaNota.resize(l.contagem());
    for (QString& t : r.textosDaNota)
        l(t);
    // Stopping after the items leaves the findings, `cabecalho` and `planilha` at their defaults,
    // so a caller must not take them for the record's.
    LeituraDeLinhas(l).linhas(r.itens, [](ItemGrade& i, auto& f) { camposDoItem(i, f); });
    if (!inteiro)
        return r;
    LeituraDeLinhas(l).linhas(r.achados, [](Achado& a, auto& f) { camposDoAchado(a, f); });
    l(r.cabecalho);
    bool planilha = false;
    l(planilha);
    if (planilha)
        camposDaPlanilha(r.planilha.emplace(), l);
    return r;
}

} // namespace

RegistroNota lerRegistro(const QByteArray& bytes) { return ler(bytes, true); }

std::vector<Achado> achadosDoRegistro(const QByteArray& bytes)
{
    Leitura l(bytes);
    Pulo pulo(l);
    for (int i = l.contagem(); i > 0; --i)
        pulo(QString());
    // Lends only its members' types to the walk; its values are never used.
    const ItemGrade modelo;
    for (int i = l.contagem(); i > 0; --i)
        camposDoItem(modelo, pulo);
    std::vector<Achado> achados;
    LeituraDeLinhas(l).linhas(achados, [](Achado& a, auto& f) { camposDoAchado(a, f); });
    return achados;
}

namespace {

// Both conditions matter: the records must lack the signature's result and the invoice must have
// one by now.
bool assinaturaForaDoRegistro(const Lote& lote, const NotaLote& nota)
{
    return lote.registrosSemAssinatura && nota.assinaturaConferida;
}

} // namespace

RegistroNota registroDe(const Lote& lote, const NotaLote& nota)
{
    RegistroNota registro = lerRegistro(lote.registros->ler(nota.registro));
    if (assinaturaForaDoRegistro(lote, nota)) {
        acrescentarAssinatura(nota, registro.achados);
        // The workbook row carries the signature as text too, so it is renewed along with the
        // findings.
        if (registro.planilha)
            registro.planilha->assinatura = textoDaAssinatura(nota);
    }
    return registro;
}

// Gives the same findings as `registroDe` without building the item rows.
std::vector<Achado> achadosDe(const Lote& lote, const NotaLote& nota)
{
    std::vector<Achado> achados = achadosDoRegistro(lote.registros->ler(nota.registro));
    if (assinaturaForaDoRegistro(lote, nota))
        acrescentarAssinatura(nota, achados);
    return achados;
}

// No signature is added here because the findings it would join are not read.
RegistroNota itensDoRegistroDe(const Lote& lote, const NotaLote& nota)
{
    return ler(lote.registros->ler(nota.registro), false);
}

} // namespace lote
