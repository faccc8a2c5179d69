// The print run's arithmetic through a wrapper with given device metrics:
// grid, placement, page ranges, cancellation, the printable area and its
// offset, text substitution, and the document ended on every way out.
#include "test_print_support.h"

#include "print/print_documents.h"
#include "print/print_manager.h"
#include "print/print_template.h"
#include "print/print_values.h"

#include "platform/text/cp1251.h"

#include <QApplication>
#include <QMainWindow>

#include <gtest/gtest.h>

using namespace print;
using printtest::DrawCall;
using printtest::Metrics;
using printtest::ProbeObject;
using printtest::RecordingWrapper;

namespace {

// Companies whose records hold their number as their name.
TXMLDocArray companies(int count) {
    TXMLDocArray docs;
    for (int i = 1; i <= count; ++i)
        docs.push_back(MakePrintDocument("<company><name>" + std::to_string(i) + "</name></company>", false));
    return docs;
}

const std::string Probe = "[Probe]\nPrintClassName=TProbe\nTextIdent=/company/name\n";

struct RunResult {
    std::vector<DrawCall> calls;
    std::vector<int> pages;  // OnPage numbers
    std::vector<std::string> log;
};

RunResult runTemplate(const std::string& layout, const printing::DeviceMetrics& metrics, int count, int from = -1, int to = -1,
        TPagePlacement placement = {}, int cancelAt = -1, bool preview = false) {
    const TPrintTemplate t = TPrintTemplate::FromBytes("[PageLayout]\n" + layout + "\n" + Probe);
    TPrintManager manager(t, placement);
    RecordingWrapper wrapper(metrics);
    RunResult r;
    manager.RegisterObject("tprobe", std::make_unique<ProbeObject>(&wrapper, &r.calls));
    manager.OnPage = [&r, cancelAt](TPrintManager&, int page, bool& cancel) {
        r.pages.push_back(page);
        cancel = page == cancelAt;
    };
    manager.Run(wrapper, companies(count), TNameValueList(), from, to, preview);
    r.log = wrapper.log;
    return r;
}

const printing::DeviceMetrics A4At600 = Metrics(600, 210, 297);

}  // namespace

TEST(PrintManager, LabelSheetFillsRowsThenPages) {
    const RunResult r = runTemplate("HCount=3\nVCount=8\nPatternWidth=700\nPatternHeight=370", A4At600, 25);
    ASSERT_EQ(r.calls.size(), 25u);
    EXPECT_EQ(r.pages, (std::vector<int>{0, 2}));
    EXPECT_EQ(r.calls[0].cell, QRect(0, 0, 700, 370));
    EXPECT_EQ(r.calls[1].cell, QRect(700, 0, 700, 370));
    EXPECT_EQ(r.calls[3].cell, QRect(0, 370, 700, 370));
    // The last column reaches the printable area's edge: 10 device pixels less than the sheet.
    EXPECT_EQ(r.calls[2].cell, QRect(1400, 0, 2100 - 4 - 1400, 370));
    EXPECT_EQ(r.calls[23].page, 1);
    EXPECT_EQ(r.calls[24].page, 2);
    EXPECT_EQ(r.calls[24].cell, QRect(0, 0, 700, 370));
    EXPECT_EQ(r.calls[24].text, "25");
    EXPECT_EQ(r.log, (std::vector<std::string>{"SetTitle:" + TPrintManager::MainWindowCaption() + " - ",
                                               "SetOrientation:0", "BeginDoc", "NewPage", "EndDoc"}));
}

