#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

// File names as the system has them: bytes, most often UTF-8, but not always (a name made on
// another system may hold Latin-1 bytes). A name is kept as text with each byte that is not
// UTF-8 stood for by a lone surrogate (U+DC80 to U+DCFF, the byte's value after 0xDC00), which
// no valid UTF-8 produces, so that the text gives back the very bytes to open the file with.

namespace util {

// The bytes of a name as text, the bytes that are not UTF-8 kept as above.
QString caminhoDosBytes(QByteArrayView bytes);
// The bytes the name stands for: the inverse of caminhoDosBytes.
QByteArray bytesDoCaminho(QStringView caminho);
// The name as a person reads it in a message or a table: each byte that is not UTF-8 written
// as "\xHH" and each control character as "\n", "\t" or "\xHH", so that no name splits a line.
QString nomeLegivel(QStringView caminho);

} // namespace util
