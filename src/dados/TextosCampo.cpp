/*
 * Converts between values and the texts shown or typed for them: it cuts texts to a size in
 * Windows-1252 bytes, formats numbers and money, reads numbers strictly and folds text for
 * searching. The functions keep no state of their own. The number reader takes the decimal
 * separator from the current format settings on each call.
 */
#include "dados/TextosCampo.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "util/Errors.h"
#include "util/FormatSettings.h"
#include "util/NumberFormat.h"
#include "util/Win1252.h"

// In the test below, subtracting 1u makes NUL wrap to a huge number, so one comparison accepts
// exactly 1 to 0x7F.
QString texto8Bits(const QString& texto, int tamanho)
{
    // ASCII without NUL goes through the code page unchanged: only its length can change.
    if (tamanho >= 0 && std::all_of(texto.cbegin(), texto.cend(), [](QChar c) { return c.unicode() - 1u < 0x7Fu; }))
        return texto.size() <= tamanho ? texto : texto.left(tamanho);
    QByteArray bytes = util::toWin1252(texto);
    // The text ends at its first NUL, and only then is the length limited.
    const qsizetype nul = bytes.indexOf('\0');
    if (nul >= 0)
        bytes.truncate(nul);
    if (bytes.size() > tamanho)
        bytes.truncate(tamanho);
    return util::fromWin1252(bytes);
}

QString textoReal(Currency valor) { return util::FloatToStr(valor); }

// The money format rounds the double nearest the value, as the grids always have: a unit value
// of 3.315 (a double just below it) shows as "R$ 3,31".
QString textoMoeda(Currency valor) { return util::FormatCurrency(valor); }
void acrescentarTextoMoeda(QString& destino, Currency valor) { util::AcrescentarMoeda(destino, valor); }

// Checks the text itself and builds a copy with a point as decimal mark for strtold: with a comma
// as separator, " -1,5e2 " becomes "-1.5e2".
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
            ++digitos;
        } else if (ch == decimal && !viuDecimal) {
            c += '.';
            viuDecimal = true;
        } else {
            // Stops without judging; the test of `i` against `n` further down rejects what is
            // left. With a comma as separator, "1.234" stops at the point and fails.
            break;
        }
    }
    // At least one digit is needed on either side of the separator: ",5" and "5," pass, "," alone
    // does not.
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
        valido = digitosExpoente > 0;
    }
    while (i < n && texto[i] == QLatin1Char(' '))
        ++i;
    if (!valido || i != n)
        util::raiseInvalidFloat(texto);
    const long double valor = std::strtold(c.c_str(), nullptr);
    // A well-formed number may still be too large, such as "1e99999", which strtold returns as
    // infinity.
    if (!std::isfinite(valor))
        util::raiseInvalidFloat(texto);
    return valor;
}

QString documentoENome(const QString& documento, const QString& nome)
{
    if (documento.isEmpty())
        return nome;
    return nome.isEmpty() ? documento : documento + QStringLiteral(" - ") + nome;
}

QString textoDeBusca(const QString& texto)
{
    // Decomposition splits a letter from its accent, which the loop then drops: "Emissão" becomes
    // "emissao". Both the text sought and the text searched must pass through here to match.
    const QString decomposto = texto.normalized(QString::NormalizationForm_KD);
    QString r;
    r.reserve(decomposto.size());
    for (const QChar c : decomposto)
        if (c.category() != QChar::Mark_NonSpacing)
            r.append(c);
    return r.toCaseFolded();
}
