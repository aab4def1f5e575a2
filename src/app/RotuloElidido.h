#pragma once

#include <QLabel>

// A one-line label that never asks for more width than it gets: a text too long for it ends
// in "…", and the whole text is in its tooltip.
class RotuloElidido : public QLabel {
public:
    using QLabel::QLabel;

    void definirTexto(const QString& texto);
    QSize minimumSizeHint() const override;
    QSize sizeHint() const override;
    // The text as it is painted.
    QString textoVisivel() const;

protected:
    void paintEvent(QPaintEvent* evento) override;
};
