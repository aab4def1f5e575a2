#include "nfe/Leitor.h"

#include "util/BuscaBytes.h"
#include "util/DateTime.h"
#include "util/Errors.h"
#include "util/FormatSettings.h"
#include "util/IntegerText.h"
#include "util/Win1252.h"

#include <QByteArrayView>
#include <QFile>
#include <QVarLengthArray>

#include <charconv>
#include <cstring>

namespace {

// Blanks and control characters, the set that the reader trims everywhere.
constexpr bool ehBranco(char c) { return static_cast<unsigned char>(c) <= 0x20; }

QByteArrayView aparar(QByteArrayView s)
{
    qsizetype ini = 0, fim = s.size();
    while (ini < fim && ehBranco(s[ini]))
        ++ini;
    while (fim > ini && ehBranco(s[fim - 1]))
        --fim;
    return s.sliced(ini, fim - ini);
}

QString aparar(const QString& s)
{
    qsizetype ini = 0, fim = s.size();
    while (ini < fim && s[ini].unicode() <= 0x20)
        ++ini;
    while (fim > ini && s[fim - 1].unicode() <= 0x20)
        --fim;
    return s.mid(ini, fim - ini);
}

// Tag names in the document's own code page, blanks around them dropped.
QByteArray nomeTag(const QString& tag) { return util::toWin1252(aparar(tag)); }

// Only a to z change: accented letters of the code page keep their case.
QByteArray maiusculas(QByteArrayView s)
{
    QByteArray r(s.size(), Qt::Uninitialized);
    char* d = r.data();
    for (const char c : s)
        *d++ = (c >= 'a' && c <= 'z') ? static_cast<char>(c - ('a' - 'A')) : c;
    return r;
}

int parteInteira(QByteArrayView conteudo, qsizetype inicio1, qsizetype tamanho, bool exigeCompleta)
{
    const qsizetype ini = inicio1 - 1;
    const QByteArrayView parte = ini < conteudo.size() ? conteudo.sliced(ini, qMin(tamanho, conteudo.size() - ini)) : QByteArrayView();
    const QString texto = util::fromWin1252(parte);
    // A date-time cut short is refused even where its last part would still read as a number.
    if (exigeCompleta && parte.size() < tamanho)
        util::raiseInvalidInteger(texto);
    return util::StrToInt(texto);
}

struct Posicoes {
    int ano, mes, dia;      // 1-based starts, 0 when the type has no date
    int hora, minuto, seg;  // 1-based starts, 0 when the type has no time
};

bool posicoesDoTipo(TpcnTipoCampo tipo, Posicoes& p)
{
    switch (tipo) {
    case tcDat: p = {1, 6, 9, 0, 0, 0}; return true;
    case tcDatHor: p = {1, 6, 9, 12, 15, 18}; return true;
    case tcHor: p = {0, 0, 0, 1, 4, 7}; return true;
    case tcDatCFe: p = {1, 5, 7, 0, 0, 0}; return true;
    case tcHorCFe: p = {0, 0, 0, 1, 3, 5}; return true;
    case tcDatVcto: p = {7, 4, 1, 0, 0, 0}; return true;
    case tcDatHorCFe: p = {1, 5, 7, 9, 11, 13}; return true;
    default: return false;
    }
}

TDateTime lerDataHora(TpcnTipoCampo tipo, QByteArrayView conteudo)
{
    Posicoes p{};
    posicoesDoTipo(tipo, p);
    const bool completa = tipo == tcDatHor;
    TDateTime r = 0;
    if (p.ano > 0) {
        const int ano = parteInteira(conteudo, p.ano, 4, completa);
        const int mes = parteInteira(conteudo, p.mes, 2, completa);
        const int dia = parteInteira(conteudo, p.dia, 2, completa);
        r = util::EncodeDate(ano, mes, dia);
    }
    if (p.hora > 0) {
        const int hora = parteInteira(conteudo, p.hora, 2, completa);
        const int minuto = parteInteira(conteudo, p.minuto, 2, completa);
        const int seg = parteInteira(conteudo, p.seg, 2, completa);
        r += util::EncodeTime(hora, minuto, seg, 0);
    }
    return r;
}

// A tag name as the reader searches it: trimmed, in the document's code page and, for field
// names, upper-cased (a to z only). A '/' is kept in front so that the name of the end tag is at
// hand too. Built on the stack for the usual short names: this runs for every field of every item.
class NomeTag {
public:
    NomeTag(const QString& tag, bool maiusculo)
    {
        qsizetype ini = 0, fim = tag.size();
        while (ini < fim && tag[ini].unicode() <= 0x20)
            ++ini;
        while (fim > ini && tag[fim - 1].unicode() <= 0x20)
            --fim;
        bytes_.append('/');
        for (qsizetype i = ini; i < fim; ++i) {
            const char16_t u = tag[i].unicode();
            acrescentar(u < 0x80 ? static_cast<char>(u) : util::unicodeToWin1252(u), maiusculo);
        }
    }
    // Names written in the code itself, already in the document's code page.
    NomeTag(const char* tag, bool maiusculo)
    {
        const QByteArrayView nome = aparar(QByteArrayView(tag ? tag : ""));
        bytes_.append('/');
        for (const char c : nome)
            acrescentar(c, maiusculo);
    }
    QByteArrayView nome() const { return QByteArrayView(bytes_.data() + 1, bytes_.size() - 1); }
    QByteArrayView barraNome() const { return QByteArrayView(bytes_.data(), bytes_.size()); }

private:
    void acrescentar(char c, bool maiusculo)
    {
        bytes_.append((maiusculo && c >= 'a' && c <= 'z') ? static_cast<char>(c - ('a' - 'A')) : c);
    }

