/*
 * Builds indented JSON text in a byte buffer, with commas and line breaks decided in one place.
 * Keys, opening brackets and values pass through separate(), which first opens the containers
 * still waiting for content, then either completes a key or starts a new element. Closing brackets
 * go through close() instead, so they never open a waiting container. With a sink, the buffer is
 * handed over between elements once it is large enough; the last piece stays until flush() is
 * called.
 */
#include "cli/JsonWriter.h"

#include <QLocale>

#include <cmath>

namespace {

// Pieces of about this size go to the sink.
constexpr qsizetype TamanhoDoPedaco = 64 * 1024;

} // namespace

void JsonWriter::flush()
{
    if (destino_ && !out_.isEmpty()) {
        destino_(out_);
        out_.clear();
    }
}

void JsonWriter::openPending()
{
    if (pending_.empty())
        return;
    // Outermost first; each as an ordinary key and bracket.
    std::vector<Pendente> abrir;
    // Emptied before the loop, because key() and the begin calls come back here through
    // separate(); a list still full would be opened again without end.
    abrir.swap(pending_);
    for (const Pendente& p : abrir) {
        key(p.nome);
        if (p.objeto)
            beginObject();
        else
            beginArray();
    }
}

void JsonWriter::separate()
{
    openPending();
    // A value right after its key stays on the key's line and needs no comma: the key already took
    // the place in the container.
    if (afterKey_) {
        afterKey_ = false;
        return;
    }
    // Between two elements the text is whole: a good place to hand it over.
    if (destino_ && out_.size() >= TamanhoDoPedaco)
        flush();
    if (!first_.empty()) {
        if (!first_.back())
            out_.append(',');
        first_.back() = false;
        out_.append('\n').append(QByteArray(depth_ * 2, ' '));
    }
}

void JsonWriter::beginObject() { separate(); out_.append('{'); first_.push_back(true); ++depth_; }
void JsonWriter::beginArray() { separate(); out_.append('['); first_.push_back(true); ++depth_; }

void JsonWriter::close(char bracket)
{
    --depth_;
    // An empty container closes on the same line, as {} or [].
    if (!first_.back())
        out_.append('\n').append(QByteArray(depth_ * 2, ' '));
    first_.pop_back();
    out_.append(bracket);
}

void JsonWriter::endObject() { close('}'); }
void JsonWriter::endArray() { close(']'); }

void JsonWriter::beginObjectIfFilled(const char* name) { pending_.push_back({name, true}); }
void JsonWriter::beginArrayIfFilled(const char* name) { pending_.push_back({name, false}); }

void JsonWriter::endObjectIfOpened()
{
    // Still pending: it is the innermost container, and nothing went into it.
    if (!pending_.empty())
        pending_.pop_back();
    else
        endObject();
}

void JsonWriter::endArrayIfOpened()
{
    if (!pending_.empty())
        pending_.pop_back();
    else
        endArray();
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
    out_.append('"');
    qsizetype copiado = 0;
    const qsizetype n = text.size();
    // Converts the plain run before an escape in one piece. Runs end only at an ASCII character or
    // at the end of the text, so a surrogate pair is never split. For ab"c, the quote at index 2
    // copies ab, writes \" and sets copiado to 3; the final call adds c.
    auto copiar = [&](qsizetype ate) {
        if (ate > copiado)
            out_.append(QStringView(text).sliced(copiado, ate - copiado).toUtf8());
    };
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t u = text[i].unicode();
        const char* troca = nullptr;
        switch (u) {
        case u'"': troca = "\\\""; break;
        case u'\\': troca = "\\\\"; break;
        case u'\n': troca = "\\n"; break;
        case u'\r': troca = "\\r"; break;
        case u'\t': troca = "\\t"; break;
        default:
            if (u >= 0x20)
                continue;
        }
        copiar(i);
        if (troca)
            out_.append(troca);
        else
            out_.append("\\u00").append("0123456789abcdef"[u >> 4]).append("0123456789abcdef"[u & 0xF]);
        copiado = i + 1;
    }
    copiar(n);
    out_.append('"');
}

void JsonWriter::value(const char* text) { value(QString::fromUtf8(text)); }
void JsonWriter::value(int number) { separate(); out_.append(QByteArray::number(number)); }
void JsonWriter::value(bool flag) { separate(); out_.append(flag ? "true" : "false"); }

void JsonWriter::value(double number)
{
    separate();
    // JSON has no notation for infinity or NaN.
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
