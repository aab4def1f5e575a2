#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <vector>

#include "util/Currency.h"
#include "util/DateTime.h"

// Writes UTF-8 JSON in the order fields are given. Money is written as its exact decimal,
// doubles as their shortest round-trip form, dates as "YYYY-MM-DDTHH:MM:SS", enumerations by
// member name.
class JsonWriter {
public:
    void beginObject();
    void endObject();
    void beginArray();
    void endArray();
    void key(const char* name);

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

    const QByteArray& text() const { return out_; }

private:
    void separate();
    void raw(const char* s) { out_.append(s); }
    QByteArray out_;
    std::vector<bool> first_;   // per open container: no element written yet
    bool afterKey_ = false;
    int depth_ = 0;
};