    QVarLengthArray<char, 48> bytes_;
};

// First occurrence of prefixo + finais[0]; when there is none, of prefixo + finais[1], and so
// on. One walk over the occurrences of the prefix instead of one search per ending.
qsizetype primeiraComFinal(QByteArrayView t, QByteArrayView prefixo, QByteArrayView finais)
{
    qsizetype melhores[3] = {-1, -1, -1};
    for (qsizetype p = util::buscarBytes(t, prefixo); p >= 0; p = util::buscarBytes(t, prefixo, p + 1)) {
        const qsizetype depois = p + prefixo.size();
        if (depois >= t.size())
            break;
        const qsizetype k = finais.indexOf(t[depois]);
        if (k == 0)
            return p;
        if (k > 0 && melhores[k] < 0)
            melhores[k] = p;
    }
    for (qsizetype k = 1; k < finais.size(); ++k)
        if (melhores[k] >= 0)
            return melhores[k];
    return -1;
}

QVarLengthArray<char, 64> juntar(const char* antes, QByteArrayView nome, const char* depois = "")
{
    QVarLengthArray<char, 64> r;
    r.append(antes, qsizetype(std::strlen(antes)));
    r.append(nome.data(), nome.size());
    r.append(depois, qsizetype(std::strlen(depois)));
    return r;
}

QByteArrayView vista(const QVarLengthArray<char, 64>& v) { return QByteArrayView(v.data(), v.size()); }

// Only digits count; no digit, or more than fits in 32 bits, gives 0.
int inteiroDosDigitos(QByteArrayView conteudo)
{
    quint64 valor = 0;
    bool algum = false;
    for (const char c : conteudo) {
        if (c < '0' || c > '9')
            continue;
        algum = true;
        valor = valor * 10 + static_cast<quint64>(c - '0');
        if (valor > 2147483647u)
            return 0;
    }
    return algum ? static_cast<int>(valor) : 0;
}

template <class Texto>
bool converterDecimal(Texto texto, char16_t separador, double& valor);

double decimalDoConteudo(QByteArrayView conteudo)
{
    if (conteudo.isEmpty())
        return 0;
    const char16_t separador = util::FormatSettings::current().decimalSeparator.unicode();
    double valor = 0;
    // A byte stands for its own character only in ASCII; another separator is compared as text.
    if (separador < 0x80)
        return converterDecimal(conteudo, separador, valor) ? valor : 0;
    return converterDecimal(QStringView(util::fromWin1252(conteudo)), separador, valor) ? valor : 0;
}

QString textoDecodificado(QByteArrayView conteudo)
{
    // The content is already trimmed; without references or CDATA there is nothing else to do.
    if (!conteudo.contains('&') && !conteudo.contains('<'))
        return util::fromWin1252(conteudo);
    return DecodificarTextoXml(conteudo.toByteArray());
}

bool ehDecimal(TpcnTipoCampo tipo)
{
    return tipo == tcDe2 || tipo == tcDe3 || tipo == tcDe4 || tipo == tcDe6 || tipo == tcDe10;
}

bool ehDataHora(TpcnTipoCampo tipo)
{
    Posicoes p{};
    return posicoesDoTipo(tipo, p);
}

} // namespace

TLeitor::TLeitor() = default;

TLeitor::Trecho TLeitor::inteiro(const QByteArray& texto)
{
    auto fonte = std::make_shared<Fonte>();
    fonte->texto = texto;
    return {std::move(fonte), 0, texto.size()};
}

void TLeitor::sincronizar()
{
    // FDocumento shares Arquivo's buffer, so that buffer can neither be freed nor written in
    // place while it is kept: the same data pointer and size therefore mean the same content.
    if (FDocumento && FDocumento->texto.constData() == Arquivo.constData() && FDocumento->texto.size() == Arquivo.size())
        return;
    FNivel[0] = inteiro(Arquivo);
    FDocumento = FNivel[0].fonte;
    FTrechoProprio = false;
}

