#pragma once

#include <QByteArrayView>

namespace util {

// 0-based position of the first occurrence of `agulha` in `texto` at or after `de`, -1 if none:
// the search every whole-document scan uses, many times faster than a byte-by-byte one.
qsizetype buscarBytes(QByteArrayView texto, QByteArrayView agulha, qsizetype de = 0);

} // namespace util