TEST(PrintManager, DerivedGrid) {
    struct Case {
        const char* layout;
        QRect first, second;
        int perPage;
    } cases[] = {
        // No counts, no sizes: one cell as large as the sheet.
        {"", QRect(0, 0, 2096, 2966), QRect(0, 0, 2096, 2966), 1},
        // One column as wide as the sheet, rows from the height (gaps ignored).
        {"VCount=-1\nPatternHeight=500\nVSpace=100", QRect(0, 0, 2096, 500), QRect(0, 600, 2096, 500), 5},
        // Cell width from the sheet and the count.
        {"HCount=4\nVCount=1\nPatternHeight=300", QRect(0, 0, 525, 300), QRect(525, 0, 525, 300), 4},
        // Counts from the sizes.
        {"PatternWidth=1000\nPatternHeight=1000", QRect(0, 0, 1000, 1000), QRect(1000, 0, 1000, 1000), 4},
    };
    for (const Case& c : cases) {
        const RunResult r = runTemplate(c.layout, A4At600, 30);
        ASSERT_GE(r.calls.size(), 2u) << c.layout;
        EXPECT_EQ(r.calls[0].cell, c.first) << c.layout;
        EXPECT_EQ(r.calls[1].cell, c.second) << c.layout;
        const TPrintTemplate t = TPrintTemplate::FromBytes(std::string("[PageLayout]\n") + c.layout);
        EXPECT_EQ(CellsPerPage(t, A4At600), c.perPage) << c.layout;
        const int pages = static_cast<int>(r.log.size()) - 3;  // title, orientation, begin, new pages, end
        EXPECT_EQ(pages, (30 + c.perPage - 1) / c.perPage) << c.layout;
    }
}

TEST(PrintManager, PageRange) {
    const std::string layout = "HCount=3\nVCount=8\nPatternWidth=700\nPatternHeight=370";
    const RunResult r = runTemplate(layout, A4At600, 200, 3, 5);
    ASSERT_EQ(r.calls.size(), 72u);
    EXPECT_EQ(r.calls.front().text, "49");
    EXPECT_EQ(r.calls.back().text, "120");
    EXPECT_EQ(r.calls.front().page, 1);  // page 3 is drawn on the page BeginDoc opened
    EXPECT_EQ(r.calls.back().page, 3);
    EXPECT_EQ(r.pages, (std::vector<int>{0, 4, 5}));
    EXPECT_EQ(std::count(r.log.begin(), r.log.end(), "NewPage"), 2);

    const RunResult open = runTemplate(layout, A4At600, 60, 2, -1);
    ASSERT_EQ(open.calls.size(), 36u);
    EXPECT_EQ(open.calls.front().text, "25");
    EXPECT_EQ(open.pages, (std::vector<int>{0, 3}));
}

TEST(PrintManager, CancellationEndsTheDocument) {
    const RunResult r = runTemplate("HCount=3\nVCount=8\nPatternWidth=700\nPatternHeight=370", A4At600, 100, -1, -1, {}, 3);
    EXPECT_EQ(r.calls.size(), 48u);  // pages 1 and 2
    EXPECT_EQ(r.pages, (std::vector<int>{0, 2, 3}));
    EXPECT_EQ(r.log.back(), "EndDoc");
    EXPECT_EQ(std::count(r.log.begin(), r.log.end(), "Abort"), 0);
    // The cancelled page 3 is never started: no empty sheet after page 2.
    EXPECT_EQ(std::count(r.log.begin(), r.log.end(), "NewPage"), 1);

    const RunResult none = runTemplate("HCount=1", A4At600, 5, -1, -1, {}, 0);
    EXPECT_TRUE(none.calls.empty());
    EXPECT_EQ(none.log.back(), "EndDoc");
}

TEST(PrintManager, NoCompaniesGiveOneEmptyPage) {
    const TPrintTemplate t = TPrintTemplate::FromBytes("[PageLayout]\nHCount=1\n");
    TPrintManager manager(t, {});
    TMetaFilePrinter recorder;
    std::vector<int> pages;
    manager.OnPage = [&pages](TPrintManager&, int page, bool&) { pages.push_back(page); };
    manager.PrintToMetaFile(recorder, {}, TNameValueList());
    EXPECT_EQ(pages, std::vector<int>{0});
    EXPECT_EQ(recorder.PageCount(), 1);
    EXPECT_FALSE(recorder.Printing());
}

