/*
 * Measures a band in three passes over its visible controls: sizes first, then anchors, then
 * holders. The order matters, because the growth that anchors apply is known only after the first
 * pass, and holders pass on boxes that anchors have already changed. The band itself is only read,
 * and the result keeps its painting order.
 */
#include "report/BandLayout.h"

#include "report/Band.h"
#include "report/Control.h"

#include <algorithm>
#include <unordered_map>

namespace report {

BandLayout BandLayout::measure(const Band& band)
{
    BandLayout layout;
    const double designHeight = band.height();
    double height = designHeight;

    std::vector<std::pair<const Control*, QRectF>> boxes;
    boxes.reserve(band.controls().size());
    for (const auto& c : band.controls()) {
        if (!c->isVisible())
            continue;
        QRectF box = c->measuredBounds();
        if (c->grows()) {
            // A growing control keeps the gap it had to the band's bottom.
            const double gap = std::max(0.0, designHeight - (c->top() + c->height()));
            const double needed = c->contentHeight();
            box.setHeight(needed);
            if (band.autoStretch())
                height = std::max(height, box.top() + needed + gap);
        }
        boxes.emplace_back(c.get(), box);
    }

    // A control at top 10 and 20 high in a band of 40 has a gap of 10; content of 50 makes the
    // band 10 + 50 + 10 = 70, a growth of 30. Without auto stretch the growth is 0.
    const double growth = height - designHeight;
    std::unordered_map<const Control*, QRectF> finalBoxes;
    for (auto& [control, box] : boxes) {
        switch (control->anchor()) {
        case Anchor::None:
            break;
        case Anchor::StretchWithBand:
            box.setHeight(box.height() + growth);
            break;
        case Anchor::MoveWithBand:
            box.translate(0, growth);
            break;
        }
        finalBoxes.emplace(control, box);
    }
    for (auto& [control, box] : boxes) {
        const Control* holder = control->holder();
        if (!holder || holder == control)
            continue;
        // Looks up the holder's box as the anchor pass left it, so the order of controls doesn't
        // matter. A hidden holder has no entry, and the held control then keeps its own box.
        auto it = finalBoxes.find(holder);
        if (it == finalBoxes.end())
            continue;
        const QRectF& held = it->second;
        switch (control->holdStyle()) {
        case HoldStyle::Relative:
            box.translate(held.topLeft() - holder->bounds().topLeft());
            break;
        case HoldStyle::AsColumn:
            box.setLeft(held.left());
            box.setWidth(held.width());
            break;
        }
    }

    layout.height = height;
    layout.controls.reserve(boxes.size());
    for (auto& [control, box] : boxes)
        layout.controls.push_back({control, box});
    return layout;
}

} // namespace report
