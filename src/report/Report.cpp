/*
 * Holds a report's layout and takes it to pages and PDF. The report owns its bands and
 * sub-details, while detailArea_ refers to the Detail bands and sub-details in the order they were
 * added. prepare() runs the Paginator over the layout and stores the result, which exportPdf()
 * renews before handing it to PdfExporter.
 */
#include "report/Report.h"

#include "report/Paginator.h"
#include "report/PdfExporter.h"

#include <algorithm>

namespace report {

Report::Report() = default;

Report::~Report() = default;

void Report::setMarginsMm(double top, double bottom, double left, double right)
{
    topMm_ = top;
    bottomMm_ = bottom;
    leftMm_ = left;
    rightMm_ = right;
}

QRectF Report::printableArea() const
{
    const double left = mmToPx(leftMm_);
    const double top = mmToPx(topMm_);
    return QRectF(left, top, pageSize_.width() - left - mmToPx(rightMm_),
                  pageSize_.height() - top - mmToPx(bottomMm_));
}

Band* Report::addBand(BandKind kind, const QString& name, double height)
{
    bands_.push_back(std::make_unique<Band>(kind, name, height));
    // The band is held by pointer, so this address stays valid when the vector grows or bands are
    // moved.
    Band* band = bands_.back().get();
    if (kind == BandKind::Detail)
        detailArea_.emplace_back(band);
    return band;
}

SubDetail* Report::addSubDetail(const QString& name)
{
    subDetails_.push_back(std::make_unique<SubDetail>(name));
    SubDetail* sub = subDetails_.back().get();
    detailArea_.emplace_back(sub);
    return sub;
}

std::vector<Band*> Report::bands() const
{
    std::vector<Band*> out;
    out.reserve(bands_.size());
    for (const auto& b : bands_)
        out.push_back(b.get());
    return out;
}

std::vector<Band*> Report::bands(BandKind kind) const
{
    std::vector<Band*> out;
    for (const auto& b : bands_)
        if (b->kind() == kind)
            out.push_back(b.get());
    return out;
}

// With duplicate names the first match wins, and the report's own bands are searched before those
// of sub-details.
Band* Report::band(const QString& name) const
{
    for (const auto& b : bands_)
        if (b->name() == name)
            return b.get();
    for (const auto& sub : subDetails_)
        for (const auto& b : sub->bands())
            if (b->name() == name)
                return b.get();
    return nullptr;
}

void Report::moveBandAfter(Band* band, const Band* after)
{
    auto it = std::find_if(bands_.begin(), bands_.end(), [&](const auto& b) { return b.get() == band; });
    if (it == bands_.end() || band == after)
        return;
    // Without this move, erase() would destroy the band. The target is looked up after erase()
    // because positions shift: in A, B, C, moving A after C gives B, C, A. A null after puts the
    // band first, one not found puts it last.
    std::unique_ptr<Band> owned = std::move(*it);
    bands_.erase(it);
    auto pos = bands_.begin();
    if (after) {
        pos = std::find_if(bands_.begin(), bands_.end(), [&](const auto& b) { return b.get() == after; });
        if (pos != bands_.end())
            ++pos;
    }
    bands_.insert(pos, std::move(owned));
}

const PreparedReport& Report::prepare()
{
    // Overwrites the stored result, so a reference returned earlier now shows the new pages.
    prepared_ = Paginator::run(*this);
    return prepared_;
}

void Report::exportPdf(const QString& fileName)
{
    prepare();
    PdfExporter::write(prepared_, fileName);
}

} // namespace report
