#pragma once

// Small builders for the controls of the DANFE bands: design positions in pixels, design
// fonts in pixels (Arial unless the layout says otherwise).

#include <QString>

#include "report/Band.h"
#include "report/Barcode128.h"
#include "report/Image.h"
#include "report/Label.h"
#include "report/Memo.h"
#include "report/PageNumberField.h"
#include "report/Shape.h"

namespace danfe_ui {

inline const QColor cinza{0xDD, 0xDD, 0xDD};

// The smallest character height a printed value may shrink to before it wraps: 5 points, the
// legal minimum for the DANFE's fields.
inline constexpr double fonteMinima = report::ptToPx(5);

// Values that print whole: shrunk for that value when too wide, then wrapped, never cut; only
// one longer than its box's room allows even so (far past the layout's sizes) is cut there
// with an ellipsis, rather than run over the boxes around it.
inline void valorInteiro(report::TextControl* t, double espacoAcima = 0)
{
    t->setShrinkToFit(fonteMinima, espacoAcima);
    t->setElide(true);
}

// The narrowest a number is drawn, as a share of its width at the smallest font: half, which
// still holds the longest value the layout allows in the narrowest column (a unit value of 11
// digits and 10 decimals in the items' 50 pixels needs about 59%).
inline constexpr double condensacaoMinima = 0.5;

// Numbers and codes print on one line: shrunk, then drawn narrower, never wrapped; a number
// split over two lines reads as two numbers. A fitted number keeps a pixel and a half from the
// left of its box, which in the item rows is the previous column's line: two numbers touching
// there would read as one.
inline void numeroInteiro(report::TextControl* t, double espacoAcima = 0)
{
    valorInteiro(t, espacoAcima);
    t->setCondenseTo(condensacaoMinima, 1.5);
}

// Tags that the font pass of the preparation reads.
enum Papel {
    papelNenhum = 0,
    papelRecebemos = 1,
    papelRazaoSocial = 4,
    papelLegenda = 10,
    papelMemoAdicionais = 20,
    papelTituloFaixa = 30,
    papelCampo = 703,
    papelConsulta = 704,
    papelItem = 705,
};

// A label that takes its text's size.
inline report::Label* rotulo(report::Band* b, const char* nome, double x, double y, const QString& texto,
                             double px, bool negrito = false, int tag = papelNenhum)
{
    auto* l = b->add<report::Label>(QString::fromLatin1(nome), texto);
    l->setFont(QStringLiteral("Arial"), px, negrito);
    l->setAutoSize(true);
    l->setBounds(x, y, 0, 0);
    l->setTag(tag);
    return l;
}

// A caption of a box: 7 px, tag of the small captions.
inline report::Label* legenda(report::Band* b, const char* nome, double x, double y, const QString& texto)
{
    return rotulo(b, nome, x, y, texto, 7, false, papelLegenda);
}

// A label in a fixed box.
inline report::Label* campo(report::Band* b, const char* nome, double x, double y, double w, double h,
                            double px, bool negrito = false, report::TextAlign alinhamento = report::TextAlign::Left,
                            int tag = papelNenhum, const QString& texto = QString())
{
    auto* l = b->add<report::Label>(QString::fromLatin1(nome), texto);
    l->setFont(QStringLiteral("Arial"), px, negrito);
    l->setBounds(x, y, w, h);
    l->setAlignment(alinhamento);
    l->setTag(tag);
    return l;
}

// A data field of a box: bold 11 px, restyled by the font pass.
inline report::Label* valor(report::Band* b, const char* nome, double x, double y, double w, double h = 14,
                            report::TextAlign alinhamento = report::TextAlign::Left)
{
    return campo(b, nome, x, y, w, h, 11, true, alinhamento, papelCampo);
}

inline report::Memo* memo(report::Band* b, const char* nome, double x, double y, double w, double h, double px,
                          bool negrito = false, int tag = papelNenhum)
{
    auto* m = b->add<report::Memo>(QString::fromLatin1(nome));
    m->setFont(QStringLiteral("Arial"), px, negrito);
    m->setBounds(x, y, w, h);
    m->setTag(tag);
    return m;
}

// A memo's text as a list of lines reads it: a final line break ends the last line rather
// than starting an empty one.
inline void definirTexto(report::Memo* m, const QString& texto)
{
    QString t = texto;
    t.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    QStringList linhas = t.split(QLatin1Char('\n'));
    if (!linhas.isEmpty() && linhas.last().isEmpty())
        linhas.removeLast();
    m->setLines(linhas);
}

inline report::Shape* retangulo(report::Band* b, const char* nome, double x, double y, double w, double h)
{
    auto* s = b->add<report::Shape>(QString::fromLatin1(nome), report::ShapeKind::Rectangle);
    s->setBounds(x, y, w, h);
    return s;
}

inline report::Shape* faixaCinza(report::Band* b, const char* nome, double x, double y, double w, double h)
{
    auto* s = retangulo(b, nome, x, y, w, h);
    s->setPenColor(cinza);
    s->setBrushColor(cinza);
    return s;
}

inline report::Shape* linhaH(report::Band* b, const char* nome, double x, double y, double w)
{
    auto* s = b->add<report::Shape>(QString::fromLatin1(nome), report::ShapeKind::HorizontalLine);
    s->setBounds(x, y, w, 1);
    return s;
}

inline report::Shape* linhaV(report::Band* b, const char* nome, double x, double y, double h)
{
    auto* s = b->add<report::Shape>(QString::fromLatin1(nome), report::ShapeKind::VerticalLine);
    s->setBounds(x, y, 1, h);
    return s;
}

} // namespace danfe_ui
