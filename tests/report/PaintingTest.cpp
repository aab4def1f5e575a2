#include "report/PagePainter.h"
#include "report/ReportTypes.h"
#include "report/TextMeasurer.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

using namespace report;

namespace {

QImage blankPage()
{
    QImage image(400, 300, QImage::Format_RGB32);
    const int dotsPerMeter = qRound(kDesignDpi / 0.0254);
    image.setDotsPerMeterX(dotsPerMeter);
    image.setDotsPerMeterY(dotsPerMeter);
    image.fill(Qt::white);
    return image;
}

} // namespace

// The painter keeps each text it has shaped and draws it again from there; what it draws must
// be what drawing the text the plain way gives, for every kind of text a file may bring, the
// first time and when it comes again.
TEST(Painting, KeptShapesDrawWhatPlainDrawingDraws)
{
    const QStringList texts{
        QStringLiteral("ALÍQUOTAS ICMS"),
        QStringLiteral("fi fl ffi"),                         // ligature candidates
        QStringLiteral("e\u0301 a\u0300 C\u0327"),           // combining marks
        QStringLiteral("\u05E9\u05DC\u05D5\u05DD abc 12"),   // right-to-left beside left-to-right
        QStringLiteral("\u0645\u0631\u062D\u0628\u0627"),     // joined Arabic
        QStringLiteral("\u4E2D\u6587 x"),                     // characters from a fallback font
        QStringLiteral("A\tB"),                               // a tab: drawn the plain way
        QStringLiteral("A\u2028B"),                           // a line separator: the same
        QStringLiteral("  espaços  "),
    };
    PageContent page;
    const QFont font = TextMeasurer::deviceFont(TextMeasurer::designFont(QStringLiteral("Arial"), 11));
    // Every text twice, side by side: the second time it is drawn from the kept shape.
    for (int column = 0; column < 2; ++column)
        for (qsizetype i = 0; i < texts.size(); ++i) {
            TextItem item;
            item.box = QRectF(4 + column * 200, 2 + i * 15, 190, 14);
            item.lines = {texts[i]};
            item.font = font;
            item.color = Qt::black;
            item.lineHeight = TextMeasurer::lineHeight(font);
            item.ascent = TextMeasurer::ascent(font);
            item.clip = false;
            page.add(item);
        }

    QImage expected = blankPage();
    {
        QPainter p(&expected);
        p.setRenderHint(QPainter::TextAntialiasing, true);
        p.setFont(font);
        p.setPen(Qt::black);
        for (const PageItem& any : page.items()) {
            const auto& item = std::get<TextItem>(any);
            p.drawText(QPointF(item.box.left(), item.box.top() + item.ascent), item.lines.first());
        }
    }

    QImage painted = blankPage();
    QPainter p(&painted);
    PagePainter(p).paint(page, 1, 1);
    p.end();
    EXPECT_EQ(painted, expected);
}
