#pragma once

#include "report/Control.h"

#include <QColor>
#include <QString>

#include <vector>

namespace report {

// Code 128 barcode of a printable ASCII text, without human-readable text, with quiet margins
// on both sides. The symbol is the shortest one: subset C for pairs of digits, subset B for
// every other character, switching where that saves symbols, so a text of an even number of
// digits is a pure subset C symbol. With auto size (the default) the width follows the content
// and the box keeps its left edge, centre or right edge by the alignment; the height is the box's.
class Barcode128 : public Control {
public:
    explicit Barcode128(QString name = {});

    const QString& data() const { return data_; }
    // Characters 32 to 126 only; throws util::Exception otherwise.
    void setData(const QString& text);

    double moduleWidth() const { return moduleWidth_; }
    void setModuleWidth(double px) { moduleWidth_ = px; }
    double quietZoneMm() const { return quietZoneMm_; }
    void setQuietZoneMm(double mm) { quietZoneMm_ = mm; }
    bool autoSize() const { return autoSize_; }
    void setAutoSize(bool autoSize) { autoSize_ = autoSize; }
    TextAlign alignment() const { return alignment_; }
    void setAlignment(TextAlign alignment) { alignment_ = alignment; }
    // With a maximum width (quiet zones included; 0 for none) a longer symbol gets narrower
    // modules so that it stays inside that width.
    double maxWidth() const { return maxWidth_; }
    void setMaxWidth(double px) { maxWidth_ = px; }
    // Each quiet zone is also at least this many modules wide (0: only quietZoneMm counts).
    double minQuietModules() const { return minQuietModules_; }
    void setMinQuietModules(double modules) { minQuietModules_ = modules; }
    const QColor& barColor() const { return barColor_; }
    void setBarColor(const QColor& color) { barColor_ = color; }

    // Symbol values from the start code to the check symbol (stop excluded).
    static std::vector<int> symbolValues(const QString& text);
    // Module pattern of the whole symbol, start to stop, '1' bar and '0' space, no quiet zones.
    static QString modulePattern(const QString& text);

    // Width of bars plus both quiet zones.
    double contentWidth() const;
    // The module width the symbol is drawn with: moduleWidth, or less to keep within maxWidth.
    double effectiveModuleWidth() const;
    // One quiet zone's width for a module width.
    double quietZonePx(double module) const;

    QRectF measuredBounds() const override;
    void render(const QRectF& box, PageContent& out) const override;

private:
    QString data_;
    double moduleWidth_ = 1;
    double quietZoneMm_ = 1;
    double maxWidth_ = 0;
    double minQuietModules_ = 0;
    bool autoSize_ = true;
    TextAlign alignment_ = TextAlign::Left;
    QColor barColor_ = Qt::black;
};

} // namespace report
