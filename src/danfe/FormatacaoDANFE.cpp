/*
 * Turns invoice values into the text printed on the DANFE and builds the 36-character contingency
 * key. Numbers and dates pass through one shared set of Brazilian separators, so the formatting
 * functions differ only in mask and rounding of the time. Phone numbers get a mask chosen by
 * length and filled from the right, while documents and postal codes are padded and cut by
 * position. The key is joined from fixed-width pieces and closed by a check digit; AgruparChave
 * later recognises it by that same layout.
 */
#include "danfe/FormatacaoDANFE.h"

#include <cmath>

#include "nfe/Leitor.h"
#include "nfe/NFe.h"
#include "util/CNPJChaveAcesso.h"
#include "util/DateFormat.h"
#include "util/NumberFormat.h"

namespace {

// Whatever the user's regional settings say, the DANFE writes Brazilian separators.
const util::FormatSettings& separadoresBrasileiros()
{
    // Built once, on first use. The separators are set explicitly, so they do not depend on what
    // brasil() returns.
    static const util::FormatSettings fs = [] {
        util::FormatSettings s = util::FormatSettings::brasil();
        s.decimalSeparator = QLatin1Char(',');
        s.thousandSeparator = QLatin1Char('.');
        s.dateSeparator = QLatin1Char('/');
        s.timeSeparator = QLatin1Char(':');
        return s;
    }();
    return fs;
}

} // namespace

QString FormatarNumeroBR(const QString& mascara, double valor)
{
    // An empty mask means grouping and two decimals, which TextoDinheiro relies on: 1234.5 becomes
    // 1.234,50.
    const QString m = mascara.isEmpty() ? QStringLiteral(",0.00") : mascara;
    return util::FormatFloat(m, valor, separadoresBrasileiros());
}

QString MontarMascaraDecimais(int casas, bool agrupar)
{
    // Without decimals the mask is a bare 0, and agrupar has no effect.
    if (casas < 1)
        return QStringLiteral("0");
    return (agrupar ? QStringLiteral(",") : QString()) + QStringLiteral("0.") + QString(casas, QLatin1Char('0'));
}

QString PreencherEsquerda(const QString& texto, int tamanho, QChar caractere)
{
    if (texto.size() < tamanho)
        return QString(tamanho - texto.size(), caractere) + texto;
    // A longer text is cut and keeps its beginning: "12345" at size 3 gives "123". The max matters
    // because left() returns the whole text for a negative size.
    return texto.left(std::max(tamanho, 0));
}

QString PreencherDireita(const QString& texto, int tamanho, QChar caractere)
{
    if (texto.size() < tamanho)
        return texto + QString(tamanho - texto.size(), caractere);
    return texto.left(std::max(tamanho, 0));
}

QString TirarZerosIniciais(const QString& texto)
{
    qsizetype i = 0;
    // Stops before the last character, so "007" gives "7" and "000" still gives "0". An empty text
    // skips the loop, as the signed size makes the limit -1.
    while (i < texto.size() - 1 && texto.at(i) == QLatin1Char('0'))
        ++i;
    return texto.mid(i);
}

QString TextoData(TDateTime valor, const QString& mascara)
{
    // trunc drops the fraction of the day, so a mask with hours would show midnight.
    return util::FormatDateTime(mascara, std::trunc(valor), separadoresBrasileiros());
}

QString TextoDataHora(TDateTime valor, const QString& mascara)
{
    return util::FormatDateTime(mascara, valor, separadoresBrasileiros());
}

QString AplicarMascara(const QString& texto, const QString& mascara)
{
    const QString t = texto.trimmed();
    QString resultado(mascara.size(), QLatin1Char(' '));
    // Filled from the last character backwards: missing ones become 0 and surplus ones on the left
    // are dropped. With the mask **-**, "123" gives 01-23 and "12345" gives 23-45.
    qsizetype proximo = t.size() - 1;
    for (qsizetype i = mascara.size() - 1; i >= 0; --i) {
        if (mascara.at(i) == QLatin1Char('*')) {
            resultado[i] = proximo >= 0 ? t.at(proximo) : QLatin1Char('0');
            --proximo;
        } else {
            resultado[i] = mascara.at(i);
        }
    }
    return resultado;
}

