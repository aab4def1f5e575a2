#include <gtest/gtest.h>

#include <QtGlobal>

#include "util/FormatSettings.h"

// Tests run with Brazilian regional settings, whatever the machine's locale, and with a
// headless Qt platform so painting and widgets work without a display.
int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    testing::InitGoogleTest(&argc, argv);
    util::FormatSettings::setCurrent(util::FormatSettings::brasil());
    return RUN_ALL_TESTS();
}
