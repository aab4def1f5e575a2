#include "report/Paginator.h"

#include "util/Errors.h"

#include "report/BandLayout.h"
#include "report/Report.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <optional>

namespace report {

namespace {

// One preparation: the page being filled and where the next band goes.
class Run {
public:
    explicit Run(Report& report) : report_(report) {}

    PreparedReport execute();

private:
    void openPage();
    void closePage();
    // Header, title and column-header bands: placed where the page's top stack has reached.
    void placeTopBand(Band& band);
    // Detail and summary bands: moved to a new page when they do not fit above the footers.
    void placeFlowBand(Band& band, bool isDetail);
    void placeTitles();
    void finishTitles();
    void printSubDetail(SubDetail& sub);
    // Lowest bottom a flowing band may reach: above the footers kept for this page.
    double limit() const { return area_.bottom() - reserve_ + 0.001; }
    bool fireBeforePrint(Band& band);
    void place(Band& band, const BandLayout& layout, double top);
    double footerReserve() const;

    Report& report_;
    PreparedReport out_;
    PageContent page_;
    QRectF area_;
    int pageNumber_ = 0;
    double y_ = 0;
    double reserve_ = 0;
    bool detailOnPage_ = false;
    bool flowOnPage_ = false;
    bool titlesOnPage_ = false;
    // Items of the column headers that print only above a flowing band, while none has.
    struct Held {
        std::size_t first;
        std::size_t last;
    };
    std::vector<Held> held_;
    std::deque<Band*> pendingTitles_;
    std::optional<BandLayout> carriedTitle_;
};

PreparedReport Run::execute()
{
    report_.setCurrentPage(0);
    if (report_.beforePrint())
        report_.beforePrint()(report_);
    // Margins may be set by the start event, so the area is taken after it.
    area_ = report_.printableArea();
    out_.pageSize = report_.pageSize();

    openPage();
    const DataRecordHandler single = [](int n, bool& eof) { eof = n > 1; };
    const DataRecordHandler& records = report_.dataRecord() ? report_.dataRecord() : single;
    for (int n = 1;; ++n) {
        bool eof = false;
        records(n, eof);
        if (eof)
            break;
        for (const Report::DetailPart& part : report_.detailArea()) {
            if (Band* const* band = std::get_if<Band*>(&part))
                placeFlowBand(**band, true);
            else
                printSubDetail(*std::get<SubDetail*>(part));
        }
    }
    for (Band* band : report_.bands(BandKind::Summary))
        placeFlowBand(*band, false);
    finishTitles();
    closePage();
    if (report_.alturaPeloConteudo() && out_.pages.size() == 1)
        out_.pageSize.setHeight(std::min(out_.pageSize.height(), std::ceil(y_ + mmToPx(report_.bottomMarginMm()))));

    if (report_.afterPrint())
        report_.afterPrint()(report_);
    out_.info = report_.documentInfo();
    return std::move(out_);
}

// Nothing flows before every title band has printed: each new page places at least one.
void Run::finishTitles()
{
    while (!pendingTitles_.empty()) {
        closePage();
        openPage();
    }
}

void Run::printSubDetail(SubDetail& sub)
{
    if (!sub.isVisible() || !sub.dataRecord())
        return;
    for (int n = 1;; ++n) {
        bool eof = false;
        sub.dataRecord()(n, eof);
        if (eof)
            break;
        for (const auto& band : sub.bands())
            placeFlowBand(*band, true);
    }
}

void Run::openPage()
{
    ++pageNumber_;
    report_.setCurrentPage(pageNumber_);
    page_ = PageContent();
    // Pages of one report hold about as many items as the one before.
    if (!out_.pages.empty())
        page_.reserve(out_.pages.back().size());
    y_ = area_.top();
    detailOnPage_ = false;
    flowOnPage_ = false;
    titlesOnPage_ = false;
    for (Band* band : report_.bands(BandKind::Header))
        placeTopBand(*band);
    if (pageNumber_ == 1) {
        const std::vector<Band*> titles = report_.bands(BandKind::Title);
        pendingTitles_.assign(titles.begin(), titles.end());
    }
    placeTitles();
    held_.clear();
    for (Band* band : report_.bands(BandKind::ColumnHeader)) {
        const std::size_t first = page_.size();
        placeTopBand(*band);
        if (band->keepWithNext() && page_.size() > first)
            held_.push_back({first, page_.size()});
    }
    // The top bands' events decide which footers this page has; their room is kept from here.
    reserve_ = footerReserve();
}

// Title bands print once, under the headers of page 1; those that do not fit above the footers
// continue under the headers of the next page instead of running over the footers.
void Run::placeTitles()
{
    reserve_ = footerReserve();
    bool placedOne = false;
    while (!pendingTitles_.empty()) {
        Band& band = *pendingTitles_.front();
        if (!carriedTitle_) {
            band.setPageTop(y_ - area_.top());
            if (!fireBeforePrint(band)) {
                pendingTitles_.pop_front();
                continue;
            }
            carriedTitle_ = BandLayout::measure(band);
        }
        if (placedOne && y_ + carriedTitle_->height > limit())
            return;
        place(band, *carriedTitle_, y_);
        carriedTitle_.reset();
        pendingTitles_.pop_front();
        placedOne = true;
        titlesOnPage_ = true;
    }
}

double Run::footerReserve() const
{
    double total = 0;
    for (Band* band : report_.bands(BandKind::Footer))
        if (band->isVisible())
            total += BandLayout::measure(*band).height;
    return total;
}

bool Run::fireBeforePrint(Band& band)
{
    if (!band.isVisible())
        return false;
    if (band.beforePrint()) {
        BandEvent event{band, pageNumber_};
        band.beforePrint()(event);
        if (!event.print)
            return false;
    }
    return band.isVisible();
}

void Run::place(Band& band, const BandLayout& layout, double top)
{
    band.setPageTop(top - area_.top());
    for (const BandLayout::Placed& placed : layout.controls)
        placed.control->render(placed.box.translated(area_.left(), top), page_);
    y_ = top + layout.height;
    if (band.afterPrint()) {
        BandEvent event{band, pageNumber_};
        band.afterPrint()(event);
    }
}

void Run::placeTopBand(Band& band)
{
    band.setPageTop(y_ - area_.top());
    if (!fireBeforePrint(band))
        return;
    place(band, BandLayout::measure(band), y_);
}

void Run::placeFlowBand(Band& band, bool isDetail)
{
    if (!band.isVisible())
        return;
    finishTitles();
    if (band.breakBefore() && detailOnPage_) {
        closePage();
        openPage();
    }
    band.setPageTop(y_ - area_.top());
    if (!fireBeforePrint(band))
        return;
    BandLayout layout = BandLayout::measure(band);
    // A band that does not fit goes to the next page. When nothing has flowed on this page yet
    // and no title band took room, the next page would have no more room: the band prints here,
    // cut at the bottom, rather than loop over empty pages.
    if (y_ + layout.height > limit() && (flowOnPage_ || titlesOnPage_)) {
        if (!flowOnPage_)
            for (auto it = held_.rbegin(); it != held_.rend(); ++it)
                page_.erase(it->first, it->last);
        held_.clear();
        closePage();
        openPage();
        band.setPageTop(y_ - area_.top());
    }
    place(band, layout, y_);
    flowOnPage_ = true;
    held_.clear();
    if (isDetail)
        detailOnPage_ = true;
}

void Run::closePage()
{
    struct Footer {
        Band* band;
        double height;
    };
    const auto stack = [this](std::vector<Footer>& footers) {
        std::vector<double> tops(footers.size());
        double below = 0;
        for (const Footer& f : footers)
            below += f.height;
        double cursor = y_;
        for (size_t i = 0; i < footers.size(); ++i) {
            if (footers[i].band->alignToBottom())
                cursor = std::max(cursor, area_.bottom() - below);
            tops[i] = cursor;
            cursor += footers[i].height;
            below -= footers[i].height;
        }
        return tops;
    };

    std::vector<Footer> footers;
    for (Band* band : report_.bands(BandKind::Footer))
        if (band->isVisible())
            footers.push_back({band, BandLayout::measure(*band).height});
    // Handlers may want to know where their band lands; estimate before they run.
    std::vector<double> tops = stack(footers);
    std::vector<Footer> printing;
    for (size_t i = 0; i < footers.size(); ++i) {
        footers[i].band->setPageTop(tops[i] - area_.top());
        if (fireBeforePrint(*footers[i].band))
            printing.push_back(footers[i]);
    }
    std::vector<BandLayout> layouts;
    layouts.reserve(printing.size());
    for (Footer& f : printing) {
        layouts.push_back(BandLayout::measure(*f.band));
        f.height = layouts.back().height;
    }
    tops = stack(printing);
    for (size_t i = 0; i < printing.size(); ++i)
        place(*printing[i].band, layouts[i], tops[i]);

    // Page controls go under the bands, as they stand now that the page is complete.
    PageContent finished;
    for (const auto& control : report_.pageControls())
        if (control->isVisible())
            control->render(control->measuredBounds().translated(area_.topLeft()), finished);
    if (finished.size() == 0)
        finished = std::move(page_);
    else
        finished.append(std::move(page_));
    if (out_.pages.size() >= static_cast<size_t>(Paginator::MaxPages))
        throw util::Exception(QStringLiteral("O relatório passaria de %1 páginas; nada foi gerado.").arg(Paginator::MaxPages));
    out_.pages.push_back(std::move(finished));
    page_ = PageContent();
}

} // namespace

PreparedReport Paginator::run(Report& report) { return Run(report).execute(); }

} // namespace report
