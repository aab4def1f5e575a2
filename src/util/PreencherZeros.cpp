/*
 * Builds fixed-width number text by prepending zeros and keeping the right end.
 */
#include "util/PreencherZeros.h"

QString PreencherZeros(qint64 numero, int largura)
{
    if (largura <= 0)
        return {};
    const QString texto = QString(largura, QLatin1Char('0')) + QString::number(numero);
    return texto.right(largura);
}
