/*
 * Gives an existing PDF a new information dictionary by appending to it. The end of the file is
 * searched for the newest trailer, whose /Size, /Root and startxref values are taken over; then
 * the new object, a short cross-reference section and a trailer pointing back to the older table
 * are built in memory and written after the last byte. The format checks come before the write, so
 * a file turned down by them is left unchanged.
 */
#include "report/PdfInfoWriter.h"

#include "report/PdfFile.h"

#include "util/Errors.h"

#include <QDateTime>
#include <QFile>
#include <QRegularExpression>

#include <cerrno>
#include <system_error>

#include <unistd.h>

namespace report {

namespace {

[[noreturn]] void notPdf(const QString& fileName)
{
    throw util::Exception(QStringLiteral("\"%1\" is not a PDF this writer can update").arg(fileName));
}

} // namespace

void PdfInfoWriter::append(const QString& fileName, const DocumentInfo& info)
{
    QFile file(fileName);
    // Unbuffered, so the descriptor's position is the file's position for the write below.
    if (!file.open(QIODevice::ReadWrite | QIODevice::Unbuffered))
        throw util::Exception(QStringLiteral("Cannot open file \"%1\". %2").arg(fileName, file.errorString()));
    const qint64 size = file.size();
    const qint64 tailStart = qMax<qint64>(0, size - 4096);
    file.seek(tailStart);
    const QByteArray tail = file.readAll();

    // The last match is the newest, since an earlier update leaves its own trailer in the file.
    const qsizetype trailerAt = tail.lastIndexOf("trailer");
    const qsizetype startxrefAt = tail.lastIndexOf("startxref");
    // A missing startxref gives -1, which the second comparison also catches.
    if (trailerAt < 0 || startxrefAt < trailerAt)
        notPdf(fileName);
    const QString trailer = QString::fromLatin1(tail.mid(trailerAt, startxrefAt - trailerAt));
    const auto sizeMatch = QRegularExpression(QStringLiteral("/Size\\s+(\\d+)")).match(trailer);
    const auto rootMatch = QRegularExpression(QStringLiteral("/Root\\s+(\\d+\\s+\\d+\\s+R)")).match(trailer);
    const auto prevMatch = QRegularExpression(QStringLiteral("startxref\\s+(\\d+)"))
                               .match(QString::fromLatin1(tail.mid(startxrefAt)));
    if (!sizeMatch.hasMatch() || !rootMatch.hasMatch() || !prevMatch.hasMatch())
        notPdf(fileName);
    // /Size is one more than the highest object number, so it is the next free one: with /Size 12
    // the dictionary becomes object 12 and the new /Size is 13.
    const int object = sizeMatch.captured(1).toInt();

    const QByteArray date = QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyyMMddHHmmss")).toLatin1();
    QByteArray update = "\n";
    // Offsets count from the start of the file: after 5000 old bytes and the newline, the object
    // starts at 5001.
    const qint64 objectOffset = size + update.size();
    update += QByteArray::number(object) + " 0 obj\n<<\n";
    update += "/Title " + PdfFile::textString(info.title) + "\n";
    update += "/Author " + PdfFile::textString(info.author) + "\n";
    update += "/Subject " + PdfFile::textString(info.subject) + "\n";
    update += "/Keywords " + PdfFile::textString(info.keywords) + "\n";
    update += "/Creator " + PdfFile::textString(info.creator) + "\n";
    update += "/Producer " + PdfFile::textString(QString::fromLatin1(PdfFile::Producer)) + "\n";
    update += "/CreationDate (D:" + date + "Z)\n";
    update += ">>\nendobj\n";
    const qint64 xrefOffset = size + update.size();
    update += "xref\n0 1\n0000000000 65535 f \n";
    update += QByteArray::number(object) + " 1\n";
    // A table entry must be exactly 20 bytes long, hence the ten padded digits and the space
    // before the line break.
    update += QByteArray::number(objectOffset).rightJustified(10, '0') + " 00000 n \n";
    update += "trailer\n<<\n/Size " + QByteArray::number(object + 1) + "\n/Root " + rootMatch.captured(1).toLatin1() +
              "\n/Info " + QByteArray::number(object) + " 0 R\n/Prev " + prevMatch.captured(1).toLatin1() +
              "\n>>\nstartxref\n" + QByteArray::number(xrefOffset) + "\n%%EOF\n";
    // Written straight to the descriptor: a failure keeps the system's reason ("No space left on
    // device"), which QFile's buffered path reports only as an unknown error.
    file.seek(size);
    const int fd = file.handle();
    for (qsizetype done = 0; done < update.size();) {
        // The system may take only part of the bytes, so done advances by what was accepted; an
        // interrupted call is repeated.
        const auto n = ::write(fd, update.constData() + done, static_cast<size_t>(update.size() - done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            throw util::Exception(QStringLiteral("Cannot write file \"%1\". %2")
                                      .arg(fileName, QString::fromStdString(std::generic_category().message(errno))));
        done += n;
    }
    file.close();
}

} // namespace report