TEST(PrintManager, PlacementShiftsTheBlock) {
    // Block: 2 x 700 + 100 = 1500 wide, 2 x 400 + 50 = 850 high on 2100 x 2970 (300 dpi).
    const std::string layout =
        "HCount=2\nVCount=2\nPatternWidth=700\nPatternHeight=400\nHSpace=100\nVSpace=50\n"
        "LeftMargin=100\nTopMargin=200\nRightMargin=20\nBottomMargin=40";
    const printing::DeviceMetrics sheet = Metrics(300, 210, 297);
    // FreeX = 2100 - (100 + 1500 + 20) = 480; FreeY = 2970 - (200 + 850 + 40) = 1880.
    struct Case {
        TPagePlacement placement;
        QPoint corner;
    } cases[] = {
        {{0, 0, 30, 40, 50, 60}, QPoint(130, 240)},
        {{1, 1, 30, 40, 50, 60}, QPoint(100 + 240 + 30 - 50, 200 + 940 + 40 - 60)},
        {{2, 2, 30, 40, 50, 60}, QPoint(100 + 480 - 50, 200 + 1880 - 60)},
        {{7, 9, 30, 40, 50, 60}, QPoint(100, 200)},  // no such placement: no shift
    };
    for (const Case& c : cases) {
        const RunResult r = runTemplate(layout, sheet, 4, -1, -1, c.placement);
        ASSERT_EQ(r.calls.size(), 4u);
        EXPECT_EQ(r.calls[0].cell.topLeft(), c.corner) << int(c.placement.VAlign) << int(c.placement.HAlign);
        EXPECT_EQ(r.calls[3].cell.topLeft(), c.corner + QPoint(800, 450));
    }
    // Centred with the width left to be derived: the free space counts the
    // stored -1 values, so the block moves; left placement does not.
    const std::string derived = "HCount=2\nVCount=1\nPatternHeight=400";
    const RunResult centred = runTemplate(derived, sheet, 1, -1, -1, {0, 1, 0, 0, 0, 0});
    // Right = 0 + (-1) x 2 + 0 x 1 = -2; FreeX = 2100 + 2 = 2102.
    EXPECT_EQ(centred.calls[0].cell.left(), 1051);
    EXPECT_EQ(runTemplate(derived, sheet, 1).calls[0].cell.left(), 0);
}

TEST(PrintManager, OffsetsAndPrintableArea) {
    // 300 dpi landscape A4 with a 5 mm unprintable border: the origin is the
    // printable corner, cells move by the offset and are cut at its edges.
    const printing::DeviceMetrics m = Metrics(300, 297, 210, 5, 5);
    EXPECT_EQ(m.OffsetX, 59);  // 5 mm at 300 dpi, 59 device pixels = 50 units
    const RunResult r = runTemplate("Orientation=Landscape\nHCount=3\nVCount=2\nPatternWidth=990\nPatternHeight=1050", m, 6);
    ASSERT_EQ(r.calls.size(), 6u);
    EXPECT_EQ(r.log[1], "SetOrientation:1");
    // Printable: 3390 - 10 px = 2862 units wide, 2362 - 10 px = 1991 units high.
    EXPECT_EQ(r.calls[0].cell, QRect(0, 0, 990 - 50, 1050 - 50));  // cut at the top-left edge
    EXPECT_EQ(r.calls[1].cell, QRect(940, 0, 990, 1000));
    EXPECT_EQ(r.calls[2].cell, QRect(1930, 0, 2862 - 1930, 1000));
    EXPECT_EQ(r.calls[4].cell, QRect(940, 1000, 990, 1991 - 1000));
}

TEST(PrintManager, CellsOffThePrintableAreaDrawNothing) {
    // Three rows of 1500 on a 2970 sheet: the third lies below the printable area.
    const RunResult r = runTemplate("HCount=1\nVCount=3\nPatternHeight=1500", A4At600, 3);
    ASSERT_EQ(r.calls.size(), 2u);
    EXPECT_EQ(r.calls[1].cell, QRect(0, 1500, 2096, 2966 - 1500));
}