void TLeitor::DefinirTrechoDoArquivo(qsizetype de, qsizetype ate)
{
    sincronizar();
    de = qBound<qsizetype>(0, de, Arquivo.size());
    ate = qBound<qsizetype>(de, ate, Arquivo.size());
    FNivel[0] = {FDocumento, de, ate};
    FTrechoProprio = true;
}

void TLeitor::DefinirTrechoDoArquivo(const QByteArray& texto)
{
    sincronizar();
    FNivel[0] = inteiro(texto);
    FTrechoProprio = true;
}

void TLeitor::RestaurarArquivo()
{
    sincronizar();
    FNivel[0] = {FDocumento, 0, Arquivo.size()};
    FTrechoProprio = false;
}

void TLeitor::DefinirGrupoComoTrecho(int nivel)
{
    if (nivel < 1 || nivel >= static_cast<int>(FNivel.size()))
        throw util::EArgumentOutOfRange();
    sincronizar();
    FNivel[static_cast<std::size_t>(nivel)] = FNivel[0];
    FGrupo = FNivel[0];
}

void TLeitor::DefinirGrupoArquivo()
{
    sincronizar();
    FGrupo = {FDocumento, 0, Arquivo.size()};
}

void TLeitor::Liberar()
{
    for (Trecho& t : FNivel)
        t = {};
    FGrupo = {};
    FDocumento.reset();
    Arquivo = QByteArray();
    FTrechoProprio = false;
}

QByteArrayView TLeitor::Grupo() const { return FGrupo.texto(); }

const TLeitor::NomeEmCache* TLeitor::nomeEmCache(const char* tag, bool maiusculo, const IndiceTags& indice, bool fixo)
{
    if (!tag)
        return nullptr;
    // One table for every reader of the thread, two places for each name: an entry holds the
    // generation of the index it was found in, so a reader never takes another's entries.
    static thread_local std::array<NomeEmCache, 1024> nomes;
    const auto chave = (reinterpret_cast<quintptr>(tag) * 0x9E3779B97F4A7C15ull) >> 54;
    NomeEmCache* const par = nomes.data() + ((chave & ~quintptr(1)) ^ (maiusculo ? 2 : 0)) % nomes.size();
    for (NomeEmCache* c : {par, par + 1}) {
        NomeEmCache& n = *c;
        // A name written in the code is told by its place alone; a buffer may hold another name now.
        if (n.tag == tag && n.maiusculo == maiusculo && (fixo || std::strncmp(n.copia, tag, sizeof(n.copia)) == 0)) {
            if (n.geracao != indice.geracao()) {
                n.entrada = n.indexavel ? indice.entrada(n.semBarra()) : -1;
                n.entradaBarra = n.indexavel ? indice.entrada(n.barraNome()) : -1;
                n.geracao = indice.geracao();
            }
            return &n;
        }
    }
    // The older of the two places gives way.
    par[1] = par[0];
    NomeEmCache& n = par[0];
    const size_t tamanhoTag = std::strlen(tag);
    const NomeTag nome(tag, maiusculo);
    if (tamanhoTag >= sizeof(n.copia) || nome.barraNome().size() >= qsizetype(sizeof(n.nome)))
        return nullptr;
    n.tag = tag;
    std::memset(n.copia, 0, sizeof(n.copia));
    std::memcpy(n.copia, tag, tamanhoTag);
    n.maiusculo = maiusculo;
    n.tamanho = static_cast<qint32>(nome.nome().size());
    std::memcpy(n.nome, nome.barraNome().data(), static_cast<size_t>(nome.barraNome().size()));
    n.indexavel = IndiceTags::indexavel(nome.nome());
    n.entrada = n.indexavel ? indice.entrada(n.semBarra()) : -1;
    n.entradaBarra = n.indexavel ? indice.entrada(n.barraNome()) : -1;
    n.geracao = indice.geracao();
    return &n;
}

bool TLeitor::Extrai(int nivel, const char* TagInicio, const char* TagFim, int item)
{
    return extraiComCache(nivel, TagInicio, TagFim, item, false);
}

bool TLeitor::Extrai(int nivel, NomeFixo TagInicio, int item)
{
    return extraiComCache(nivel, TagInicio.texto(), "", item, true);
}

