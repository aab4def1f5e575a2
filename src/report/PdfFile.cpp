#include "report/PdfFile.h"

#include "util/Errors.h"

#include <charconv>
#include <cmath>

namespace report {

namespace {

// Deflated as a zlib stream: qCompress gives one after a 4-byte length of its own.
QByteArray deflated(QByteArrayView data)
{
    // Level 3: a page's text is mostly glyph codes and positions, which the fast levels already
    // shrink about tenfold; zlib's default (6) made the file a sixth smaller for half again the
    // time of the whole write.
    QByteArray z = qCompress(reinterpret_cast<const uchar*>(data.data()), data.size(), 3);
    return z.size() >= 4 ? z.sliced(4) : QByteArray();
}

} // namespace

PdfFile::PdfFile(QIODevice& device) : device_(device)
{
    // The binary comment tells transfer programs the file is not plain text.
    write(QByteArrayLiteral("%PDF-1.4\n%\xE2\xE3\xCF\xD3\n"));
}

int PdfFile::reserve()
{
    offsets_.push_back(-1);
    return static_cast<int>(offsets_.size());
}

void PdfFile::object(int number, const QByteArray& body)
{
    offsets_[static_cast<std::size_t>(number - 1)] = offset_;
    write(QByteArray::number(number) + " 0 obj\n" + body + "\nendobj\n");
}

void PdfFile::stream(int number, const QByteArray& dictionary, QByteArrayView data, bool compress)
{
    const QByteArray packed = compress ? deflated(data) : QByteArray();
    const QByteArrayView bytes = compress ? QByteArrayView(packed) : data;
    QByteArray head = "<<" + dictionary + (compress ? " /Filter /FlateDecode" : "") + " /Length "
        + QByteArray::number(bytes.size()) + ">>\nstream\n";
    offsets_[static_cast<std::size_t>(number - 1)] = offset_;
    write(QByteArray::number(number) + " 0 obj\n" + head);
    write(bytes);
    write(QByteArrayLiteral("\nendstream\nendobj\n"));
}

void PdfFile::finish(int catalog, int info)
{
    const qint64 xref = offset_;
    QByteArray table = "xref\n0 " + QByteArray::number(static_cast<qsizetype>(offsets_.size()) + 1)
        + "\n0000000000 65535 f \n";
    for (const qint64 o : offsets_) {
        if (o < 0)
            throw util::Exception(QStringLiteral("Cannot write the PDF: an object was never written."));
        table += QByteArray::number(o).rightJustified(10, '0') + " 00000 n \n";
    }
    table += "trailer\n<</Size " + QByteArray::number(static_cast<qsizetype>(offsets_.size()) + 1) + " /Root "
        + QByteArray::number(catalog) + " 0 R /Info " + QByteArray::number(info) + " 0 R>>\nstartxref\n"
        + QByteArray::number(xref) + "\n%%EOF\n";
    write(table);
}

char* PdfFile::formatNumber(char* buffer, double value)
{
    // Page positions fall on 64ths of a pixel, which take six decimals; text extraction lines up
    // columns from these, so they are written whole.
    if (!std::isfinite(value) || std::abs(value) > 1e9)
        value = 0;
    const long long scaled = std::llround(value * 1e6);
    char* p = buffer;
    const unsigned long long magnitude = static_cast<unsigned long long>(scaled < 0 ? -scaled : scaled);
    if (scaled < 0)
        *p++ = '-';
    p = std::to_chars(p, buffer + sizeof buffer, magnitude / 1000000).ptr;
    unsigned fraction = static_cast<unsigned>(magnitude % 1000000);
    if (fraction != 0) {
        *p++ = '.';
        for (unsigned div = 100000; fraction != 0; div /= 10) {
            *p++ = static_cast<char>('0' + fraction / div);
            fraction %= div;
        }
    }
    return p;
}

QByteArray PdfFile::textString(const QString& text)
{
    QByteArray hex = "<FEFF";
    for (const QChar c : text)
        hex4(hex, c.unicode());
    return hex + '>';
}

void PdfFile::write(QByteArrayView bytes)
{
    // A short write (the disk filled up) is tried again for the rest: the second try fails with
    // the system's reason.
    for (qsizetype done = 0; done < bytes.size();) {
        const qint64 n = device_.write(bytes.constData() + done, bytes.size() - done);
        if (n <= 0)
            throw util::Exception(QStringLiteral("Cannot write the PDF. %1").arg(device_.errorString()));
        done += n;
    }
    offset_ += bytes.size();
}

} // namespace report
