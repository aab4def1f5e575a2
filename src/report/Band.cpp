/*
 * Looks up a band's controls by name and reorders them in a list whose last place is the front; a
 * control the band does not hold changes nothing.
 */
#include "report/Band.h"

#include <algorithm>

namespace report {

Band::Band(BandKind kind, QString name, double height) : kind_(kind), name_(std::move(name)), height_(height) {}

Band::~Band() = default;

Control* Band::control(const QString& name) const
{
    for (const auto& c : controls_)
        if (c->name() == name)
            return c.get();
    return nullptr;
}

void Band::bringToFront(const Control* control)
{
    auto it = std::find_if(controls_.begin(), controls_.end(), [&](const auto& c) { return c.get() == control; });
    // The others keep their order: bringing a forward in a, b, c gives b, c, a.
    if (it != controls_.end())
        std::rotate(it, it + 1, controls_.end());
}

void Band::sendToBack(const Control* control)
{
    auto it = std::find_if(controls_.begin(), controls_.end(), [&](const auto& c) { return c.get() == control; });
    // The mirror case: sending c back in a, b, c gives c, a, b.
    if (it != controls_.end())
        std::rotate(controls_.begin(), it, it + 1);
}

} // namespace report