bool TLeitor::extraiComCache(int nivel, const char* TagInicio, const char* TagFim, int item, bool fixo)
{
    // Names the code passes again and again: taken whole from the cache, with their entries.
    if (nivel >= 1 && nivel < static_cast<int>(FNivel.size()) && TagInicio) {
        sincronizar();
        if (const Trecho& t = FNivel[static_cast<std::size_t>(nivel - 1)]; t.fonte) {
            const IndiceTags& indice = t.fonte->indexado();
            const NomeEmCache* n = nomeEmCache(TagInicio, false, indice, fixo);
            if (n && n->indexavel && !(TagFim && *TagFim)) {
                // One name, most calls: its place in the cache is used as it is.
                return extrairNomes(nivel, {n->semBarra(), n->barraNome(), n->entrada, n->entradaBarra, true}, item);
            }
            if (n && n->indexavel) {
                // Copies: looking up the second name may take the first one's place in the cache.
                const NomeEmCache inicio = *n;
                const NomeEmCache* f = nomeEmCache(TagFim, false, indice);
                if (f && f->indexavel) {
                    const NomeEmCache fim = *f;
                    return extrairNomes(nivel, {inicio.semBarra(), fim.barraNome(), inicio.entrada, fim.entradaBarra, true},
                                        item);
                }
            }
        }
    }
    const NomeTag inicio(TagInicio, false);
    const NomeTag fim(TagFim, false);
    return extrair(nivel, inicio.nome(), fim.nome(), item);
}

QByteArray TLeitor::rExtrai(int nivel, const QString& TagInicio, const QString& TagFim, int item)
{
    const NomeTag inicio(TagInicio, false);
    const NomeTag fim(TagFim, false);
    return extrair(nivel, inicio.nome(), fim.nome(), item) ? FGrupo.texto().toByteArray() : QByteArray();
}

QByteArray TLeitor::rExtrai(int nivel, const char* TagInicio, const char* TagFim, int item)
{
    const NomeTag inicio(TagInicio, false);
    const NomeTag fim(TagFim, false);
    return extrair(nivel, inicio.nome(), fim.nome(), item) ? FGrupo.texto().toByteArray() : QByteArray();
}

qsizetype TLeitor::marcaIndexada(const Trecho& t, QByteArrayView nome, QByteArrayView finais, qint32 entrada)
{
    if (!t.fonte || t.fim <= t.ini)
        return -1;
    const IndiceTags& indice = t.fonte->indexado();
    if (entrada == -2)
        entrada = indice.entrada(nome);
    for (const char f : finais) {
        const qsizetype p = indice.primeiraNaEntrada(entrada, nome.size(), nome, f, t.ini, t.fim);
        if (p >= 0)
            return p;
    }
    return -1;
}

qsizetype TLeitor::marca(const Trecho& t, QByteArrayView nome, QByteArrayView finais, qint32 entrada)
{
    if (!t.fonte || t.fim <= t.ini)
        return -1;
    if (IndiceTags::indexavel(nome))
        return marcaIndexada(t, nome, finais, entrada);
    const qsizetype p = primeiraComFinal(t.texto(), vista(juntar("<", nome)), finais);
    return p < 0 ? -1 : t.ini + p;
}

bool TLeitor::extrair(int nivel, QByteArrayView inicio, QByteArrayView fim, int item)
{
    if (nivel < 1 || nivel >= static_cast<int>(FNivel.size()))
        throw util::EArgumentOutOfRange();
    sincronizar();
    if (fim.isEmpty())
        fim = inicio;
    const auto barraFim = juntar("/", fim);
    // Entries unknown: each search finds its own, or searches the text for a name no entry holds.
    return extrairNomes(nivel, {inicio, vista(barraFim), -2, -2, false}, item);
}

void TLeitor::definirExtraido(int nivel, Trecho t)
{
    const QByteArrayView texto = t.fonte->texto;
    while (t.fim > t.ini && ehBranco(texto[t.fim - 1]))
        --t.fim;
    FNivel[static_cast<std::size_t>(nivel)] = t;
    FGrupo = std::move(t);
}

bool TLeitor::extrairNomes(int nivel, const NomesDoGrupo& n, int item)
{
    FGrupo = {};
    // Most of the groups an item may have are not there: told by one look at the start name's
    // places in the index, as the failed searches below would tell it (and before the parent's
    // text is shared once more).
    const Trecho& pai = FNivel[static_cast<std::size_t>(nivel - 1)];
    if (n.indexaveis && pai.fonte && !pai.fonte->indexado().temEntre(n.entradaInicio, pai.ini, pai.fim))
        return false;
    Trecho t = pai;
    const auto procurar = n.indexaveis ? &TLeitor::marcaIndexada : &TLeitor::marca;
    const qsizetype tamFim = n.fecha.size() - 1;
    for (int k = 1; k < item; ++k) {
        const qsizetype a = procurar(t, n.fecha, ">", n.entradaFecha);
        const qsizetype corte = a >= 0 ? a - t.ini + tamFim + 3 : tamFim + 2;
        t.ini += qMin(corte, t.fim - t.ini);
    }
    // The start tag is only looked for up to the first end tag (one character past it).
    const qsizetype a = procurar(t, n.fecha, ">:", n.entradaFecha);
    t.fim = t.ini + qMin((a >= 0 ? a - t.ini + 1 : 0) + tamFim + 3, t.fim - t.ini);
    const qsizetype ini = procurar(t, n.inicio, "> :", n.entradaInicio);
    if (ini < 0)
        return false;
    t.ini = ini;
    const qsizetype b = procurar(t, n.fecha, ">:", n.entradaFecha);
    t.fim = t.ini + qMin((b >= 0 ? b - t.ini + 1 : 0) + tamFim + 2, t.fim - t.ini);
    definirExtraido(nivel, std::move(t));
    return true;
}

