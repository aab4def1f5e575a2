/*
 * Turns a prepared report into PDF bytes. The overload taking a file name opens the file and
 * passes it to the overload taking a device, which feeds the pages in order to one PdfDocument,
 * finishes it with the document information and its XMP copy, and then reads back timings and
 * missing characters. A util::Exception from the writing is reworded with the file's name when the
 * file itself reports an error.
 */
#include "report/PdfExporter.h"

#include "report/PdfDocument.h"
#include "util/Errors.h"

#include <QFile>

namespace report {

namespace {

// The results go only between tags, not into the single-quoted attributes, which matters because
// toHtmlEscaped() leaves single quotes alone.
QString xmlEscaped(const QString& text) { return text.toHtmlEscaped(); }

// The same document information as XMP metadata, for readers that look there first.
QByteArray xmpPacket(const DocumentInfo& info)
{
    const QString xmp = QStringLiteral(
        "<?xpacket begin='' id='W5M0MpCehiHzreSzNTczkc9d'?>\n"
        "<x:xmpmeta xmlns:x='adobe:ns:meta/'>\n"
        "<rdf:RDF xmlns:rdf='http://www.w3.org/1999/02/22-rdf-syntax-ns#'>\n"
        "<rdf:Description rdf:about='' xmlns:dc='http://purl.org/dc/elements/1.1/'"
        " xmlns:pdf='http://ns.adobe.com/pdf/1.3/' xmlns:xmp='http://ns.adobe.com/xap/1.0/'>\n"
        "<dc:title><rdf:Alt><rdf:li xml:lang='x-default'>%1</rdf:li></rdf:Alt></dc:title>\n"
        "<dc:creator><rdf:Seq><rdf:li>%2</rdf:li></rdf:Seq></dc:creator>\n"
        "<dc:description><rdf:Alt><rdf:li xml:lang='x-default'>%3</rdf:li></rdf:Alt></dc:description>\n"
        "<pdf:Keywords>%4</pdf:Keywords>\n"
        "<xmp:CreatorTool>%5</xmp:CreatorTool>\n"
        "</rdf:Description>\n"
        "</rdf:RDF>\n"
        "</x:xmpmeta>\n"
        "<?xpacket end='w'?>");
    // One arg() call with five strings fills all places in a single pass, so a title containing
    // "%2" stays as typed instead of receiving the author.
    return xmp.arg(xmlEscaped(info.title), xmlEscaped(info.author), xmlEscaped(info.subject),
                   xmlEscaped(info.keywords), xmlEscaped(info.creator))
        .toUtf8();
}

} // namespace

void PdfExporter::write(const PreparedReport& report, QIODevice& device, Times* times, Notices* notices)
{
    PdfDocument pdf(device);
    const int count = report.pageCount();
    for (int i = 0; i < count; ++i)
        pdf.addPage(report.pages[i], report.pageSize, i + 1, count);
    pdf.finish(report.info, xmpPacket(report.info));
    // Read after finish(), so that the time for embedding fonts is counted too.
    if (times) {
        times->writingMs = pdf.writingMs();
        times->paintingMs = pdf.paintingMs();
    }
    if (notices)
        notices->missingCharacters = pdf.missingCharacters();
}

void PdfExporter::write(const PreparedReport& report, const QString& fileName, Times* times, Notices* notices)
{
    QFile file(fileName);
    // Unbuffered: the PDF is written a whole object at a time, and a failed write then keeps the
    // system's reason ("No space left on device"), which the buffered path loses.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Unbuffered))
        throw util::Exception(QStringLiteral("Cannot create file \"%1\". %2").arg(fileName, file.errorString()));
    const auto failed = [&] {
        return util::Exception(QStringLiteral("Cannot write file \"%1\". %2").arg(fileName, file.errorString()));
    };
    try {
        write(report, file, times, notices);
    } catch (const util::Exception&) {
        // The file's own error is preferred because its message names the file and the system's
        // reason; without one, the original exception goes on unchanged.
        if (file.error() != QFileDevice::NoError)
            throw failed();
        throw;
    }
    if (file.error() != QFileDevice::NoError)
        throw failed();
    file.close();
}

} // namespace report
