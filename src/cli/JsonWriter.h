#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

#include "util/Currency.h"
#include "util/DateTime.h"

// Writes UTF-8 JSON in the order fields are given. Money is written as its exact decimal,
// doubles as their shortest round-trip form, dates as "YYYY-MM-DDTHH:MM:SS", enumerations by
// member name. With a sink the text is handed over in pieces as it grows, so a large document
// never stands whole in memory; without one it is kept for text().
class JsonWriter {
public:
    using Destino = std::function<void(const QByteArray&)>;

    JsonWriter() = default;
    explicit JsonWriter(Destino destino) : destino_(std::move(destino)) {}

    void beginObject();
    void endObject();
    void beginArray();
    void endArray();
    void key(const char* name);

    // A member opened only when something is written inside it: a container left empty leaves
    // nothing behind, not even its key. Closed with endObjectIfOpened / endArrayIfOpened.
    void beginObjectIfFilled(const char* name);
    void beginArrayIfFilled(const char* name);
    void endObjectIfOpened();
    void endArrayIfOpened();

    void value(const QString& text);
    void value(const char* text);
    void value(int number);
    void value(bool flag);
    void value(double number);
    void value(Currency money);
    void value(const QStringList& texts);   // an array of strings
    void valueDate(TDateTime date);

    template <class T>
    void field(const char* name, const T& v) { key(name); value(v); }
    void fieldDate(const char* name, TDateTime date) { key(name); valueDate(date); }

    // What is still held: all of it without a sink, the last piece with one.
    const QByteArray& text() const { return out_; }
    // Hands what is held to the sink.
    void flush();

private:
    struct Pendente {
        const char* nome;
        bool objeto;
    };
    void separate();
    void openPending();
    void close(char bracket);

    QByteArray out_;
    Destino destino_;
    std::vector<bool> first_;   // per open container: no element written yet
    std::vector<Pendente> pending_;   // containers opened only on their first element, innermost last
    bool afterKey_ = false;
    int depth_ = 0;
};