void TLeitor::DefinirGrupo(int nivel, const QByteArray& texto)
{
    if (nivel < 1 || nivel >= static_cast<int>(FNivel.size()))
        throw util::EArgumentOutOfRange();
    sincronizar();
    FNivel[static_cast<std::size_t>(nivel)] = inteiro(texto);
    FGrupo = FNivel[static_cast<std::size_t>(nivel)];
}

void TLeitor::DefinirGrupo(const QByteArray& texto) { FGrupo = inteiro(texto); }

QByteArrayView TLeitor::conteudo(QByteArrayView barraNome, QByteArrayView parada)
{
    const QByteArrayView nome = barraNome.sliced(1);
    const QByteArrayView grupo = FGrupo.texto();
    if (grupo.isEmpty())
        return QByteArrayView();
    qsizetype a = -1, b = -1, c = -1;
    if (IndiceTags::indexavel(nome) && (parada.isEmpty() || IndiceTags::indexavel(parada))) {
        // Positions in the whole text, limited to the group.
        const IndiceTags& indice = FGrupo.fonte->indexado();
        auto primeira = [&](QByteArrayView n) {
            const qsizetype p = indice.primeira(n, '>', FGrupo.ini, FGrupo.fim, true);
            return p < 0 ? -1 : p - FGrupo.ini;
        };
        a = primeira(nome);
        b = a;
        if (!parada.isEmpty()) {
            b = primeira(parada);
            if (b < 0)
                b = a;
        }
        if (a >= 0 && a <= b)
            c = primeira(barraNome);
    } else {
        // An empty name, or one holding a blank, ':', '<' or '>', that no index entry holds:
        // search the upper-cased text itself.
        const QByteArray g = maiusculas(grupo);
        a = util::buscarBytes(g, vista(juntar("<", nome, ">")));
        b = a;
        if (!parada.isEmpty()) {
            b = util::buscarBytes(g, vista(juntar("<", parada, ">")));
            if (b < 0)
                b = a;
        }
        if (a >= 0 && a <= b)
            c = util::buscarBytes(g, vista(juntar("</", nome, ">")));
    }
    if (a >= 0 && a <= b) {
        const qsizetype s = a + nome.size() + 2;
        // The first end tag of the whole group, even one that comes before the start tag.
        if (c > s)
            return aparar(grupo.sliced(s, c - s));
    }
    return QByteArrayView();
}

QByteArrayView TLeitor::conteudo(const char* tag, const char* parada, bool fixo)
{
    // Without a stop tag, a name the code passes again and again: its entries are kept.
    if ((!parada || !*parada) && FGrupo.fonte && FGrupo.fim > FGrupo.ini) {
        const IndiceTags& indice = FGrupo.fonte->indexado();
        if (const NomeEmCache* n = nomeEmCache(tag, true, indice, fixo); n && n->indexavel) {
            // A name the document never has, as most of the fields asked for.
            if (n->entrada < 0)
                return QByteArrayView();
            const qsizetype a = indice.primeiraNaEntrada(n->entrada, n->tamanho, {}, '>', FGrupo.ini, FGrupo.fim);
            if (a < 0)
                return QByteArrayView();
            const qsizetype c = indice.primeiraNaEntrada(n->entradaBarra, n->tamanho + 1, {}, '>', FGrupo.ini, FGrupo.fim);
            const qsizetype s = a + n->tamanho + 2;
            // The first end tag of the whole group, even one that comes before the start tag.
            if (c > s)
                return aparar(QByteArrayView(FGrupo.fonte->texto).sliced(s, c - s));
            return QByteArrayView();
        }
    }
    const NomeTag marca(tag, true);
    return conteudo(marca.barraNome(), NomeTag(parada, true).nome());
}

