#pragma once

#include <QString>

#include <exception>

namespace util {

// Every error of the system carries the exact text that the user sees in the error box.
class Exception : public std::exception {
public:
    explicit Exception(QString message) : message_(std::move(message)), utf8_(message_.toUtf8()) {}
    const QString& message() const noexcept { return message_; }
    const char* what() const noexcept override { return utf8_.constData(); }

private:
    QString message_;
    QByteArray utf8_;
};

// Text that is not a number where one was required.
class EConvertError : public Exception {
public:
    using Exception::Exception;
};

// An index past the end of a list or collection: "Argument out of range".
class EArgumentOutOfRange : public Exception {
public:
    EArgumentOutOfRange() : Exception(QStringLiteral("Argument out of range")) {}
};

// A failure of the operating system (errno) as the user reads it: a Portuguese phrase with the
// system's own text after it in parentheses, "sem permissão de acesso (Permission denied)". The
// known failures have their own phrase; any other is "erro do sistema (...)".
QString motivoDoSistema(int codigo);
// The same for a system text already written out, as Qt's files report it (errorString()) or
// as a library prints it: the English text or the one of the process's language.
QString motivoDoSistema(const QString& original);
// The phrase alone, for a sentence that gives the original elsewhere.
QString fraseDoSistema(const QString& original);

// Raises "'<text>' is not a valid integer value".
[[noreturn]] void raiseInvalidInteger(const QString& text);

// Raises "'<text>' is not a valid floating point value".
[[noreturn]] void raiseInvalidFloat(const QString& text);

} // namespace util
