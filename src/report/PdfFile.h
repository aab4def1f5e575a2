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
    void stream(int number, const QByteArray& dictionary, const QByteArray& data, bool compress = true);
    // The cross-reference table and the trailer. Every reserved number must have been written.
    void finish(int catalog, int info);

    // What the information dictionary names as the program that made the file.
    static constexpr const char* Producer = "Leitor de EAN";

    // Appends a number as PDF writes it: at most 6 decimals, no trailing zeros, no exponent.
    static void number(QByteArray& out, double value);
    // Appends a 16-bit value as four hexadecimal digits (a glyph code, a UTF-16 unit).
    static void hex4(QByteArray& out, unsigned value);
    // A text string: UTF-16BE with its byte-order mark, in a hexadecimal string.
    static QByteArray textString(const QString& text);

private:
    void write(const QByteArray& bytes);

    QIODevice& device_;
    qint64 offset_ = 0;
    std::vector<qint64> offsets_;   // of object i + 1; -1 while not written
};

} // namespace report