namespace {

bool comConteudo(QByteArrayView c)
{
    if (c.isEmpty())
        return false;
    if (!c.contains('&') && !c.contains('<'))
        return true;
    return !DecodificarTextoXml(c.toByteArray()).isEmpty();
}

[[noreturn]] void tipoInvalido(const char* tag, QByteArrayView conteudo)
{
    throw util::Exception(QStringLiteral("Tag <%1> com conteúdo inválido. %2")
                              .arg(util::fromWin1252(NomeTag(tag, true).nome()), util::fromWin1252(conteudo)));
}

double decimalLido(TpcnTipoCampo tipo, const char* tag, QByteArrayView c)
{
    if (!ehDecimal(tipo))
        tipoInvalido(tag, c);
    return decimalDoConteudo(c);
}

TDateTime dataLida(TpcnTipoCampo tipo, const char* tag, QByteArrayView c)
{
    if (!ehDataHora(tipo))
        tipoInvalido(tag, c);
    return c.isEmpty() ? 0 : lerDataHora(tipo, c);
}

} // namespace

bool TLeitor::temConteudo(const char* tag) { return comConteudo(conteudo(tag, "")); }
bool TLeitor::temConteudo(NomeFixo tag) { return comConteudo(conteudo(tag.texto(), "", true)); }
QByteArrayView TLeitor::lerBytes(NomeFixo tag) { return conteudo(tag.texto(), "", true); }

QString TLeitor::lerTexto(const char* tag, const char* parada) { return textoDecodificado(conteudo(tag, parada)); }
QString TLeitor::lerTexto(NomeFixo tag) { return textoDecodificado(conteudo(tag.texto(), "", true)); }

QString TLeitor::lerTextoEsp(const char* tag, const char* parada) { return util::fromWin1252(conteudo(tag, parada)); }
QString TLeitor::lerTextoEsp(NomeFixo tag) { return util::fromWin1252(conteudo(tag.texto(), "", true)); }

int TLeitor::lerInteiro(const char* tag, const char* parada) { return inteiroDosDigitos(conteudo(tag, parada)); }
int TLeitor::lerInteiro(NomeFixo tag) { return inteiroDosDigitos(conteudo(tag.texto(), "", true)); }

double TLeitor::lerDecimal(TpcnTipoCampo tipo, const char* tag, const char* parada)
{
    return decimalLido(tipo, tag, conteudo(tag, parada));
}

double TLeitor::lerDecimal(TpcnTipoCampo tipo, NomeFixo tag)
{
    return decimalLido(tipo, tag.texto(), conteudo(tag.texto(), "", true));
}

TDateTime TLeitor::lerData(TpcnTipoCampo tipo, const char* tag, const char* parada)
{
    return dataLida(tipo, tag, conteudo(tag, parada));
}

TDateTime TLeitor::lerData(TpcnTipoCampo tipo, NomeFixo tag)
{
    return dataLida(tipo, tag.texto(), conteudo(tag.texto(), "", true));
}

QString TLeitor::rCampoCNPJCPF(const char* parada)
{
    QString r = lerTexto("CNPJ", parada);
    if (aparar(r).isEmpty())
        r = lerTexto("CPF", parada);
    return r;
}

QString TLeitor::rAtributo(const QString& Atributo, const QString& Tag)
{
    const QByteArray atributo = nomeTag(Atributo);
    const QByteArray tag = nomeTag(Tag);
    const QString vazio = QStringLiteral("");
    if (atributo.isEmpty())
        return vazio;

    const QByteArrayView grupo = FGrupo.texto();
    const qsizetype pTag = tag.isEmpty() ? -1 : grupo.indexOf(tag);
    qsizetype p = grupo.indexOf(atributo);
    if (pTag >= 0 && p < pTag)
        p = grupo.indexOf(atributo, pTag);
    if (p < 0)
        return vazio;

    QByteArrayView r = aparar(grupo.sliced(p + atributo.size()));
    const qsizetype dupla = r.indexOf('"');
    const qsizetype simples = r.indexOf('\'');
    if (dupla < 0 && simples < 0)
        return vazio;
    const bool usaDupla = dupla >= 0 && (simples < 0 || dupla < simples);
    const char aspa = usaDupla ? '"' : '\'';
    r = aparar(r.sliced((usaDupla ? dupla : simples) + 1));
    const qsizetype fecha = r.indexOf(aspa);
    if (fecha <= 0)
        return vazio;
    return DecodificarTextoXml(r.first(fecha).toByteArray());
}

