#include "nfe/Leitor.h"

#include "util/DateTime.h"
#include "util/Errors.h"
#include "util/FormatSettings.h"
#include "util/IntegerText.h"
#include "util/Win1252.h"

#include <QByteArrayView>
#include <QFile>
#include <QVarLengthArray>

#include <charconv>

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

QByteArrayView apararDireita(QByteArrayView s)
{
    qsizetype fim = s.size();
    while (fim > 0 && ehBranco(s[fim - 1]))
        --fim;
    return s.first(fim);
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

QByteArray entre(const char* antes, const QByteArray& nome, const char* depois)
{
    return QByteArray(antes) + nome + depois;
}

// 0-based start of the closing tag «</fim>», else of «</fim:», -1 when neither occurs.
qsizetype posicaoFechamento(QByteArrayView t, const QByteArray& fechaSimples, const QByteArray& fechaPrefixada)
{
    const qsizetype a = t.indexOf(fechaSimples);
    return a >= 0 ? a : t.indexOf(fechaPrefixada);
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

QVariant lerDataHora(TpcnTipoCampo tipo, QByteArrayView conteudo)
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

// «<NOME></NOME>» of a field tag, upper-cased (a to z only) and trimmed, built without heap
// allocation for the usual short names: rCampo runs for every field of every item.
class MarcaCampo {
public:
    explicit MarcaCampo(const QString& tag)
    {
        qsizetype ini = 0, fim = tag.size();
        while (ini < fim && tag[ini].unicode() <= 0x20)
            ++ini;
        while (fim > ini && tag[fim - 1].unicode() <= 0x20)
            --fim;
        tamanho = fim - ini;
        QVarLengthArray<char, 40> nomeTag;
        for (qsizetype i = ini; i < fim; ++i) {
            const char c = util::unicodeToWin1252(tag[i].unicode());
            nomeTag.append((c >= 'a' && c <= 'z') ? static_cast<char>(c - ('a' - 'A')) : c);
        }
        texto.append('<');
        texto.append(nomeTag.data(), tamanho);
        texto.append("></", 3);
        texto.append(nomeTag.data(), tamanho);
        texto.append('>');
    }
    QByteArrayView nome() const { return QByteArrayView(texto.data() + 1, tamanho); }
    QByteArrayView abertura() const { return QByteArrayView(texto.data(), tamanho + 2); }
    QByteArrayView fechamento() const { return QByteArrayView(texto.data() + tamanho + 2, tamanho + 3); }

private:
    qsizetype tamanho = 0;
    QVarLengthArray<char, 80> texto;
};

} // namespace

TLeitor::TLeitor() = default;

QByteArray TLeitor::rExtrai(int nivel, const QString& TagInicio, const QString& TagFim, int item)
{
    if (nivel < 1 || nivel >= static_cast<int>(FNivel.size()))
        throw util::EArgumentOutOfRange();
    const QByteArray inicio = nomeTag(TagInicio);
    QByteArray fim = nomeTag(TagFim);
    if (fim.isEmpty())
        fim = inicio;
    const qsizetype tamFim = fim.size();
    const QByteArray fechaSimples = entre("</", fim, ">");
    const QByteArray fechaPrefixada = entre("</", fim, ":");

    FNivel[0] = Arquivo;
    Grupo = QByteArray();
    // Views into the parent: only the group found is copied.
    QByteArrayView t = FNivel[static_cast<std::size_t>(nivel - 1)];

    for (int k = 1; k < item; ++k) {
        const qsizetype a = t.indexOf(fechaSimples);
        const qsizetype corte = a >= 0 ? a + tamFim + 3 : tamFim + 2;
        t = t.sliced(qMin(corte, t.size()));
    }

    // The start tag is only looked for up to the first end tag (one character past it).
    qsizetype a = posicaoFechamento(t, fechaSimples, fechaPrefixada);
    t = t.first(qMin((a >= 0 ? a + 1 : 0) + tamFim + 3, t.size()));

    qsizetype ini = t.indexOf(entre("<", inicio, ">"));
    if (ini < 0)
        ini = t.indexOf(entre("<", inicio, " "));
    if (ini < 0)
        ini = t.indexOf(entre("<", inicio, ":"));
    if (ini < 0)
        return QByteArray();

    t = t.sliced(ini);
    const qsizetype b = posicaoFechamento(t, fechaSimples, fechaPrefixada);
    t = t.first(qMin((b >= 0 ? b + 1 : 0) + tamFim + 2, t.size()));

    const QByteArray resultado = apararDireita(t).toByteArray();
    FNivel[static_cast<std::size_t>(nivel)] = resultado;
    Grupo = resultado;
    return resultado;
}

const QByteArray& TLeitor::grupoMaiusculo()
{
    if (FGrupoOrigem.constData() != Grupo.constData() || FGrupoOrigem.size() != Grupo.size()) {
        FGrupoOrigem = Grupo;
        FGrupoMaiusculo = maiusculas(Grupo);
    }
    return FGrupoMaiusculo;
}

QVariant TLeitor::rCampo(TpcnTipoCampo Tipo, const QString& TAG, const QString& TAGparada)
{
    const MarcaCampo marca(TAG);
    const QByteArrayView nome = marca.nome();
    const QByteArray& g = grupoMaiusculo();

    const qsizetype a = g.indexOf(marca.abertura());
    qsizetype b = a;
    const MarcaCampo parada(TAGparada);
    if (!parada.nome().isEmpty()) {
        b = g.indexOf(parada.abertura());
        if (b < 0)
            b = a;
    }
    QByteArrayView conteudo;
    if (a >= 0 && a <= b) {
        const qsizetype s = a + nome.size() + 2;
        // The first end tag of the whole group, even one that comes before the start tag.
        const qsizetype c = g.indexOf(marca.fechamento());
        if (c > s)
            conteudo = aparar(QByteArrayView(Grupo).sliced(s, c - s));
    }

    if (Tipo == tcBoolStr)
        throw util::Exception(QStringLiteral("Tag <%1> com conteúdo inválido. %2")
                                  .arg(util::fromWin1252(nome), util::fromWin1252(conteudo)));

    switch (Tipo) {
    case tcStr:
        return DecodificarTextoXml(conteudo.toByteArray());
    case tcEsp:
        return util::fromWin1252(conteudo);
    case tcInt:
        if (conteudo.isEmpty())
            return 0;
        return util::StrToIntDef(aparar(SomenteNumeros(util::fromWin1252(conteudo))), 0);
    case tcDe2:
    case tcDe3:
    case tcDe4:
    case tcDe6:
    case tcDe10:
        if (conteudo.isEmpty())
            return 0;
        return TextoParaFloatDef(util::fromWin1252(conteudo), 0);
    default:
        if (conteudo.isEmpty())
            return 0;
        return lerDataHora(Tipo, conteudo);
    }
}

QString TLeitor::rCampoCNPJCPF(const QString& TAGparada)
{
    QString r = rCampo(tcStr, QStringLiteral("CNPJ"), TAGparada).toString();
    if (aparar(r).isEmpty())
        r = rCampo(tcStr, QStringLiteral("CPF"), TAGparada).toString();
    return r;
}

QVariant TLeitor::rAtributo(const QString& Atributo, const QString& Tag)
{
    const QByteArray atributo = nomeTag(Atributo);
    const QByteArray tag = nomeTag(Tag);
    const QString vazio = QStringLiteral("");
    if (atributo.isEmpty())
        return vazio;

    const qsizetype pTag = tag.isEmpty() ? -1 : Grupo.indexOf(tag);
    qsizetype p = Grupo.indexOf(atributo);
    if (pTag >= 0 && p < pTag)
        p = Grupo.indexOf(atributo, pTag);
    if (p < 0)
        return vazio;

    QByteArrayView r = aparar(QByteArrayView(Grupo).sliced(p + atributo.size()));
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

QString DecodificarTextoXml(const QByteArray& texto)
{
    QByteArray s = texto;
    if (s.contains('&')) {
        // In this order and one pass each: «&amp;lt;» ends as «<», «&amp;amp;» as «&amp;».
        s.replace("&amp;", "&");
        s.replace("&lt;", "<");
        s.replace("&gt;", ">");
        s.replace("&quot;", "\"");
        s.replace("&#39;", "'");

        // Hexadecimal references give one character per pair of digits, so «&#x00E9;» is two
        // characters. Every round replaces a reference by fewer characters, so the loop ends.
        for (qsizetype i = s.indexOf("&#x"); i >= 0; i = s.indexOf("&#x")) {
            const qsizetype fim = s.indexOf(';', i);
            const QByteArray referencia = fim >= 0 ? s.sliced(i, fim - i + 1) : s.sliced(i);
            QByteArray digitos = referencia;
            digitos.replace("&#x", "");
            digitos.replace(";", "");
            QByteArray caracteres;
            for (qsizetype p = 0; p < digitos.size(); p += 2) {
                const QString par = QLatin1Char('$') + util::fromWin1252(QByteArrayView(digitos).sliced(p, qMin<qsizetype>(2, digitos.size() - p)));
                caracteres += static_cast<char>(util::StrToInt(par));
            }
            s.replace(referencia, caracteres);
        }
    }
    return util::fromWin1252(aparar(QByteArrayView(s)));
}

namespace {

// The text with both separators turned into the regional decimal separator, parsed as an
// optional sign, digits with at most one separator and an optional exponent; nothing else.
bool converterDecimal(const QString& texto, double& valor, QString& normalizado)
{
    const QChar separador = util::FormatSettings::current().decimalSeparator;
    normalizado = aparar(texto);
    for (QChar& c : normalizado)
        if (c == u'.' || c == u',')
            c = separador;

    const QString& t = normalizado;
    const qsizetype n = t.size();
    // Room for a sign, the digits and two zeros that keep «,5» and «5,» acceptable below.
    QVarLengthArray<char, 64> numero;
    qsizetype i = 0;
    if (i < n && (t[i] == u'+' || t[i] == u'-')) {
        if (t[i] == u'-')
            numero.append('-');
        ++i;
    }
    numero.append('0');
    int digitos = 0;
    while (i < n && t[i] >= u'0' && t[i] <= u'9') {
        numero.append(static_cast<char>(t[i++].unicode()));
        ++digitos;
    }
    if (i < n && t[i] == separador) {
        numero.append('.');
        ++i;
        while (i < n && t[i] >= u'0' && t[i] <= u'9') {
            numero.append(static_cast<char>(t[i++].unicode()));
            ++digitos;
        }
        numero.append('0');
    }
    if (digitos == 0)
        return false;
    if (i < n && (t[i] == u'e' || t[i] == u'E')) {
        numero.append('e');
        ++i;
        if (i < n && (t[i] == u'+' || t[i] == u'-'))
            numero.append(static_cast<char>(t[i++].unicode()));
        int expoente = 0;
        while (i < n && t[i] >= u'0' && t[i] <= u'9') {
            numero.append(static_cast<char>(t[i++].unicode()));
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
    double valor = 0;
    QString normalizado;
    if (!converterDecimal(texto, valor, normalizado))
        util::raiseInvalidFloat(normalizado);
    return valor;
}

double TextoParaFloatDef(const QString& texto, double def)
{
    double valor = 0;
    QString normalizado;
    return !texto.isEmpty() && converterDecimal(texto, valor, normalizado) ? valor : def;
}
