/*
 * Carries file names between the system's bytes and text, and makes them readable. caminhoDosBytes
 * checks the UTF-8 itself and stores each byte that fits no valid sequence as a lone surrogate;
 * byteGuardado recognises those again for the other two functions.
 */
#include "util/NomeDeArquivo.h"

#include <QStringDecoder>

namespace util {

namespace {

constexpr char16_t BaseDosBytes = 0xDC00;

// Whether texto[i] stands for a byte: a lone low surrogate of the range, not the second half of
// a pair (a character beyond U+FFFF may end in the same code units).
bool byteGuardado(QStringView texto, qsizetype i)
{
    const char16_t u = texto[i].unicode();
    return u >= BaseDosBytes + 0x80 && u <= BaseDosBytes + 0xFF && !(i > 0 && texto[i - 1].isHighSurrogate());
}

// Length of the valid UTF-8 sequence at p (at most n bytes), 0 when none starts there.
int sequenciaUtf8(const unsigned char* p, qsizetype n)
{
    const unsigned char b = p[0];
    int tamanho = 0;
    char32_t minimo = 0, valor = 0;
    // 0xC0 and 0xC1 could only begin overlong forms, and 0x80 to 0xBF only continue a sequence.
    if (b >= 0xC2 && b <= 0xDF) {
        tamanho = 2, minimo = 0x80, valor = b & 0x1F;
    } else if (b >= 0xE0 && b <= 0xEF) {
        tamanho = 3, minimo = 0x800, valor = b & 0x0F;
    } else if (b >= 0xF0 && b <= 0xF4) {
        tamanho = 4, minimo = 0x10000, valor = b & 0x07;
    } else {
        return 0;
    }
    if (n < tamanho)
        return 0;
    for (int i = 1; i < tamanho; ++i) {
        if ((p[i] & 0xC0) != 0x80)
            return 0;
        valor = (valor << 6) | (p[i] & 0x3F);
    }
    // Overlong forms and surrogates are refused. ED B3 A9 would decode to U+DCE9, the mark for
    // byte 0xE9, so its three bytes are stored one by one instead.
    if (valor < minimo || valor > 0x10FFFF || (valor >= 0xD800 && valor <= 0xDFFF))
        return 0;
    return tamanho;
}

} // namespace

QString caminhoDosBytes(QByteArrayView bytes)
{
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    const qsizetype n = bytes.size();
    QString r;
    r.reserve(n);
    for (qsizetype i = 0; i < n;) {
        if (p[i] < 0x80) {
            r += QChar(p[i++]);
            continue;
        }
        const int tamanho = sequenciaUtf8(p + i, n - i);
        if (tamanho == 0) {
            // Only one byte is consumed, so the next may start a sequence: E2 41 gives U+DCE2 and
            // then "A".
            r += QChar(char16_t(BaseDosBytes + p[i++]));
            continue;
        }
        r += QString::fromUtf8(bytes.sliced(i, tamanho));
        i += tamanho;
    }
    return r;
}

QByteArray bytesDoCaminho(QStringView caminho)
{
    QByteArray r;
    r.reserve(caminho.size());
    qsizetype inicio = 0;
    // The step past the end writes out the last stretch. Ordinary text is converted in whole
    // stretches, which keeps surrogate pairs together.
    for (qsizetype i = 0; i <= caminho.size(); ++i) {
        if (i < caminho.size() && !byteGuardado(caminho, i))
            continue;
        r += caminho.sliced(inicio, i - inicio).toUtf8();
        if (i < caminho.size())
            r += static_cast<char>(caminho[i].unicode() - BaseDosBytes);
        inicio = i + 1;
    }
    return r;
}

// For display only: a backslash in the name is copied as it is, so the result cannot be turned
// back into the name with certainty.
QString nomeLegivel(QStringView caminho)
{
    QString r;
    r.reserve(caminho.size());
    for (qsizetype i = 0; i < caminho.size(); ++i) {
        const QChar c = caminho[i];
        const char16_t u = c.unicode();
        if (byteGuardado(caminho, i)) {
            r += QLatin1String("\\x") + QString::number(u - BaseDosBytes, 16).toUpper();
        } else if (u == u'\n') {
            r += QLatin1String("\\n");
        } else if (u == u'\t') {
            r += QLatin1String("\\t");
        } else if (u < 0x20 || u == 0x7F) {
            r += QLatin1String("\\x") + QString::number(u, 16).toUpper().rightJustified(2, QLatin1Char('0'));
        } else {
            r += c;
        }
    }
    return r;
}

} // namespace util
