/*
 * Names a control and lets it be destroyed through its base.
 */
#include "report/Control.h"

namespace report {

Control::Control(QString name) : name_(std::move(name)) {}

Control::~Control() = default;

} // namespace report
