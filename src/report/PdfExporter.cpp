#include "report/PdfExporter.h"

#include "report/PagePainter.h"
#include "report/PdfInfoWriter.h"
#include "report/ReportTypes.h"
#include "util/Errors.h"

#include <QElapsedTimer>
#include <QFile>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

namespace report {

namespace {

QPageSize pageSizeOf(const QSizeF& px)
{
    const QPageSize a4(QPageSize::A4);
    const QSizeF a4px = a4.size(QPageSize::Inch) * kDesignDpi;
    if (qAbs(a4px.width() - px.width()) < 1 && qAbs(a4px.height() - px.height()) < 1)
        return a4;
    return QPageSize(px / kDesignDpi, QPageSize::Inch, QString(), QPageSize::ExactMatch);
}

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
    return xmp.arg(xmlEscaped(info.title), xmlEscaped(info.author), xmlEscaped(info.subject),
                   xmlEscaped(info.keywords), xmlEscaped(info.creator))
        .toUtf8();
}

} // namespace

void PdfExporter::write(const PreparedReport& report, QIODevice& device, Times* times)
{
    QElapsedTimer clock;
    clock.start();
    qint64 writingNs = 0;
    const auto writing = [&](auto&& step) {
        const qint64 from = clock.nsecsElapsed();
        step();
        writingNs += clock.nsecsElapsed() - from;
    };
    QPdfWriter writer(&device);
    writer.setResolution(static_cast<int>(kDesignDpi));
    writer.setPageSize(pageSizeOf(report.pageSize));
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    writer.setTitle(report.info.title);
    writer.setCreator(report.info.creator);
    writer.setDocumentXmpMetadata(xmpPacket(report.info));

    QPainter painter;
    if (!painter.begin(&writer))
        throw util::Exception(QStringLiteral("Cannot write the PDF. %1").arg(device.errorString()));
    const int count = report.pageCount();
    PagePainter pages(painter);
    for (int i = 0; i < count; ++i) {
        if (i > 0)
            writing([&] { writer.newPage(); });
        pages.paint(report.pages[i], i + 1, count);
    }
    writing([&] { painter.end(); });
    if (times) {
        times->writingMs = writingNs / 1e6;
        times->paintingMs = (clock.nsecsElapsed() - writingNs) / 1e6;
    }
}

void PdfExporter::write(const PreparedReport& report, const QString& fileName, Times* times)
{
    QFile file(fileName);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw util::Exception(QStringLiteral("Cannot create file \"%1\". %2").arg(fileName, file.errorString()));
    write(report, file, times);
    // QFile buffers: a full disk shows only when the buffer goes out, so its end is checked.
    if (!file.flush() || file.error() != QFileDevice::NoError)
        throw util::Exception(QStringLiteral("Cannot write file \"%1\". %2").arg(fileName, file.errorString()));
    file.close();
    PdfInfoWriter::append(fileName, report.info);
}

} // namespace report