bool TLeitor::CarregarArquivo(const QString& CaminhoArquivo)
{
    QFile f(CaminhoArquivo);
    if (!f.open(QIODevice::ReadOnly))
        throw util::Exception(QStringLiteral("Cannot open file \"%1\". %2").arg(CaminhoArquivo, f.errorString()));
    const QByteArray bruto = f.readAll();

    QString texto;
    if (bruto.startsWith("\xEF\xBB\xBF"))
        texto = QString::fromUtf8(bruto.sliced(3));
    else if (bruto.startsWith("\xFF\xFE"))
        texto = QString::fromUtf16(reinterpret_cast<const char16_t*>(bruto.constData() + 2), (bruto.size() - 2) / 2);
    else if (bruto.startsWith("\xFE\xFF")) {
        QByteArray trocado = bruto.sliced(2);
        for (qsizetype i = 0; i + 1 < trocado.size(); i += 2)
            std::swap(trocado[i], trocado[i + 1]);
        texto = QString::fromUtf16(reinterpret_cast<const char16_t*>(trocado.constData()), trocado.size() / 2);
    } else
        texto = util::fromWin1252(bruto);

    // A line ends at CR LF, at a lone CR or at a lone LF; every line gets CR LF back.
    QString juntado;
    juntado.reserve(texto.size() + texto.size() / 32);
    const qsizetype n = texto.size();
    qsizetype i = 0;
    while (i < n) {
        qsizetype j = i;
        while (j < n && texto[j] != u'\r' && texto[j] != u'\n')
            ++j;
        juntado += QStringView(texto).sliced(i, j - i);
        juntado += QStringLiteral("\r\n");
        if (j < n && texto[j] == u'\r' && j + 1 < n && texto[j + 1] == u'\n')
            ++j;
        i = j + 1;
    }
    Arquivo = util::toWin1252(juntado);
    return true;
}

bool TLeitor::CarregarArquivo(const QByteArray& conteudoDoFluxo)
{
    Arquivo = conteudoDoFluxo;
    return true;
}

int TLeitor::PosLast(const QByteArray& SubStr, const QByteArray& S)
{
    if (SubStr.isEmpty())
        return 0;
    return static_cast<int>(S.lastIndexOf(SubStr) + 1);
}

QString SomenteNumeros(const QString& texto)
{
    QString r;
    r.reserve(texto.size());
    for (const QChar c : texto)
        if (c >= u'0' && c <= u'9')
            r += c;
    return r;
}

