#include "util/Win1252.h"

namespace util {

namespace {
// 0x80 to 0x9F, the only range where the code page differs from Latin-1.
constexpr char16_t HighControls[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};
} // namespace

char16_t win1252ToUnicode(unsigned char byte)
{
    return (byte >= 0x80 && byte <= 0x9F) ? HighControls[byte - 0x80] : char16_t(byte);
}

char unicodeToWin1252(char16_t ch)
{
    if (ch < 0x80 || (ch >= 0xA0 && ch <= 0xFF))
        return static_cast<char>(ch);
    for (int i = 0; i < 32; ++i)
        if (HighControls[i] == ch)
            return static_cast<char>(0x80 + i);
    return '?';
}

QByteArray toWin1252(QStringView text)
{
    QByteArray out(text.size(), Qt::Uninitialized);
    char* dst = out.data();
    for (const QChar c : text)
        *dst++ = unicodeToWin1252(c.unicode());
    return out;
}

QString fromWin1252(QByteArrayView bytes)
{
    // Latin-1's widening is Qt's vectorised one; the 32 bytes where the code pages differ are
    // put right after.
    QString out = QString::fromLatin1(bytes);
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    QChar* dst = nullptr;
    for (qsizetype i = 0; i < bytes.size(); ++i)
        if (p[i] >= 0x80 && p[i] <= 0x9F) {
            if (!dst)
                dst = out.data();
            dst[i] = QChar(HighControls[p[i] - 0x80]);
        }
    return out;
}

} // namespace util
