#pragma once

#include <QByteArray>
#include <QString>

namespace lote {

// Why the workbook library failed, as the user reads it: a Portuguese phrase for the system's
// failure when the library printed one ("System error = ..."), else for its error code, with
// the library's own texts in parentheses.
QString motivoDaPlanilha(int codigo, const QByteArray& impresso);

// The workbook library prints its errors ("[ERROR][packager.c:...]") on the process's standard
// error itself. While an object of this class lives, the standard error is kept aside;
// terminar() gives it back and returns the library's lines, writing any other line (another
// thread's) to the standard error after all. Without a place to keep it, nothing is kept.
class ErrosRetidos {
public:
    ErrosRetidos();
    ~ErrosRetidos();
    ErrosRetidos(const ErrosRetidos&) = delete;
    ErrosRetidos& operator=(const ErrosRetidos&) = delete;

    QByteArray terminar();

private:
    int guardado_ = -1;     // the memory file the standard error goes to
    int original_ = -1;     // the standard error it replaced
};

} // namespace lote
