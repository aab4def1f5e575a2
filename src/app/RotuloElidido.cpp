/*
 * Keeps the whole text in the label and shortens it only when asked or painted, so each new width
 * gets its own cut.
 */
#include "app/RotuloElidido.h"

#include <QPainter>
#include <QStyle>

void RotuloElidido::definirTexto(const QString& texto)
{
    setText(texto);
    setToolTip(texto);
}

// Zero width lets a layout squeeze the label below its text; the height stays QLabel's.
QSize RotuloElidido::minimumSizeHint() const { return {0, QLabel::minimumSizeHint().height()}; }

QSize RotuloElidido::sizeHint() const { return {0, QLabel::sizeHint().height()}; }

QString RotuloElidido::textoVisivel() const
{
    return fontMetrics().elidedText(text(), Qt::ElideRight, contentsRect().width());
}

void RotuloElidido::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    style()->drawItemText(&p, contentsRect(), static_cast<int>(alignment()), palette(), isEnabled(), textoVisivel(),
                          foregroundRole());
}
