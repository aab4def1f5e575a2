/*
 * Builds a sub-detail's bands, which it owns, and its counted record source.
 */
#include "report/SubDetail.h"

namespace report {

SubDetail::SubDetail(QString name) : name_(std::move(name)) {}

SubDetail::~SubDetail() = default;

Band* SubDetail::addBand(const QString& name, double height)
{
    bands_.push_back(std::make_unique<Band>(BandKind::Detail, name, height));
    return bands_.back().get();
}

void SubDetail::setRecordCount(int count)
{
    // With a count of 2, eof stays false for records 1 and 2 and turns true at 3.
    dataRecord_ = [count](int recordNumber, bool& eof) { eof = recordNumber > count; };
}

} // namespace report
