/*
 * Lays out whole reports with prepare() and checks what landed on which page and at what height.
 * Most tests give each band a label with its own caption, so a band can be found again on a page
 * by its text. Event handlers set on the bands run during prepare() and change the report as it
 * goes; the tests then check which pages those changes reached. Expected positions are worked out
 * from the band heights, the margins and a default page 1123 pixels high.
 */
#include "ReportTestSupport.h"

#include "report/Label.h"
#include "report/Memo.h"
#include "report/Report.h"
#include "report/Paginator.h"
#include "report/SubDetail.h"
#include "report/TextMeasurer.h"
#include "util/Errors.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace report;
using reporttest::textItems;

namespace {

// The tests recognise rows by the ITEM prefix, so no other text in the report may start with it.
QString itemText(int n) { return QStringLiteral("ITEM %1").arg(n); }

// Header, column titles, a growing row per record (every seventh one two lines high), a
// summary and a footer held at the bottom of the page.
struct ItemReport {
    Report report;
    Memo* row = nullptr;
    Band* footer = nullptr;
    int records;
    // The record being printed: the data callback sets it and the band's before-print handler
    // reads it to choose the text.
    int current = 0;

    // The handlers set here capture this, so the object has to stay where it was built for as long
    // as the report is used.
    explicit ItemReport(int count) : records(count)
    {
        report.setMarginsMm(7, 7, 7, 7);
        report.addBand(BandKind::Header, "cabecalho", 40)->add<Label>("l", "CABEÇALHO")->setBounds(0, 0, 200, 14);
        report.addBand(BandKind::ColumnHeader, "colunas", 20)->add<Label>("l", "COLUNAS")->setBounds(0, 0, 200, 14);
        SubDetail* items = report.addSubDetail("itens");
        Band* band = items->addBand("linha", 12);
        band->setAutoStretch(true);
        row = band->add<Memo>("descricao");
        row->setFont("Arial", 8);
        row->setBounds(1, 0, 300, 10);
        row->setAutoStretch(true);
        // Records count from 1, and the end is signalled on the call after the last one: with 250
        // records, at n = 251.
        items->setDataRecord([this](int n, bool& eof) {
            eof = n > records;
            current = n;
        });
        // The text is set before the band is measured, so a record such as 7 or 14 gets its second
        // line in time for the row to grow.
        band->setBeforePrint([this](BandEvent&) {
            row->setText(current % 7 == 0 ? itemText(current) + "\nsegunda linha" : itemText(current));
        });
        report.addBand(BandKind::Summary, "resumo", 50)->add<Label>("l", "RESUMO")->setBounds(0, 0, 200, 14);
        footer = report.addBand(BandKind::Footer, "rodape", 30);
        footer->setAlignToBottom(true);
        footer->add<Label>("l", "RODAPÉ")->setBounds(0, 16, 200, 14);
    }
};

} // namespace