namespace {

int valorDoDigito(char c, int base)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (base == 16 && c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (base == 16 && c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// The length of the character reference at s[i] («&#xE9;», «&#233;») and its character, or 0
// when no well-formed reference to a character XML allows starts there.
qsizetype referenciaNumerica(QByteArrayView s, qsizetype i, char32_t& caractere)
{
    qsizetype p = i + 2;
    int base = 10;
    if (p < s.size() && (s[p] == 'x' || s[p] == 'X')) {
        base = 16;
        ++p;
    }
    const qsizetype inicio = p;
    char32_t valor = 0;
    for (; p < s.size(); ++p) {
        const int d = valorDoDigito(s[p], base);
        if (d < 0)
            break;
        if (valor <= 0x10FFFF)
            valor = valor * base + d;
    }
    if (p == inicio || p >= s.size() || s[p] != ';')
        return 0;
    if (valor == 0 || valor > 0x10FFFF || (valor >= 0xD800 && valor <= 0xDFFF))
        return 0;
    caractere = valor;
    return p - i + 1;
}

// Entities, then character references in one left-to-right pass. A reference that is not
// well-formed stays as it is written.
void decodificarReferencias(QByteArrayView texto, QString& r)
{
    if (!texto.contains('&')) {
        r += util::fromWin1252(texto);
        return;
    }
    // In this order and one pass each: «&amp;lt;» ends as «<», «&amp;amp;» as «&amp;».
    QByteArray s = texto.toByteArray();
    s.replace("&amp;", "&");
    s.replace("&lt;", "<");
    s.replace("&gt;", ">");
    s.replace("&quot;", "\"");
    s.replace("&#39;", "'");

    const QByteArrayView t(s);
    qsizetype copiado = 0;
    for (qsizetype i = t.indexOf("&#"); i >= 0; i = t.indexOf("&#", i + 1)) {
        char32_t c = 0;
        const qsizetype n = referenciaNumerica(t, i, c);
        if (n == 0)
            continue;
        r += util::fromWin1252(t.sliced(copiado, i - copiado));
        // The C1 control codes never belong in an invoice's text: a sender writing them means
        // the Windows-1252 character of that byte (€, “, ”), as this reader always read them.
        if (c >= 0x80 && c <= 0x9F)
            r += util::fromWin1252(QByteArray(1, static_cast<char>(c)));
        else
            r += QString::fromUcs4(&c, 1);
        copiado = i + n;
        i = copiado - 1;
    }
    r += util::fromWin1252(t.sliced(copiado));
}

} // namespace

QString DecodificarTextoXml(const QByteArray& texto)
{
    // A CDATA section gives its content as it is, without its markers; the text around it is
    // decoded. An unclosed section is plain text.
    constexpr QByteArrayView Abre("<![CDATA[");
    constexpr QByteArrayView Fecha("]]>");
    const QByteArrayView t(texto);
    QString r;
    r.reserve(t.size());
    qsizetype i = 0;
    for (qsizetype ini = t.indexOf(Abre); ini >= 0; ini = t.indexOf(Abre, i)) {
        const qsizetype fim = t.indexOf(Fecha, ini + Abre.size());
        if (fim < 0)
            break;
        decodificarReferencias(t.sliced(i, ini - i), r);
        r += util::fromWin1252(t.sliced(ini + Abre.size(), fim - ini - Abre.size()));
        i = fim + Fecha.size();
    }
    decodificarReferencias(t.sliced(i), r);
    return aparar(r);
}

namespace {

unsigned unidade(QByteArrayView t, qsizetype i) { return static_cast<unsigned char>(t[i]); }
unsigned unidade(QStringView t, qsizetype i) { return t[i].unicode(); }
QByteArrayView aparado(QByteArrayView t) { return aparar(t); }
QStringView aparado(QStringView t)
{
    qsizetype ini = 0, fim = t.size();
    while (ini < fim && t[ini].unicode() <= 0x20)
        ++ini;
    while (fim > ini && t[fim - 1].unicode() <= 0x20)
        --fim;
    return t.sliced(ini, fim - ini);
}

// The one decimal rule, on a field's bytes or on text: blanks around it ignored, an optional
// sign, digits with at most one separator ('.', ',' or the regional one) and an optional
// exponent; nothing else.
template <class Texto>
bool converterDecimal(Texto texto, char16_t separador, double& valor)
{
    const Texto t = aparado(texto);
    const qsizetype n = t.size();
    auto digito = [&t](qsizetype i) { return unidade(t, i) >= '0' && unidade(t, i) <= '9'; };
    auto separa = [&](qsizetype i) { const unsigned u = unidade(t, i); return u == '.' || u == ',' || u == separador; };
    // Room for a sign, the digits and two zeros that keep «,5» and «5,» acceptable below.
    QVarLengthArray<char, 64> numero;
    qsizetype i = 0;
    if (i < n && (unidade(t, i) == '+' || unidade(t, i) == '-')) {
        if (unidade(t, i) == '-')
            numero.append('-');
        ++i;
    }
    numero.append('0');
    int digitos = 0;
    // The digits as one whole number too, and how many of them are decimals.
    uint64_t inteiro = 0;
    int casas = 0;
    while (i < n && digito(i)) {
        inteiro = inteiro * 10 + (unidade(t, i) - '0');
        numero.append(static_cast<char>(unidade(t, i++)));
        ++digitos;
    }
    if (i < n && separa(i)) {
        numero.append('.');
        ++i;
        while (i < n && digito(i)) {
            inteiro = inteiro * 10 + (unidade(t, i) - '0');
            numero.append(static_cast<char>(unidade(t, i++)));
            ++digitos;
            ++casas;
        }
        numero.append('0');
    }
    if (digitos == 0)
        return false;
    if (i == n && digitos <= 15) {
        // Fifteen digits are a whole number below 2^53 and their power of ten is exact, so one
        // division, rounded as every division is, gives the double nearest the decimal: what
        // from_chars gives, without its general work.
        static constexpr double Potencias[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7,
                                               1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
        valor = static_cast<double>(inteiro) / Potencias[casas];
        if (numero.front() == '-')
            valor = -valor;
        return true;
    }
    if (i < n && (unidade(t, i) == 'e' || unidade(t, i) == 'E')) {
        numero.append('e');
        ++i;
        if (i < n && (unidade(t, i) == '+' || unidade(t, i) == '-'))
            numero.append(static_cast<char>(unidade(t, i++)));
        int expoente = 0;
        while (i < n && digito(i)) {
            numero.append(static_cast<char>(unidade(t, i++)));
            ++expoente;
        }
        if (expoente == 0)
            return false;
    }
    if (i != n)
        return false;
    const char* fim = numero.data() + numero.size();
    const auto [parou, erro] = std::from_chars(numero.data(), fim, valor);
    return erro == std::errc() && parou == fim;
}

} // namespace

double TextoParaFloat(const QString& texto)
{
    const QChar separador = util::FormatSettings::current().decimalSeparator;
    double valor = 0;
    if (converterDecimal(QStringView(texto), separador.unicode(), valor))
        return valor;
    // The message shows the text as it was understood: trimmed, its separators made regional.
    QString normalizado = aparar(texto);
    for (QChar& c : normalizado)
        if (c == u'.' || c == u',')
            c = separador;
    util::raiseInvalidFloat(normalizado);
}

double TextoParaFloatDef(const QString& texto, double def)
{
    double valor = 0;
    return converterDecimal(QStringView(texto), util::FormatSettings::current().decimalSeparator.unicode(), valor) ? valor : def;
}