QString MascararTelefone(const QString& telefone, const QString& ddd)
{
    QString digitos = SomenteNumeros(telefone);
    // Noted before the zeros are stripped, because the choice of the 0800 mask needs it.
    const bool comecaComZero = digitos.startsWith(QLatin1Char('0'));
    digitos = TirarZerosIniciais(digitos);
    // TirarZerosIniciais leaves one zero of a number made of zeros; that counts as no number.
    if (digitos == QLatin1String("0"))
        digitos.clear();
    qsizetype n = digitos.size();
    if (n == 0)
        return QString();
    // Only a number short enough to lack an area code gets ddd, which is expected to have at least
    // two characters, as n grows by 2.
    if (n <= 9 && !ddd.isEmpty()) {
        digitos = ddd.left(2) + digitos;
        n += 2;
    }
    // Past 12 digits the first two are kept as country code and zeros after them are dropped:
    // 5501133334444 becomes 551133334444, printed +55(11)3333-4444.
    if (n > 12) {
        digitos = digitos.left(2) + TirarZerosIniciais(digitos.mid(2));
        n = digitos.size();
    }
    QString mascara;
    // With ten digits left, 08001234567 has become 8001234567; its mask has eleven places, so
    // AplicarMascara puts the lost zero back: 0800-123-4567.
    if (n <= 8)
        mascara = QStringLiteral("****-****");
    else if (n == 9)
        mascara = QStringLiteral("*****-****");
    else if (n == 10)
        mascara = (comecaComZero && digitos.mid(1, 2) == QLatin1String("00")) ? QStringLiteral("****-***-****")
                                                                              : QStringLiteral("(**)****-****");
    else if (n == 11)
        mascara = QStringLiteral("(**)*****-****");
    else if (n == 12)
        mascara = QStringLiteral("+**(**)****-****");
    else
        mascara = QStringLiteral("+**(**)*****-****");
    return AplicarMascara(digitos, mascara);
}

QString MascararCNPJCPF(const QString& texto)
{
    // A CNPJ's letters are part of it (a CPF never has any), so such a CNPJ keeps them.
    QString semMascara = texto;
    semMascara.removeIf([](QChar c) { return c == u'.' || c == u'/' || c == u'-' || c == u' '; });
    const QString cnpj = FormaCNPJ(semMascara);
    // Without the form of a CNPJ only the digits count, so letters are dropped.
    const QString d = cnpj.isEmpty() ? SomenteNumeros(texto) : cnpj;
    if (d.isEmpty())
        return QString();
    if (d.size() == 14)
        return d.mid(0, 2) + QLatin1Char('.') + d.mid(2, 3) + QLatin1Char('.') + d.mid(5, 3) + QLatin1Char('/')
            + d.mid(8, 4) + QLatin1Char('-') + d.mid(12, 2);
    // Whatever is not 14 long is treated as a CPF: 1234567 is padded and prints as 000.012.345-67,
    // and a text longer than 11 is cut.
    const QString c = PreencherEsquerda(d, 11, QLatin1Char('0'));
    return c.mid(0, 3) + QLatin1Char('.') + c.mid(3, 3) + QLatin1Char('.') + c.mid(6, 3) + QLatin1Char('-')
        + c.mid(9, 2);
}

QString MascararCEP(int cep)
{
    QString d = QString::number(cep);
    // Padding to five comes first, so that 1310 becomes 01310 and then 01310-000. With seven
    // digits, 1310100 is padded on the left instead and gives 01310-100.
    if (d.size() < 5)
        d = PreencherEsquerda(d, 5, QLatin1Char('0'));
    // The model keeps the postal code as a number: five digits are a five-digit code, not a
    // code that lost its leading zeros.
    d = d.size() == 5 ? PreencherDireita(d, 8, QLatin1Char('0')) : PreencherEsquerda(d, 8, QLatin1Char('0'));
    return d.left(5) + QLatin1Char('-') + d.mid(5, 3);
}

bool TemFormaChaveContingencia(const QString& chave)
{
    // The layout of GerarChaveContingencia: 3 digits, 14 characters of CNPJ form, 19 digits.
    // Comparing the digit counts with the lengths rejects other characters there.
    return chave.size() == 36 && SomenteNumeros(chave.left(3)).size() == 3 && TemFormaCNPJ(chave.mid(3, 14))
        && SomenteNumeros(chave.mid(17)).size() == 19;
}

QString AgruparChave(const QString& texto)
{
    // A contingency key is taken as it stands; other text goes through CaracteresChave first.
    const QString d = TemFormaChaveContingencia(texto) ? texto : CaracteresChave(texto);
    QString r;
    r.reserve(d.size() + d.size() / 4);
    for (qsizetype i = 0; i < d.size(); i += 4) {
        if (i > 0)
            r += QLatin1Char(' ');
        r += d.mid(i, 4);
    }
    return r.trimmed();
}

