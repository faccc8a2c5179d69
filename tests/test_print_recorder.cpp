// The page recorder and its wrapper: pages begun, used and dropped, the
// mapping of recorded pages, the reference printer's metrics, and a preview
// run turning the system printer.
#include "print/metafile_printer.h"
#include "print/print_documents.h"
#include "print/print_manager.h"
#include "print/print_wrappers.h"

#include "platform/printing/system_printer.h"

#include <QApplication>
#include <QImage>

#include <gtest/gtest.h>

using namespace print;

namespace {

printing::DeviceMetrics metrics(int dpi) {
    printing::DeviceMetrics m;
    m.DpiX = m.DpiY = dpi;
    m.PhysicalWidth = m.PrintableWidth = 2480 * dpi / 300;
    m.PhysicalHeight = m.PrintableHeight = 3508 * dpi / 300;
    return m;
}

TXMLDocArray companies(int count) {
    TXMLDocArray docs;
    for (int i = 1; i <= count; ++i)
        docs.push_back(MakePrintDocument("<company><name>" + std::to_string(i) + "</name></company>", false));
    return docs;
}

class PrintRecorder : public ::testing::Test {
protected:
    void SetUp() override {
        printing::Printer().SelectBuiltInPdf();
        printing::Printer().SetOrientation(printing::Orientation::Portrait);
        printing::Printer().SetPaperSize(9);
    }
};

}  // namespace

TEST_F(PrintRecorder, MappingOfRecordedPages) {
    EXPECT_EQ(TMetaFilePrinterWrapper::ViewportExtent(metrics(600)), QSize(226, 226));
    EXPECT_EQ(TMetaFilePrinterWrapper::ViewportExtent(metrics(300)), QSize(113, 113));
    EXPECT_EQ(TMetaFilePrinterWrapper::ViewportExtent(metrics(1200)), QSize(453, 453));
    EXPECT_EQ(TMetaFilePrinterWrapper::ScreenPixelsPerInch(), 96);
}

TEST_F(PrintRecorder, PagesBegunUsedAndDropped) {
    TMetaFilePrinter recorder;
    EXPECT_THROW(recorder.Canvas(), std::logic_error);
    recorder.BeginDoc(metrics(600));
    EXPECT_TRUE(recorder.Printing());
    recorder.Canvas().drawLine(0, 0, 100, 100);
    recorder.NewPage();  // never drawn on: kept, since another page follows
    recorder.NewPage();
    recorder.Canvas();
    recorder.NewPage();  // the last page, never asked for: dropped
    recorder.EndDoc();
    EXPECT_FALSE(recorder.Printing());
    EXPECT_EQ(recorder.PageCount(), 3);
    EXPECT_EQ(recorder.PixelsPerInchX(), 600);
    EXPECT_EQ(recorder.PaperWidth(), 4960);

    recorder.BeginDoc(metrics(300));
    recorder.Canvas();
    recorder.Abort();
    EXPECT_EQ(recorder.PageCount(), 0);
    EXPECT_FALSE(recorder.Printing());

    // Through the wrapper every started page asks for its canvas and stays.
    TMetaFilePrinterWrapper wrapper(recorder);
    EXPECT_EQ(wrapper.GetHandle(), nullptr);
    wrapper.BeginDoc();
    ASSERT_NE(wrapper.GetHandle(), nullptr);
    EXPECT_EQ(wrapper.GetHandle()->Caps(), printing::Printer().Metrics());
    wrapper.NewPage();
    wrapper.EndDoc();
    EXPECT_EQ(recorder.PageCount(), 2);
    EXPECT_EQ(wrapper.GetOrientation(), TPrinterOrientation::Portrait);
    wrapper.SetTitle("ignored");
    EXPECT_EQ(wrapper.GetTitle(), "");
}

TEST_F(PrintRecorder, PreviewRunRecordsThePagesInTheMappedUnits) {
    const TPrintTemplate t = TPrintTemplate::FromBytes(
        "[PageLayout]\nPaperSize=A4\nHCount=3\nVCount=8\nPatternWidth=700\nPatternHeight=370\n"
        "[Box]\nPrintClassName=TPrintRectangle\nX1Pos=100\nY1Pos=100\nX2Pos=600\nY2Pos=270\n");
    TPrintManager manager(t, {});
    TMetaFilePrinter recorder;
    manager.PrintToMetaFile(recorder, companies(25), TNameValueList());
    ASSERT_EQ(recorder.PageCount(), 2);
    EXPECT_EQ(recorder.Metrics(), printing::Printer().Metrics());
    // Page 1 carries the outline of the printable area (HORZRES - 10 pixels,
    // 2966 units high) and the cell outlines (to 2100 units right), recorded
    // at 226 / 96 reference pixels per unit.
    const QRect first = recorder.Page(0).boundingRect();
    EXPECT_NEAR(first.right() + 1, 2100 * 226.0 / 96, 3);
    EXPECT_NEAR(first.bottom() + 1, 2966 * 226.0 / 96, 3);
    // Page 2 has one cell: its outline and its rectangle.
    const QRect second = recorder.Page(1).boundingRect();
    EXPECT_NEAR(second.left(), 0, 2);
    EXPECT_NEAR(second.right() + 1, 700 * 226.0 / 96, 3);
    EXPECT_NEAR(second.bottom() + 1, 370 * 226.0 / 96, 3);

    // Played back on a white page: the rectangle of the first cell.
    QImage image(recorder.PaperWidth() / 4, recorder.PaperHeight() / 4, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.scale(0.25, 0.25);
    painter.drawPicture(0, 0, recorder.Page(1));
    painter.end();
    const double unit = 226.0 / 96 / 4;  // image pixels per unit
    EXPECT_LT(QColor(image.pixel(int(350 * unit), int(100.5 * unit))).lightness(), 128);
    EXPECT_EQ(QColor(image.pixel(int(350 * unit), int(180 * unit))), QColor(Qt::white));
}

TEST_F(PrintRecorder, LandscapePreviewTurnsTheSystemPrinter) {
    const TPrintTemplate t = TPrintTemplate::FromBytes("[PageLayout]\nPaperSize=ENV_DL\nOrientation=Landscape\n");
    TPrintManager manager(t, {});
    TMetaFilePrinter recorder;
    manager.PrintToMetaFile(recorder, companies(1), TNameValueList());
    EXPECT_EQ(recorder.PageCount(), 1);
    // Sheets are whole points (1/72 inch) in Qt: within 0.2 mm, 5 pixels.
    EXPECT_NEAR(recorder.PaperWidth(), 220 * 600 / 25.4, 5);
    EXPECT_NEAR(recorder.PaperHeight(), 110 * 600 / 25.4, 5);
    EXPECT_EQ(printing::Printer().GetOrientation(), printing::Orientation::Landscape);

    // Custom paper: the template's width goes to the paper length.
    const TPrintTemplate custom =
        TPrintTemplate::FromBytes("[PageLayout]\nPaperWidth=2000\nPaperHeight=1000\nOrientation=Landscape\n");
    TPrintManager second(custom, {});
    second.PrintToMetaFile(recorder, companies(1), TNameValueList());
    EXPECT_NEAR(recorder.PaperWidth(), 200 * 600 / 25.4, 5);
    EXPECT_NEAR(recorder.PaperHeight(), 100 * 600 / 25.4, 5);
}

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
