#pragma once

// Qt's texts as GoogleTest prints them in a failure: readable, not byte by byte.

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <ostream>

inline void PrintTo(const QString& texto, std::ostream* os) { *os << '"' << texto.toStdString() << '"'; }
inline void PrintTo(const QByteArray& bytes, std::ostream* os) { *os << '"' << bytes.toStdString() << '"'; }
inline void PrintTo(const QStringList& textos, std::ostream* os)
{
    *os << '{';
    for (qsizetype i = 0; i < textos.size(); ++i)
        *os << (i ? ", " : "") << '"' << textos[i].toStdString() << '"';
    *os << '}';
}