TEST(Pagination, GrowingRowsFlowOverPagesUnderRepeatedTitlesAboveTheBottomFooter)
{
    // Rows are at least 12 pixels high, so 250 of them need 3000 pixels, more than two pages of
    // 1123 can hold.
    ItemReport r(250);
    const PreparedReport& prepared = r.report.prepare();
    const QRectF area = r.report.printableArea();
    const double oneLine = TextMeasurer::lineHeight(r.row->font());
    ASSERT_GE(prepared.pageCount(), 3);

    // Carried from page to page without a reset, so a record lost or repeated at a page break
    // shows up as a mismatch.
    int expected = 1;
    for (int p = 0; p < prepared.pageCount(); ++p) {
        const PageContent& page = prepared.pages[p];
        SCOPED_TRACE(p + 1);
        EXPECT_EQ(textItems(page, "CABEÇALHO").size(), 1u);
        ASSERT_EQ(textItems(page, "COLUNAS").size(), 1u);
        const auto footer = textItems(page, "RODAPÉ");
        ASSERT_EQ(footer.size(), 1u);
        // The footer band is 30 pixels high and ends at the bottom of the printable area; its
        // label sits 16 pixels below the band's top.
        const double footerTop = area.bottom() - 30;
        EXPECT_DOUBLE_EQ(footer[0].box.top(), footerTop + 16);

        // Records in order, none skipped or repeated, each below the titles and above the footer.
        double lastBottom = textItems(page, "COLUNAS")[0].box.top() + 20;
        // The title label sits at the top of its 20-pixel band, so lastBottom starts at that
        // band's lower edge.
        for (const PageItem& item : page.items()) {
            const auto* t = std::get_if<TextItem>(&item);
            if (!t || !t->lines.first().startsWith("ITEM "))
                continue;
            EXPECT_EQ(t->lines.first(), itemText(expected));
            EXPECT_EQ(t->lines.size(), expected % 7 == 0 ? 2 : 1);
            EXPECT_GE(t->box.top(), lastBottom - 0.001);
            // A row is never counted as less than its design height of 12 pixels, even if its
            // single line of text is lower.
            const double rowHeight = std::max(12.0, t->lines.size() * oneLine);
            lastBottom = t->box.top() + rowHeight;
            EXPECT_LE(lastBottom, footerTop + 0.001);
            ++expected;
        }
        // A page ends only when the next row would not have fitted.
        if (p + 1 < prepared.pageCount() && expected <= r.records) {
            // By now expected is the first record of the next page, so its height tells whether it
            // could still have gone here. Once all records are out the check is skipped, since
            // only the summary may have moved on.
            const double nextHeight = std::max(12.0, (expected % 7 == 0 ? 2 : 1) * oneLine);
            EXPECT_GT(lastBottom + nextHeight, footerTop);
        }
    }
    // The counter ends one past the last record, 251 for 250, which proves that none is missing at
    // the end.
    EXPECT_EQ(expected, r.records + 1);
    EXPECT_EQ(textItems(prepared.pages.back(), "RESUMO").size(), 1u);
    for (int p = 0; p + 1 < prepared.pageCount(); ++p)
        EXPECT_TRUE(textItems(prepared.pages[p], "RESUMO").empty());
}

TEST(Pagination, BeforePrintChangesReachOnlyThePagesLaidOutAfterThem)
{
    ItemReport r(150);
    Band* header = r.report.band("cabecalho");
    auto* stamp = header->add<Label>("pagina");
    stamp->setBounds(300, 0, 100, 14);
    // The header's handler runs once for each page before its rows are placed, so hiding the
    // footer here frees its 30 pixels on that same page. Page 1 was laid out earlier and keeps its
    // footer.
    header->setBeforePrint([&](BandEvent& e) {
        stamp->setCaption(QStringLiteral("PÁGINA %1").arg(e.pageNumber));
        // From page 2 on the footer is gone for good, and its room goes to the rows.
        if (e.pageNumber > 1)
            r.footer->setVisible(false);
    });
    const PreparedReport& prepared = r.report.prepare();
    ASSERT_GE(prepared.pageCount(), 2);
    EXPECT_EQ(textItems(prepared.pages[0], "PÁGINA 1").size(), 1u);
    EXPECT_EQ(textItems(prepared.pages[1], "PÁGINA 2").size(), 1u);
    EXPECT_EQ(textItems(prepared.pages[0], "RODAPÉ").size(), 1u);
    EXPECT_TRUE(textItems(prepared.pages[1], "RODAPÉ").empty());

    // Gives the lowest edge of the row texts on a page, or 0 when there are none, which would fail
    // the comparison below.
    const auto rowsOn = [](const PageContent& page) {
        double bottom = 0;
        for (const PageItem& item : page.items())
            if (const auto* t = std::get_if<TextItem>(&item); t && t->lines.first().startsWith("ITEM "))
                bottom = std::max(bottom, t->box.bottom());
        return bottom;
    };
    // A row reaching below the place where the footer would start shows that its room was really
    // used.
    EXPECT_GT(rowsOn(prepared.pages[1]), r.report.printableArea().bottom() - 30);
}

TEST(Pagination, BreakBeforeStartsANewPageOnlyAfterADetailBand)
{
    Report report;
    Band* first = report.addBand(BandKind::Detail, "primeira", 20);
    first->add<Label>("l", "PRIMEIRA")->setBounds(0, 0, 100, 14);
    Band* second = report.addBand(BandKind::Detail, "segunda", 20);
    second->add<Label>("l", "SEGUNDA")->setBounds(0, 0, 100, 14);
    // Both detail bands would fit on page 1 at 20 pixels each, so only the break can move the
    // second one. The summary has no break and follows it on page 2.
    second->setBreakBefore(true);
    report.addBand(BandKind::Summary, "resumo", 20)->add<Label>("l", "RESUMO")->setBounds(0, 0, 100, 14);

    const PreparedReport& prepared = report.prepare();
    ASSERT_EQ(prepared.pageCount(), 2);
    EXPECT_EQ(prepared.pages[0].texts(1, 2), QStringList{"PRIMEIRA"});
    EXPECT_EQ(prepared.pages[1].texts(2, 2), (QStringList{"SEGUNDA", "RESUMO"}));
}

