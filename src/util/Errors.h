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

// Raises "'<text>' is not a valid integer value".
[[noreturn]] void raiseInvalidInteger(const QString& text);

// Raises "'<text>' is not a valid floating point value".
[[noreturn]] void raiseInvalidFloat(const QString& text);

} // namespace util