TEST(PrintManager, PatternText) {
    const auto doc = MakePrintDocument(
        text::utf8ToCp1251("<company><name>Ромашка</name><zip>230023</zip><phone code=\"0152\">72-00-00</phone>"
                           "</company>"),
        false);
    TNameValueList values;
    values.SetValue("_Recipient", text::utf8ToCp1251("Директору"));
    values.SetValue("_Empty", "");
    struct Case {
        const char* ident;
        const char* expected;
    } cases[] = {
        {"", ""},
        {"_recipient", "Директору"},
        {"_Nothing;, ;/company/name", "Ромашка"},  // nothing before: the separator is dropped
        {"Кому: ;_Recipient", "Кому: Директору"},     // a leading literal goes first
        {"/company/name;, ;/company/missing;; ;/company/zip", "Ромашка 230023"},
        {"/company/name;\\p;/company/zip", "Ромашка\r\n230023"},
        {"/company/name;\\P;/company/zip", "Ромашка\\P230023"},
        {";;/company/phone/@code; ;/company/phone", "0152 72-00-00"},
        {"/company/fullName0", "Ромашка"},
        {"_Empty;x;_Recipient", "Директору"},
        {"_Recipient;  ", "Директору"},
    };
    for (const Case& c : cases) {
        const TPrintPattern pattern("P", "TPrintText", {{"TextIdent", text::utf8ToCp1251(c.ident)}});
        EXPECT_EQ(text::cp1251ToUtf8(TPrintManager::GetPatternText(pattern, doc.get(), values)), c.expected)
            << c.ident;
    }
    // A company without a record contributes nothing through paths.
    const TPrintPattern pattern("P", "TPrintText", {{"TextIdent", "/company/name;-;_Recipient"}});
    EXPECT_EQ(text::cp1251ToUtf8(TPrintManager::GetPatternText(pattern, nullptr, values)), "Директору");
}

TEST(PrintManager, ErrorEndsTheDocumentAndKeepsThePages) {
    const TPrintTemplate t = TPrintTemplate::FromBytes(
        "[PageLayout]\nHCount=1\nVCount=1\n[Probe]\nPrintClassName=TProbe\nTextIdent=/company/name\n"
        "[Bad]\nPrintClassName=TPrintLine\nColor=Navy\nX2Pos=10\n");
    TPrintManager manager(t, {});
    RecordingWrapper wrapper(A4At600);
    std::vector<DrawCall> calls;
    manager.RegisterObject("TProbe", std::make_unique<ProbeObject>(&wrapper, &calls));
    EXPECT_THROW(manager.Run(wrapper, companies(3), TNameValueList(), -1, -1, false), EConvertError);
    EXPECT_EQ(calls.size(), 1u);
    EXPECT_EQ(wrapper.log.back(), "EndDoc");
    EXPECT_FALSE(wrapper.GetPrinting());
    EXPECT_EQ(wrapper.pages.size(), 1u);
}

TEST(PrintManager, JobTitleIsTheMainWindowCaption) {
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Марвеник"));
    const TPrintTemplate t = TPrintTemplate::FromBytes(text::utf8ToCp1251("[PageLayout]\nTitle=Конверт DL\n"));
    TPrintManager manager(t, {});
    RecordingWrapper wrapper(A4At600);
    manager.Run(wrapper, {}, TNameValueList(), -1, -1, false);
    EXPECT_EQ(text::cp1251ToUtf8(wrapper.GetTitle()), "Марвеник - Конверт DL");
}

TEST(PrintManager, PreviewOutlinesThePrintableAreaOnce) {
    const RunResult r = runTemplate("HCount=1\nVCount=1", A4At600, 2, -1, -1, {}, -1, true);
    EXPECT_EQ(r.calls.size(), 2u);
}

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
