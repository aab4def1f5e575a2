#pragma once

#include <QByteArray>
#include <QIODevice>

#include <vector>

namespace report {

// The bytes of a PDF file, written straight to a device as objects are finished: numbered
// objects, streams (compressed or not), and at the end the classic cross-reference table and
// trailer. Throws util::Exception when the device refuses a write.
class PdfFile {
public:
    explicit PdfFile(QIODevice& device);

    // A number for an object written later (objects may refer to each other in any order).
    int reserve();
    // The object `number` whose content is `body` (a dictionary, an array, a value).
    void object(int number, const QByteArray& body);
    // A stream object: `dictionary` holds its entries without the << >> and without /Length;
    // `compress` deflates `data` first.
    void stream(int number, const QByteArray& dictionary, QByteArrayView data, bool compress = true);
    // The cross-reference table and the trailer. Every reserved number must have been written.
    void finish(int catalog, int info);

    // What the information dictionary names as the program that made the file.
    static constexpr const char* Producer = "Leitor de EAN";

    // Appends a number as PDF writes it: at most 6 decimals, no trailing zeros, no exponent.
    template <class Text>
    static void number(Text& out, double value)
    {
        char buffer[32];
        out.append(buffer, formatNumber(buffer, value) - buffer);
    }
    // Appends a 16-bit value as four hexadecimal digits (a glyph code, a UTF-16 unit).
    template <class Text>
    static void hex4(Text& out, unsigned value)
    {
        static const char digits[] = "0123456789ABCDEF";
        const char hex[4] = {digits[(value >> 12) & 0xF], digits[(value >> 8) & 0xF], digits[(value >> 4) & 0xF],
                             digits[value & 0xF]};
        out.append(hex, 4);
    }
    // A text string: UTF-16BE with its byte-order mark, in a hexadecimal string.
    static QByteArray textString(const QString& text);

private:
    // Writes `value` as number() appends it, from `buffer` (32 bytes); gives the end.
    static char* formatNumber(char* buffer, double value);
    void write(QByteArrayView bytes);

    QIODevice& device_;
    qint64 offset_ = 0;
    std::vector<qint64> offsets_;   // of object i + 1; -1 while not written
};

} // namespace report
