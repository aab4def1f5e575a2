#pragma once

#include "report/Band.h"
#include "report/ReportTypes.h"

#include <memory>
#include <vector>

namespace report {

// A set of detail bands printed once per record of its own data, records being pulled
// through the data-record handler (record number in, end-of-data flag out). Without a
// handler it has no records.
class SubDetail {
public:
    explicit SubDetail(QString name);
    ~SubDetail();

    const QString& name() const { return name_; }
    bool isVisible() const { return visible_; }
    void setVisible(bool visible) { visible_ = visible; }

    // Detail bands, printed in the order added for each record.
    Band* addBand(const QString& name, double height);
    const std::vector<std::unique_ptr<Band>>& bands() const { return bands_; }

    void setDataRecord(DataRecordHandler handler) { dataRecord_ = std::move(handler); }
    const DataRecordHandler& dataRecord() const { return dataRecord_; }
    // Shorthand: records 1..count.
    void setRecordCount(int count);

private:
    QString name_;
    bool visible_ = true;
    std::vector<std::unique_ptr<Band>> bands_;
    DataRecordHandler dataRecord_;
};

} // namespace report