TEST(Pagination, FootersBeforeAnAlignedOneFollowTheContent)
{
    Report report;
    report.setMarginsMm(0, 0, 0, 0);
    report.addBand(BandKind::Title, "titulo", 100)->add<Label>("l", "TITULO")->setBounds(0, 0, 100, 14);
    report.addBand(BandKind::Footer, "solto", 30)->add<Label>("l", "SOLTO")->setBounds(0, 0, 100, 14);
    Band* bottom = report.addBand(BandKind::Footer, "fundo", 40);
    bottom->setAlignToBottom(true);
    bottom->add<Label>("l", "FUNDO")->setBounds(0, 0, 100, 14);
    // Not aligned itself, but it comes after the aligned footer and so belongs to the group at the
    // bottom: 40 + 10 = 50 pixels, which is why FUNDO starts at 1123 - 50.
    report.addBand(BandKind::Footer, "ultimo", 10)->add<Label>("l", "ULTIMO")->setBounds(0, 0, 100, 5);

    const PageContent& page = report.prepare().pages.at(0);
    // The footer before the aligned one goes right under the 100-pixel title.
    EXPECT_DOUBLE_EQ(textItems(page, "SOLTO").at(0).box.top(), 100);
    EXPECT_DOUBLE_EQ(textItems(page, "FUNDO").at(0).box.top(), 1123 - 50);
    EXPECT_DOUBLE_EQ(textItems(page, "ULTIMO").at(0).box.top(), 1123 - 10);
    EXPECT_DOUBLE_EQ(bottom->pageTop(), 1123 - 50); // no margins: the printable area is the page
}

// A watermark on the page itself prints where it stands when its page closes: page 1 moves it
// from its footer's event, page 2 from its header's event.
TEST(Pagination, PageControlsTakeTheirStateWhenThePageCloses)
{
    ItemReport r(150);
    auto* mark = r.report.addPageControl<Label>("marca", "MARCA");
    mark->setBounds(241, 670, 100, 14);
    Band* titles = r.report.band("colunas");
    // Halfway between the tops of the titles and the footer can only be worked out once both are
    // placed, which is the case when the footer's event runs.
    r.footer->setBeforePrint([&](BandEvent& e) {
        if (e.pageNumber == 1)
            mark->setTop(titles->pageTop() + (r.footer->pageTop() - titles->pageTop()) / 2);
    });
    r.report.band("cabecalho")->setBeforePrint([&](BandEvent& e) {
        if (e.pageNumber > 1)
            mark->setTop(300);
    });
    const PreparedReport& prepared = r.report.prepare();
    ASSERT_GE(prepared.pageCount(), 2);
    const QRectF area = r.report.printableArea();
    // Titles start under the 40-pixel header; the footer is 30 pixels high at the bottom.
    const double middle = 40 + ((area.height() - 30) - 40) / 2;
    // The control's top counts from the printable area while the painted box counts from the page,
    // so area.top() is added.
    EXPECT_DOUBLE_EQ(reporttest::textItems(prepared.pages[0], "MARCA").at(0).box.top(), area.top() + middle);
    EXPECT_DOUBLE_EQ(reporttest::textItems(prepared.pages[1], "MARCA").at(0).box.top(), area.top() + 300);
}

