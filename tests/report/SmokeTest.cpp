/*
 * Builds a report whose header band holds one label, prepares it, checks for one page carrying the
 * accented text, then exports it as PDF.
 */
#include "report/ImageRenderer.h"
#include "report/Label.h"
#include "report/Report.h"

#include <gtest/gtest.h>

using namespace report;

TEST(ReportSmoke, OnePageWithALabel)
{
    Report r;
    Band* header = r.addBand(BandKind::Header, "h", 20);
    auto* l = header->add<Label>("l", "OLÁ");
    l->setBounds(0, 0, 100, 14);
    const PreparedReport& p = r.prepare();
    ASSERT_EQ(p.pageCount(), 1);
    EXPECT_EQ(p.pages[0].texts(1, 1), QStringList{"OLÁ"});
    r.exportPdf("/tmp/relatorio_smoke.pdf");
}
