#pragma once

#include <QRectF>

#include <vector>

namespace report {

class Band;
class Control;

// A band measured: its final height and the final box of each visible control (band pixels),
// after auto size, growth, anchors and holders.
struct BandLayout {
    struct Placed {
        const Control* control;
        QRectF box;
    };
    double height = 0;
    std::vector<Placed> controls;

    static BandLayout measure(const Band& band);
};

} // namespace report