// Title bands that do not fit above page 1's footers continue under the next page's headers;
// the first row that does not fit under the titles goes to the next page too, rather than
// running over the footer.
TEST(Pagination, TitlesAndTheFirstRowDoNotRunOverPage1Footers)
{
    struct Case {
        double titleB;
        QStringList page1, page2;
        double rowTop;
    };
    // Header and footer leave 1123 - 20 - 60 = 1043 pixels. Titles of 600 + 450 need 1050, so the
    // second moves to page 2 and the row starts at 20 + 450 = 470. Titles of 600 + 350 fit but
    // leave 93 pixels, too few for the 100-pixel row, which then starts right under the next
    // header at 20.
    const Case cases[] = {
        {450, {"CABEÇALHO", "TITULO A", "RODAPÉ"}, {"CABEÇALHO", "TITULO B", "LINHA", "RODAPÉ"}, 470},
        {350, {"CABEÇALHO", "TITULO A", "TITULO B", "RODAPÉ"}, {"CABEÇALHO", "LINHA", "RODAPÉ"}, 20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.titleB);
        Report report;
        report.setMarginsMm(0, 0, 0, 0);
        report.addBand(BandKind::Header, "cabecalho", 20)->add<Label>("l", "CABEÇALHO")->setBounds(0, 0, 100, 14);
        report.addBand(BandKind::Title, "a", 600)->add<Label>("l", "TITULO A")->setBounds(0, 0, 100, 14);
        report.addBand(BandKind::Title, "b", c.titleB)->add<Label>("l", "TITULO B")->setBounds(0, 0, 100, 14);
        report.addBand(BandKind::Detail, "linha", 100)->add<Label>("l", "LINHA")->setBounds(0, 0, 100, 14);
        report.addBand(BandKind::Footer, "rodape", 60)->add<Label>("l", "RODAPÉ")->setBounds(0, 0, 100, 14);

        const PreparedReport& prepared = report.prepare();
        ASSERT_EQ(prepared.pageCount(), 2);
        EXPECT_EQ(prepared.pages[0].texts(1, 2), c.page1);
        EXPECT_EQ(prepared.pages[1].texts(2, 2), c.page2);
        EXPECT_DOUBLE_EQ(textItems(prepared.pages[1], "LINHA").at(0).box.top(), c.rowTop);
    }
}

TEST(Pagination, AReportPastThePageLimitIsRefused)
{
    // One band a page: a hostile file must not be able to ask for endless pages.
    for (const int pages : {Paginator::MaxPages, Paginator::MaxPages + 1}) {
        SCOPED_TRACE(pages);
        Report report;
        report.setMarginsMm(7, 7, 7, 7);
        SubDetail* rows = report.addSubDetail("linhas");
        // Two rows of 1000 pixels cannot share a page, so the number of records is the number of
        // pages.
        rows->addBand("linha", 1000)->add<Label>("l", "LINHA")->setBounds(0, 0, 100, 14);
        rows->setDataRecord([pages](int n, bool& eof) { eof = n > pages; });
        // Exactly MaxPages pages must still be produced; one more must be refused.
        if (pages <= Paginator::MaxPages) {
            EXPECT_EQ(report.prepare().pageCount(), pages);
        } else {
            // Caught by hand rather than with EXPECT_THROW, because the message is compared as
            // well, including the number written in it.
            try {
                report.prepare();
                ADD_FAILURE() << "no error";
            } catch (const util::Exception& e) {
                EXPECT_EQ(e.message(), QStringLiteral("O relatório passaria de 1000 páginas; nada foi gerado."));
            }
        }
    }
}

// A receipt's page ends where its content does (with the bottom margin), unless it needs more
// than one page, which keep the full height.
TEST(Pagination, ReceiptPageAsTallAsItsContent)
{
    Report r;
    r.setPageSize({300, 1000});
    r.setMarginsMm(0, 10, 0, 0);
    r.setAlturaPeloConteudo(true);
    r.addBand(BandKind::Title, QStringLiteral("a"), 120);
    r.addBand(BandKind::Summary, QStringLiteral("b"), 80);
    const PreparedReport& curto = r.prepare();
    ASSERT_EQ(curto.pageCount(), 1);
    // The bands add up to 120 + 80 = 200 pixels; with the margin added, the height is rounded up
    // to a whole pixel.
    EXPECT_DOUBLE_EQ(curto.pageSize.height(), std::ceil(200 + mmToPx(10)));
    EXPECT_DOUBLE_EQ(curto.pageSize.width(), 300);

    // The same report is prepared again with 1100 pixels of bands, more than the page height of
    // 1000, so it needs a second page and the shortening no longer applies.
    r.addBand(BandKind::Summary, QStringLiteral("c"), 900);
    const PreparedReport& longo = r.prepare();
    EXPECT_EQ(longo.pageCount(), 2);
    EXPECT_DOUBLE_EQ(longo.pageSize.height(), 1000);
}
