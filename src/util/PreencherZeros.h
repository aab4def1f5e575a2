#pragma once

#include <QString>

// The last `largura` characters of `largura` zeros followed by the decimal text of `numero`:
// a number wider than the field loses its leading digits, as the access key requires.
QString PreencherZeros(qint64 numero, int largura);