namespace {

// Letters are counted (code minus 48, as in the access key) only when they come from the
// recipient's alphanumeric CNPJ; any other character that is not a digit leaves the digit 0.
int digitoVerificadorContingencia(const QString& chave, bool letrasDoCNPJ)
{
    // One weight for each of the 35 characters before the check digit, running from 2 to 9 and
    // round again from the right.
    static const QString pesos = QStringLiteral("43298765432987654329876543298765432");
    int soma = 0;
    for (qsizetype i = 0; i < chave.size() && i < pesos.size(); ++i) {
        const QChar c = chave.at(i);
        // -1 marks a character that cannot be counted, which ends the whole calculation below. An
        // accepted A counts as 65 - 48 = 17.
        int valor = -1;
        if (c.isDigit())
            valor = c.digitValue();
        else if (letrasDoCNPJ && c >= u'A' && c <= u'Z')
            valor = c.unicode() - '0';
        if (valor < 0)
            return 0;
        soma += valor * pesos.at(i).digitValue();
    }
    const int r = soma % 11;
    // Remainders 0 and 1 would give 11 and 10, which do not fit one digit, so they become 0; a
    // remainder of 5 gives 6.
    return r < 2 ? 0 : 11 - r;
}

// vNF x 100 rounded as the platform rounds (an exact half goes to the even neighbour).
qint64 centavosArredondados(Currency valor)
{
    // Integer arithmetic on ten-thousandths: 10.125 is 101250, an exact half after the even 1012,
    // which stays; 10.135 is 101350 and moves from 1013 to 1014. Division truncates towards zero,
    // so passo carries the sign.
    const qint64 raw = valor.raw();
    qint64 q = raw / 100;
    const qint64 r = raw % 100;
    const qint64 absR = r < 0 ? -r : r;
    const qint64 passo = raw < 0 ? -1 : 1;
    if (absR > 50 || (absR == 50 && (q % 2) != 0))
        q += passo;
    return q;
}

} // namespace

QString GerarChaveContingencia(const TNFe& NFe)
{
    // A recipient abroad changes three things: the state code, a recipient field of zeros, and no
    // letters in the check digit.
    const bool exterior = NFe.Dest.EnderDest.UF == QLatin1String("EX");
    QString uf;
    if (exterior)
        uf = QStringLiteral("99");
    else if (NFe.Ide.tpNF == tnSaida)
        uf = QString::number(NFe.Dest.EnderDest.cMun).left(2);
    else
        uf = QString::number(NFe.Emit.EnderEmit.cMun).left(2);

    const TpcnTipoEmissao tp = NFe.Ide.tpEmis;
    const QString tipo = (tp == teContingencia || tp == teFSDA || tp == teSVCAN || tp == teSVCRS)
        ? MembroParaCodigo(tp)
        : QStringLiteral("0");

    const QString cnpj = FormaCNPJ(NFe.Dest.CNPJCPF.trimmed());
    const QString destinatario = exterior     ? QString(14, QLatin1Char('0'))
        : !cnpj.isEmpty()                     ? cnpj
                                              : PreencherEsquerda(NFe.Dest.CNPJCPF.trimmed(), 14, QLatin1Char('0'));
    const TICMSTot& tot = NFe.Total.ICMSTot;
    const QString valor = PreencherEsquerda(QString::number(centavosArredondados(tot.vNF)), 14, QLatin1Char('0'));
    // 1 says that the invoice has such a tax, 2 that it has none.
    const QString icms = tot.vICMS.isZero() ? QStringLiteral("2") : QStringLiteral("1");
    const QString st = tot.vST.isZero() ? QStringLiteral("2") : QStringLiteral("1");
    const QString dia = PreencherEsquerda(QString::number(util::DecodeDate(NFe.Ide.dEmi).day), 2, QLatin1Char('0'));

    // The widths 2 + 1 + 14 + 14 + 1 + 1 + 2 make 35, and the check digit makes 36.
    // TemFormaChaveContingencia depends on these positions, so each piece must keep its width.
    const QString chave = uf + tipo + destinatario + valor + icms + st + dia;
    return chave + QString::number(digitoVerificadorContingencia(chave, !exterior && !cnpj.isEmpty()));
}

QString TextoDinheiro(Currency valor) { return FormatarNumeroBR(QString(), valor.toDouble()); }
