#pragma once

#include "report/Band.h"
#include "report/Control.h"
#include "report/DocumentInfo.h"
#include "report/PreparedReport.h"
#include "report/ReportTypes.h"
#include "report/SubDetail.h"

#include <QRectF>
#include <QSizeF>
#include <QString>

#include <functional>
#include <memory>
#include <variant>
#include <vector>

namespace report {

// A banded report on one page format (A4 at 96 dpi by default, margins in millimetres).
//
// Each page gets, in order: header bands; on page 1 the title bands; the column-header bands;
// then the detail area flows (for each report record: its detail bands and sub-details in the
// order added, each sub-detail printing its bands once per record of its own); after the last
// record the summary bands; finally the footer bands, above the page bottom. A band that does
// not fit above the visible footers goes to the next page. Controls added to the report itself
// (a watermark) are drawn under the bands of every page, as they are when the page closes.
//
// prepare() runs the events and decides every page before anything is painted, so page-number
// fields know the last page. A QGuiApplication must exist.
class Report {
public:
    Report();
    ~Report();
    Report(const Report&) = delete;
    Report& operator=(const Report&) = delete;

    QSizeF pageSize() const { return pageSize_; }
    void setPageSize(QSizeF px) { pageSize_ = px; }
    double topMarginMm() const { return topMm_; }
    double bottomMarginMm() const { return bottomMm_; }
    double leftMarginMm() const { return leftMm_; }
    double rightMarginMm() const { return rightMm_; }
    void setTopMarginMm(double mm) { topMm_ = mm; }
    void setBottomMarginMm(double mm) { bottomMm_ = mm; }
    void setLeftMarginMm(double mm) { leftMm_ = mm; }
    void setRightMarginMm(double mm) { rightMm_ = mm; }
    void setMarginsMm(double top, double bottom, double left, double right);
    // The printable area in page pixels.
    QRectF printableArea() const;
    // A receipt: a report that fits on one page gets a page as tall as its content (and the
    // bottom margin); a longer one keeps pages of the full height.
    bool alturaPeloConteudo() const { return alturaPeloConteudo_; }
    void setAlturaPeloConteudo(bool ajustar) { alturaPeloConteudo_ = ajustar; }

    DocumentInfo& documentInfo() { return info_; }
    const DocumentInfo& documentInfo() const { return info_; }
    // Kept for the caller's progress switch; this engine opens no window either way.
    bool showProgress() const { return showProgress_; }
    void setShowProgress(bool show) { showProgress_ = show; }

    // Bands, owned by the report, in one order that the kinds filter.
    Band* addBand(BandKind kind, const QString& name, double height);
    SubDetail* addSubDetail(const QString& name);
    std::vector<Band*> bands() const;
    std::vector<Band*> bands(BandKind kind) const;
    Band* band(const QString& name) const;
    // Moves band right after `after` (or to the front when after is null) in the order.
    void moveBandAfter(Band* band, const Band* after);

    // Controls on the page itself, relative to the printable area's top-left corner.
    template <class T, class... Args>
    T* addPageControl(Args&&... args)
    {
        auto control = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = control.get();
        pageControls_.push_back(std::move(control));
        return raw;
    }
    const std::vector<std::unique_ptr<Control>>& pageControls() const { return pageControls_; }

    // Events. Before print runs once when preparation starts, after print once at its end.
    // The report's own records default to exactly one.
    void setBeforePrint(std::function<void(Report&)> handler) { beforePrint_ = std::move(handler); }
    void setAfterPrint(std::function<void(Report&)> handler) { afterPrint_ = std::move(handler); }
    void setDataRecord(DataRecordHandler handler) { dataRecord_ = std::move(handler); }
    const std::function<void(Report&)>& beforePrint() const { return beforePrint_; }
    const std::function<void(Report&)>& afterPrint() const { return afterPrint_; }
    const DataRecordHandler& dataRecord() const { return dataRecord_; }

    // The page being laid out (0 before preparation starts).
    int currentPage() const { return currentPage_; }
    void setCurrentPage(int page) { currentPage_ = page; }

    // The detail area: report-level detail bands and sub-details, in the order added.
    using DetailPart = std::variant<Band*, SubDetail*>;
    const std::vector<DetailPart>& detailArea() const { return detailArea_; }

    // Lays out every page (running all events) and keeps the result.
    const PreparedReport& prepare();
    const PreparedReport& prepared() const { return prepared_; }
    // Prepares, then writes the stored pages to a PDF file (replacing it).
    void exportPdf(const QString& fileName);

private:
    QSizeF pageSize_{kA4WidthPx, kA4HeightPx};
    double topMm_ = 10, bottomMm_ = 10, leftMm_ = 10, rightMm_ = 10;
    DocumentInfo info_;
    bool showProgress_ = false;
    bool alturaPeloConteudo_ = false;
    std::vector<std::unique_ptr<Band>> bands_;
    std::vector<std::unique_ptr<SubDetail>> subDetails_;
    std::vector<DetailPart> detailArea_;
    std::vector<std::unique_ptr<Control>> pageControls_;
    std::function<void(Report&)> beforePrint_;
    std::function<void(Report&)> afterPrint_;
    DataRecordHandler dataRecord_;
    int currentPage_ = 0;
    PreparedReport prepared_;
};

} // namespace report
