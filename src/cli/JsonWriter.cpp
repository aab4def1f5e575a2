#include "cli/JsonWriter.h"

#include <QLocale>

#include <cmath>

void JsonWriter::separate()
{
    if (afterKey_) {
        afterKey_ = false;
        return;
    }
    if (!first_.empty()) {
        if (!first_.back())
            out_.append(',');
        first_.back() = false;
        out_.append('\n').append(QByteArray(depth_ * 2, ' '));
    }
}

void JsonWriter::beginObject() { separate(); out_.append('{'); first_.push_back(true); ++depth_; }
void JsonWriter::beginArray() { separate(); out_.append('['); first_.push_back(true); ++depth_; }

void JsonWriter::endObject()
{
    --depth_;
    if (!first_.back())
        out_.append('\n').append(QByteArray(depth_ * 2, ' '));
    first_.pop_back();
    out_.append('}');
}

void JsonWriter::endArray()
{
    --depth_;
    if (!first_.back())
        out_.append('\n').append(QByteArray(depth_ * 2, ' '));
    first_.pop_back();
    out_.append(']');
}

void JsonWriter::key(const char* name)
{
    separate();
    out_.append('"').append(name).append("\": ");
    afterKey_ = true;
}

void JsonWriter::value(const QString& text)
{
    separate();
    QString escaped;
    escaped.reserve(text.size() + 2);
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        switch (u) {
        case u'"': escaped += QLatin1String("\\\""); break;
        case u'\\': escaped += QLatin1String("\\\\"); break;
        case u'\n': escaped += QLatin1String("\\n"); break;
        case u'\r': escaped += QLatin1String("\\r"); break;
        case u'\t': escaped += QLatin1String("\\t"); break;
        default:
            if (u < 0x20)
                escaped += QString::asprintf("\\u%04x", unsigned(u));
            else
                escaped += c;
        }
    }
    out_.append('"').append(escaped.toUtf8()).append('"');
}

void JsonWriter::value(const char* text) { value(QString::fromUtf8(text)); }
void JsonWriter::value(int number) { separate(); out_.append(QByteArray::number(number)); }
void JsonWriter::value(bool flag) { separate(); out_.append(flag ? "true" : "false"); }

void JsonWriter::value(double number)
{
    separate();
    if (!std::isfinite(number)) {
        out_.append("null");
        return;
    }
    out_.append(QByteArray::number(number, 'g', QLocale::FloatingPointShortest));
}

void JsonWriter::value(Currency money) { separate(); out_.append(money.toPlainString().toLatin1()); }

void JsonWriter::valueDate(TDateTime date) { value(util::isoDateTime(date)); }

void JsonWriter::value(const QStringList& texts)
{
    beginArray();
    for (const QString& t : texts)
        value(t);
    endArray();
}
