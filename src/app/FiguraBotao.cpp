/*
 * Paints the button icons in memory with QPainter. Each figure function passes its strokes to
 * desenhar, which supplies a prepared painter and turns the result into a QIcon.
 */
#include "app/FiguraBotao.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace {

QIcon desenhar(void (*desenho)(QPainter&))
{
    QPixmap p(48, 48);
    p.fill(Qt::transparent);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    // Figures use a 24 by 24 grid on 48 pixels: (22, 10) lands on (44, 20).
    g.scale(2, 2);
    g.setPen(QPen(Qt::white, 1.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    desenho(g);
    return QIcon(p);
}

} // namespace

QIcon figuraAbrir()
{
    return desenhar([](QPainter& g) {
        // An open folder.
        QPainterPath fundo;
        fundo.moveTo(2, 19);
        fundo.lineTo(2, 5);
        fundo.lineTo(8, 5);
        fundo.lineTo(10, 7);
        fundo.lineTo(18, 7);
        fundo.lineTo(18, 10);
        g.drawPath(fundo);
        QPainterPath frente;
        frente.moveTo(2, 19);
        frente.lineTo(6, 10);
        frente.lineTo(22, 10);
        frente.lineTo(18, 19);
        frente.closeSubpath();
        // Set after the back is drawn, so only the front gets the translucent fill.
        g.setBrush(QColor(255, 255, 255, 90));
        g.drawPath(frente);
    });
}

QIcon figuraImprimir()
{
    return desenhar([](QPainter& g) {
        // A printer with a sheet coming out.
        g.drawRect(QRectF(7, 3, 10, 6));
        g.setBrush(QColor(255, 255, 255, 90));
        g.drawRoundedRect(QRectF(3, 9, 18, 8), 1.5, 1.5);
        // Drawn over the body, whose bottom edge is at 17, so the sheet shows in front from 14 to
        // 21.
        g.setBrush(Qt::white);
        g.drawRect(QRectF(7, 14, 10, 7));
        g.setBrush(Qt::NoBrush);
        g.drawPoint(QPointF(18, 12));
    });
}
