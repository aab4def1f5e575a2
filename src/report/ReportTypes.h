#pragma once

#include <QRectF>

#include <functional>

namespace report {

// One unit of every coordinate and size is a design pixel: 96 per inch.
inline constexpr double kDesignDpi = 96.0;
inline constexpr double kA4WidthPx = 794.0;
inline constexpr double kA4HeightPx = 1123.0;

inline constexpr double mmToPx(double mm) { return mm * kDesignDpi / 25.4; }
inline constexpr double ptToPx(double pt) { return pt * kDesignDpi / 72.0; }
inline constexpr double pxToPt(double px) { return px * 72.0 / kDesignDpi; }

// When a band prints (see Report for the order on a page).
enum class BandKind {
    Header,       // top of every page
    Title,        // once, after the headers of the first page
    ColumnHeader, // top of the detail area of every page
    Detail,       // once per record (report records, or sub-detail records)
    Summary,      // once, after the last record
    Footer,       // bottom of every page
};

enum class TextAlign { Left, Center, Right };

// The part of `box` that content `width` wide takes when aligned in it.
inline QRectF alignedIn(QRectF box, double width, TextAlign align)
{
    if (align == TextAlign::Center)
        box.moveLeft(box.center().x() - width / 2);
    else if (align == TextAlign::Right)
        box.moveLeft(box.right() - width);
    box.setWidth(width);
    return box;
}

enum class PenStyle { Solid, Dot };

// What a control does when its band grows past its design height.
enum class Anchor {
    None,            // stays where it is
    StretchWithBand, // its bottom follows the band's bottom (vertical rules of a growing row)
    MoveWithBand,    // moves down with the band's bottom (a rule under a growing row)
};

// How a control follows the control that holds it (see Control::setHolder).
enum class HoldStyle {
    Relative, // moves by the offset by which layout moved the holder from its design place
    AsColumn, // takes the holder's final left edge and width
};

enum class ImageFit {
    TopLeft, // original size, clipped to the box
    Center,  // original size, centred, clipped to the box
    Scale,   // largest size that keeps the ratio and fits, centred
    Stretch, // fills the box, ratio ignored
};

enum class PageNumberKind { CurrentPage, PageCount };

// Asked for record numbers 1, 2, ...; sets eof when the number is past the last record.
using DataRecordHandler = std::function<void(int recordNumber, bool& eof)>;

} // namespace report
