// The print windows driven offscreen: the status window during a run and
// its Cancel, the page set-up round trip, the preview's navigation, zoom
// arithmetic, click-to-zoom and printing through its callback, the go-to-page
// window, and the envelope and label dialog with its faults.
#include "test_application.h"
#include "test_print_ui_support.h"

#include "demo_print_templates.h"
#include "lang/lang_util.h"
#include "platform/files/files.h"
#include "platform/printing/system_printer.h"
#include "platform/text/cp1251.h"
#include "print/metafile_printer.h"
#include "print/print_documents.h"
#include "print/print_manager.h"
#include "print/print_template.h"
#include "print/windows/goto_page_form.h"
#include "print/windows/page_setup_form.h"
#include "print/windows/print_art.h"
#include "print/windows/print_letter_form.h"
#include "print/windows/print_preview_form.h"
#include "print/windows/print_status_form.h"
#include "search/export_form.h"
#include "skin/artwork/dialog_decor.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPrintDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>
#include <functional>
#include <filesystem>
#include <fstream>
#include <memory>
#include <ostream>

// gtest looks up PrintTo for a value's type, so failing QString comparisons print the text in
// quotes.
void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

using namespace printui;
using print::TPrintPreviewForm;

// --- The status window -----------------------------------------------------------------

// Registered as "TProbe": notes the status text whenever a cell is drawn,
// and runs a hook with the number of the call (from 1).
class StatusProbe : public print::TPrintObjectBase {
public:
    // The status label text at each Draw call, or an empty string when no status window exists.
    std::vector<QString> seen;
    std::function<void(int)> onDraw;
    void Draw(QPainter&, const print::TPrintPattern&, const QRect&, const std::string&) override {
        // The text is noted before the hook runs, so anything the hook changes shows only from the
        // next call.
        seen.push_back(print::PrintStatusForm() ? print::PrintStatusForm()->StatusLabel->text() : QString());
        if (onDraw)
            onDraw(static_cast<int>(seen.size()));
    }
};

// One cell a page, one probe a cell.
const print::TPrintTemplate& onePerPage() {
    // One horizontal and one vertical cell make each document one page and one Draw call. The
    // template is static, so the returned reference stays valid.
    static const print::TPrintTemplate t =
        print::TPrintTemplate::FromBytes("[PageLayout]\nHCount=1\nVCount=1\n[Probe]\nPrintClassName=TProbe\n");
    return t;
}

// Every print and export dialog wears the dialogs' header strip, with its
// wallpaper, and the header's words lie on it.
TEST(DialogDecor, ThePrintAndExportDialogsShowTheirHeaderOnTheDecorativeStrip) {
    // Each case is a name for the trace, a factory for the dialog, and the leading words of its
    // header.
    struct Case {
        const char* what;
        std::function<std::unique_ptr<QDialog>()> make;
        const char* words;
    };
    const Case cases[] = {
        {"page set-up", [] { return std::make_unique<print::TPageSetupForm>(nullptr); }, "Пожалуйста, настройте"},
        {"envelopes and labels", [] { return std::make_unique<print::TPrintLetterForm>(nullptr); },
         "Пожалуйста, введите"},
        {"export", [] { return std::make_unique<search::TExportForm>(nullptr); }, "Пожалуйста, выберите"},
        {"go to page", [] { return std::make_unique<print::TGotoPageForm>(nullptr); }, "Enter the page number:"},
        {"print status", [] { return std::make_unique<print::TPrintStatusForm>(nullptr); }, "Подготовка данных"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::unique_ptr<QDialog> dialog = c.make();
        // The strip is found by its object name, "HeaderPanel".
        auto* strip = dialog->findChild<skin::TDialogStrip*>(QStringLiteral("HeaderPanel"));
        ASSERT_NE(strip, nullptr);
        EXPECT_NE(strip->Wallpaper(), nullptr);
        bool found = false;
        for (const QLabel* label : strip->findChildren<QLabel*>())
            found = found || label->text().startsWith(QString::fromUtf8(c.words));
        EXPECT_TRUE(found);
        // Nothing paints the strip over with a plain colour.
        EXPECT_FALSE(strip->autoFillBackground());
    }
}

TEST(PrintStatus, ShowsEachPageOfTheRunAsItIsDrawn) {
    print::TPrintManager manager(onePerPage(), {});
    auto probe = std::make_unique<StatusProbe>();
    StatusProbe* seen = probe.get();
    // The manager takes ownership of the probe. The raw pointer is kept so the probe can be read
    // after the run, while the manager still lives.
    manager.RegisterObject("TProbe", std::move(probe));
    print::TMetaFilePrinter recorder;
    {
        // The guard shows the status window tied to this manager for the block only, which is why
        // the window is null once the block ends.
        print::TPrintStatusGuard status(nullptr, &manager);
        ASSERT_NE(print::PrintStatusForm(), nullptr);
        EXPECT_TRUE(print::PrintStatusForm()->isVisible());
        EXPECT_TRUE(print::PrintStatusForm()->CancelButton->isEnabled());
        EXPECT_EQ(print::PrintStatusForm()->windowTitle(), U("Подготовка к печати"));
        EXPECT_EQ(print::PrintStatusForm()->StatusLabel->text(), U("Подготовка данных"));
        // Three null documents make three pages. The first Draw still sees the preparing text, and
        // from page 2 on the label carries the page number.
        manager.PrintToMetaFile(recorder, {nullptr, nullptr, nullptr}, {});
    }
    EXPECT_EQ(print::PrintStatusForm(), nullptr);
    EXPECT_EQ(recorder.PageCount(), 3);
    EXPECT_EQ(seen->seen, (std::vector<QString>{U("Подготовка к печати..."), U("Печатается страница: 2"),
                                                 U("Печатается страница: 3")}));
}

TEST(PrintStatus, CancelDuringPageTwoEndsTheRunBeforePageThree) {
    print::TPrintManager manager(onePerPage(), {});
    auto probe = std::make_unique<StatusProbe>();
    StatusProbe* seen = probe.get();
    // Clicking Cancel during the second Draw marks the run cancelled. Because the probe notes the
    // text before the hook runs, the second entry already shows page 2.
    probe->onDraw = [](int call) {
        if (call == 2)
            QTest::mouseClick(print::PrintStatusForm()->CancelButton, Qt::LeftButton);
    };
    manager.RegisterObject("TProbe", std::move(probe));
    print::TMetaFilePrinter recorder;
    {
        print::TPrintStatusGuard status(nullptr, &manager);
        // Four documents, so without the cancel the run would have reached pages 3 and 4.
        manager.PrintToMetaFile(recorder, {nullptr, nullptr, nullptr, nullptr}, {});
        // Checked inside the block, because the guard removes the window when the block ends.
        EXPECT_TRUE(print::PrintStatusForm()->Cancelled);
        EXPECT_EQ(print::PrintStatusForm()->StatusLabel->text(), U("Печатается страница: 2"));
    }
    EXPECT_EQ(seen->seen.size(), 2u);
    EXPECT_EQ(recorder.PageCount(), 2);  // pages 1 and 2 are kept
}

TEST(PrintStatus, WithoutAManagerCancelIsDisabledAndEscapeDoesNothing) {
    // Without a manager, Cancel is disabled, and neither Escape nor close removes the window; only
    // HidePrintStatus does.
    print::ShowPrintStatus(nullptr, nullptr);
    print::TPrintStatusForm* form = print::PrintStatusForm();
    ASSERT_NE(form, nullptr);
    EXPECT_FALSE(form->CancelButton->isEnabled());
    QTest::keyClick(form, Qt::Key_Escape);
    form->close();
    // Lets any queued close or delete take effect before the window is checked.
    QApplication::processEvents();
    EXPECT_EQ(print::PrintStatusForm(), form);
    EXPECT_TRUE(form->isVisible());
    EXPECT_FALSE(form->Cancelled);
    print::HidePrintStatus();
    EXPECT_EQ(print::PrintStatusForm(), nullptr);
}

TEST(PrintStatus, ASecondWindowReplacesTheFirst) {
    print::ShowPrintStatus(nullptr, nullptr);
    // The QPointer turns null when the first window is destroyed, which shows that the second call
    // deletes it and does not merely hide it.
    QPointer<print::TPrintStatusForm> first = print::PrintStatusForm();
    print::ShowPrintStatus(nullptr, nullptr);
    EXPECT_TRUE(first.isNull());
    EXPECT_NE(print::PrintStatusForm(), nullptr);
    print::HidePrintStatus();
    // The second call finds no window and must not fail.
    print::HidePrintStatus();  // nothing left to hide
    EXPECT_EQ(print::PrintStatusForm(), nullptr);
}

// --- Page set-up -----------------------------------------------------------------------

TEST(PageSetup, MiddleRightRoundTripsInWholeMillimetres) {
    // The radio buttons form a grid whose tag is VAlign * 10 + HAlign. VAlign 1 and HAlign 2
    // therefore select tag 12.
    print::TPagePlacement placement;
    placement.VAlign = 1;
    placement.HAlign = 2;
    // Offsets are stored in tenths of a millimetre and shown in whole millimetres, cut toward
    // zero. 155 shows as 15 and -38 shows as -3; OK writes back 150 and -30.
    placement.RightOffset = 155;
    placement.TopOffset = -38;
    WhenModal<print::TPageSetupForm>([](print::TPageSetupForm* form) {
        EXPECT_EQ(form->windowTitle(), U("Настройка страницы"));
        const QRadioButton* checked = nullptr;
        for (QRadioButton* button : form->RadioButtons)
            if (button->isChecked())
                checked = button;
        ASSERT_NE(checked, nullptr);
        EXPECT_EQ(checked->objectName(), QStringLiteral("RadioButton12"));
        EXPECT_EQ(checked->property("tag").toInt(), 12);
        EXPECT_EQ(form->RightEdit->value(), 15);
        EXPECT_EQ(form->TopEdit->value(), -3);
        // Negative values are shown in parentheses.
        EXPECT_TRUE(form->TopEdit->text().startsWith(QStringLiteral("(3)")));
        EXPECT_EQ(form->LeftEdit->value(), 0);
        form->OkButton->click();
    });
    // Runs the dialog modally. The WhenModal timer fires inside its loop, and the function returns
    // true for OK.
    ASSERT_TRUE(print::ExecutePageSetup(nullptr, placement));
    EXPECT_EQ(placement.VAlign, 1);
    EXPECT_EQ(placement.HAlign, 2);
    EXPECT_EQ(placement.RightOffset, 150);
    EXPECT_EQ(placement.TopOffset, -30);
    EXPECT_EQ(placement.LeftOffset, 0);
    EXPECT_EQ(placement.BottomOffset, 0);
}

TEST(PageSetup, TheChosenPlaceAndTypedOffsetsAreStoredInTenths) {
    print::TPagePlacement placement;
    WhenModal<print::TPageSetupForm>([](print::TPageSetupForm* form) {
        EXPECT_TRUE(form->RadioButtons[0]->isChecked());  // top left
        // Index 7 is VAlign 2 and HAlign 1 (index = VAlign * 3 + HAlign).
        QTest::mouseClick(form->RadioButtons[7], Qt::LeftButton);  // bottom centre
        form->BottomEdit->selectAll();
        // "(12)" is read as -12 mm, which is stored as -120 tenths.
        QTest::keyClicks(form->BottomEdit, QStringLiteral("(12)"));
        form->LeftEdit->selectAll();
        QTest::keyClicks(form->LeftEdit, QStringLiteral("7"));
        // Return accepts the dialog without clicking OK.
        QTest::keyClick(form->LeftEdit, Qt::Key_Return);  // Enter confirms
    });
    ASSERT_TRUE(print::ExecutePageSetup(nullptr, placement));
    EXPECT_EQ(placement.VAlign, 2);
    EXPECT_EQ(placement.HAlign, 1);
    EXPECT_EQ(placement.BottomOffset, -120);
    EXPECT_EQ(placement.LeftOffset, 70);
}

TEST(PageSetup, CancelLeavesThePlacementAndAnUnknownPlaceShowsTopLeft) {
    print::TPagePlacement placement;
    // With no button for tag 31, the dialog falls back to top left. Cancel must still leave the
    // original placement untouched.
    placement.VAlign = 3;  // no button has the tag 31
    placement.HAlign = 1;
    placement.LeftOffset = 44;
    WhenModal<print::TPageSetupForm>([](print::TPageSetupForm* form) {
        EXPECT_TRUE(form->RadioButtons[0]->isChecked());
        // 44 tenths shows as 4 mm.
        EXPECT_EQ(form->LeftEdit->value(), 4);
        form->RadioButtons[8]->setChecked(true);
        // These edits are made before Cancel, so none of them may reach the placement.
        form->LeftEdit->setValue(99);
        form->CancelButton->click();
    });
    EXPECT_FALSE(print::ExecutePageSetup(nullptr, placement));
    EXPECT_EQ(placement.VAlign, 3);
    EXPECT_EQ(placement.HAlign, 1);
    EXPECT_EQ(placement.LeftOffset, 44);
}

TEST(WholeNumberEdit, ShowsNegativeNumbersInParenthesesAndGroupsThousands) {
    print::TWholeNumberEdit edit;
    // A fixed English locale makes the group separator a comma, so the text can be compared.
    edit.setLocale(QLocale(QLocale::English, QLocale::UnitedStates));
    edit.setValue(-1234);
    EXPECT_EQ(edit.text(), QStringLiteral("(1,234)"));
    edit.setValue(56);
    EXPECT_EQ(edit.text(), QStringLiteral("56"));
    // interpretText commits the typed text. Both a leading minus and parentheses parse as
    // negative.
    edit.findChild<QLineEdit*>()->setText(QStringLiteral("-17"));
    edit.interpretText();
    EXPECT_EQ(edit.value(), -17);
    edit.findChild<QLineEdit*>()->setText(QStringLiteral("(2,000)"));
    edit.interpretText();
    EXPECT_EQ(edit.value(), -2000);
}

// --- The preview -----------------------------------------------------------------------

class Preview : public ::testing::Test {
protected:
    // The WholePage entry is chosen before show, so the first layout uses it. The fixed 1000x760
    // size makes the zoom arithmetic repeatable, and processEvents lets the window lay itself out.
    void open(int pages) {
        RecordPages(recorder, pages);
        form = std::make_unique<TPrintPreviewForm>(nullptr);
        form->MetaFilePrinter = &recorder;
        form->ZoomComboBox->setCurrentIndex(TPrintPreviewForm::WholePage);
        form->resize(1000, 760);
        form->show();
        QApplication::processEvents();
    }
    // The enabled state of the five navigation actions, compared as a whole with the defaulted ==.
    struct Navigation {
        bool first, prev, next, last, number;
        friend bool operator==(const Navigation&, const Navigation&) = default;
    };
    Navigation navigation() const {
        return {form->FirstPageAction->isEnabled(), form->PrevPageAction->isEnabled(),
                form->NextPageAction->isEnabled(), form->LastPageAction->isEnabled(),
                form->PageNumberAction->isEnabled()};
    }
    // Applies the entry through the form's change handler, then processes events so the panels are
    // placed before they are measured.
    void zoom(int entry) {
        form->ZoomComboBox->setCurrentIndex(entry);
        form->ZoomComboBoxChange();
        QApplication::processEvents();
    }
    // Whether a paint box shows anything but white paper.
    static bool inked(QWidget* box) {
        const QImage image = box->grab().toImage();
        // A pixel with a grey level below 200 counts as ink, so white paper and light frames do
        // not.
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (qGray(image.pixel(x, y)) < 200)
                    return true;
        return false;
    }

    // Declared before form, so the form, which holds a pointer to the recorder, is destroyed
    // first.
    print::TMetaFilePrinter recorder;
    std::unique_ptr<TPrintPreviewForm> form;
};

TEST_F(Preview, OpensAtTheFirstPageWithTheCreatedCursors) {
    open(3);
    // CurrentPage counts from 0, while the status text counts from 1.
    EXPECT_EQ(form->CurrentPage, 0);
    EXPECT_EQ(form->PageNumGlyphStatus->text(), QStringLiteral("Page 1 of 3"));
    EXPECT_FALSE(form->ZoomedIn);
    EXPECT_EQ(form->SavedZoom, TPrintPreviewForm::WholePage);
    // Opening the preview creates both zoom cursors.
    EXPECT_TRUE(print::HasScreenCursor(print::crZoomIn));
    EXPECT_TRUE(print::HasScreenCursor(print::crZoomOut));
    const QImage in = print::ScreenCursor(print::crZoomIn).pixmap().toImage();
    const QImage out = print::ScreenCursor(print::crZoomOut).pixmap().toImage();
    EXPECT_FALSE(in.isNull());
    EXPECT_NE(in, out);
    // The paint box starts with the zoom-in cursor.
    EXPECT_EQ(form->PageOnePaintBox->cursor().pixmap().toImage(), in);
    EXPECT_TRUE(inked(form->PageOnePaintBox));
    EXPECT_FALSE(form->PageTwoPanel->isVisible());
}

TEST_F(Preview, NavigationFollowsThePageShown) {
    open(3);
    // On the first page, First and Previous are off.
    EXPECT_TRUE((navigation() == Navigation{false, false, true, true, true}));
    form->NextPageAction->trigger();
    EXPECT_EQ(form->CurrentPage, 1);
    EXPECT_TRUE((navigation() == Navigation{true, true, true, true, true}));
    form->LastPageAction->trigger();
    EXPECT_EQ(form->PageNumGlyphStatus->text(), QStringLiteral("Page 3 of 3"));
    EXPECT_TRUE((navigation() == Navigation{true, true, false, false, true}));
    form->PrevPageAction->trigger();
    EXPECT_EQ(form->CurrentPage, 1);
    form->FirstPageAction->trigger();
    EXPECT_EQ(form->CurrentPage, 0);
    EXPECT_TRUE((navigation() == Navigation{false, false, true, true, true}));
}

TEST_F(Preview, OnePageDisablesAllNavigation) {
    open(1);
    // A single page also disables the page number window.
    EXPECT_TRUE((navigation() == Navigation{false, false, false, false, false}));
    EXPECT_EQ(form->PageNumGlyphStatus->text(), QStringLiteral("Page 1 of 1"));
}

TEST_F(Preview, ARecordingWithoutPagesShowsOneOfNoneAndDrawsNothing) {
    // An empty recording still reads "Page 1 of 0", and all navigation is off.
    open(0);
    EXPECT_EQ(form->PageNumGlyphStatus->text(), QStringLiteral("Page 1 of 0"));
    EXPECT_TRUE((navigation() == Navigation{false, false, false, false, false}));
    EXPECT_FALSE(inked(form->PageOnePaintBox));
}

TEST_F(Preview, TwoPagesOnTheLastPageLeavesTheSecondBlank) {
    open(3);
    // Two Pages places a second panel of the same size 20 px right of the first.
    zoom(TPrintPreviewForm::TwoPages);
    EXPECT_TRUE(form->PageTwoPanel->isVisible());
    EXPECT_EQ(form->PageTwoPanel->size(), form->PageOnePanel->size());
    EXPECT_EQ(form->PageTwoPanel->x(), form->PageOnePanel->x() + form->PageOnePanel->width() + 20);
    EXPECT_TRUE(inked(form->PageTwoPaintBox));  // page 2 beside page 1
    // On the last of three pages, the second panel has no page to show.
    form->LastPageAction->trigger();
    QApplication::processEvents();
    EXPECT_TRUE(inked(form->PageOnePaintBox));
    EXPECT_FALSE(inked(form->PageTwoPaintBox));
    zoom(TPrintPreviewForm::WholePage);
    EXPECT_FALSE(form->PageTwoPanel->isVisible());
}

// The panel sizes and places of every zoom entry, from the arithmetic of
// the window's own pixels per inch and client area.
TEST_F(Preview, ZoomEntriesSizeAndPlaceThePage) {
    open(2);
    // p is the screen's pixels per inch. The sheet sizes are 600-dpi device pixels.
    const double p = form->ScrollBox->logicalDpiX();
    const double sheetW = recorder.PaperWidth(), sheetH = recorder.PaperHeight();
    for (int entry = 0; entry <= TPrintPreviewForm::TwoPages; ++entry) {
        SCOPED_TRACE(entry);
        zoom(entry);
        const QSize client = form->ScrollBox->viewport()->size();
        // Entries 0 to 6 have fixed factors. Entry 7 fits the sheet's width into the client area
        // less 20 px, and the later entries, Two Pages among them, fit its height.
        const double fixed[] = {4, 2, 1.5, 1, 0.75, 0.5, 0.25};
        const double z = entry < 7   ? fixed[entry]
                         : entry == 7 ? (client.width() - 20) / p / (sheetW / 600)
                                      : (client.height() - 20) / p / (sheetH / 600);
        // At z = 1 and p = 96, the A4 sheet of 4961 x 7016 gives w = trunc(793.76) = 793 and h =
        // trunc(1122.56) = 1122.
        const int h = static_cast<int>(std::trunc(p * z * sheetH / 600));
        const int w = static_cast<int>(std::trunc(z * p * sheetW / 600));
        EXPECT_EQ(form->PageOnePanel->size(), QSize(w, h));
        EXPECT_DOUBLE_EQ(form->ZoomFactor(), z);
        const bool two = entry == TPrintPreviewForm::TwoPages;
        // Each panel adds a 20 px margin, and Two Pages adds a second panel with its margin.
        const int W = w + 20 + (two ? w + 20 : 0), H = h + 20;
        const QSize container = form->ContainerPanel->size();
        // Content smaller than the client area is stretched to the client size less one pixel;
        // larger content keeps its own size.
        EXPECT_EQ(container.height(), H < client.height() ? client.height() - 1 : H);
        EXPECT_EQ(container.width(), W < client.width() ? client.width() - 1 : W);
        // The page is centred when it fits and sits 10 px in when it does not. For x, (W - 20) / 2
        // centres both panels together.
        EXPECT_EQ(form->PageOnePanel->y(), h + 20 < container.height() ? container.height() / 2 - h / 2 : 10);
        EXPECT_EQ(form->PageOnePanel->x(), W < container.width() ? container.width() / 2 - (W - 20) / 2 : 10);
        // Each scroll bar is switched by whether one page plus its margin fits the client, not by
        // the two-page width.
        EXPECT_EQ(form->ScrollBox->horizontalScrollBarPolicy(),
                  client.width() >= w + 20 ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAlwaysOn);
        EXPECT_EQ(form->ScrollBox->verticalScrollBarPolicy(),
                  client.height() >= h + 20 ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAlwaysOn);
    }
    // 100 % is the sheet's real size on a screen of P pixels per inch.
    zoom(TPrintPreviewForm::Zoom100);
    // With p = 96, 793 / 96 * 25.4 = 209.8 mm, within 0.5 of A4's 210.
    EXPECT_NEAR(form->PageOnePanel->width() / p * 25.4, 210, 0.5);
}

TEST_F(Preview, AClickZoomsToActualSizeAroundThePointAndBack) {
    open(2);
    const QSize before = form->PageOnePanel->size();
    // The click lands 7 px right of and 11 px above the panel's middle.
    const QPoint at(before.width() / 2 + 7, before.height() / 2 - 11);
    QTest::mouseClick(form->PageOnePaintBox, Qt::LeftButton, {}, at);
    QApplication::processEvents();
    EXPECT_TRUE(form->ZoomedIn);
    EXPECT_EQ(form->SavedZoom, TPrintPreviewForm::WholePage);
    EXPECT_EQ(form->ZoomComboBox->currentIndex(), TPrintPreviewForm::Zoom100);
    EXPECT_EQ(form->PageOnePaintBox->cursor().pixmap().toImage(),
              print::ScreenCursor(print::crZoomOut).pixmap().toImage());
    const QSize after = form->PageOnePanel->size();
    // The click is mapped to the enlarged panel by proportion. For example, at x 257 on a width of
    // 500 growing to 793, x1 = 407.
    const int x1 = static_cast<int>(static_cast<float>(at.x()) / before.width() * after.width());
    const int y1 = static_cast<int>(static_cast<float>(at.y()) / before.height() * after.height());
    // The clicked point to the middle, as far as the scroll bars reach.
    const QScrollBar* h = form->ScrollBox->horizontalScrollBar();
    const QScrollBar* v = form->ScrollBox->verticalScrollBar();
    // The clicked point is brought to the middle of the scroll box, held within each scroll bar's
    // range.
    EXPECT_EQ(h->value(), std::clamp(x1 - form->ScrollBox->width() / 2, h->minimum(), h->maximum()));
    EXPECT_EQ(v->value(), std::clamp(y1 - form->ScrollBox->height() / 2, v->minimum(), v->maximum()));
    // Above zero only if the page at 100% is taller than the window and actually scrolled.
    EXPECT_GT(v->value(), 0);

    // A second click anywhere restores the saved zoom, the former size and the zoom-in cursor.
    QTest::mouseClick(form->PageOnePaintBox, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_FALSE(form->ZoomedIn);
    EXPECT_EQ(form->ZoomComboBox->currentIndex(), TPrintPreviewForm::WholePage);
    EXPECT_EQ(form->PageOnePanel->size(), before);
    EXPECT_EQ(form->PageOnePaintBox->cursor().pixmap().toImage(),
              print::ScreenCursor(print::crZoomIn).pixmap().toImage());
}

TEST_F(Preview, AClickAfterChoosingActualSizeStaysThereWithTheZoomInCursor) {
    open(2);
    // Choosing 100% from the list also counts as zoomed in, with Zoom100 saved. A click then
    // clears the flag, and the list stays at 100%.
    zoom(TPrintPreviewForm::Zoom100);
    EXPECT_TRUE(form->ZoomedIn);
    EXPECT_EQ(form->SavedZoom, TPrintPreviewForm::Zoom100);
    QTest::mouseClick(form->PageOnePaintBox, Qt::LeftButton, {}, QPoint(40, 40));
    EXPECT_FALSE(form->ZoomedIn);
    EXPECT_EQ(form->ZoomComboBox->currentIndex(), TPrintPreviewForm::Zoom100);
    EXPECT_EQ(form->PageOnePaintBox->cursor().pixmap().toImage(),
              print::ScreenCursor(print::crZoomIn).pixmap().toImage());
}

TEST_F(Preview, PrintingHandsTheChosenRangeToTheCallback) {
    open(4);
    std::vector<std::pair<int, int>> printed;
    // The callback receives the first and last page, counted from 1.
    form->OnPrint = [&printed](QObject*, int from, int to) { printed.emplace_back(from, to); };
    struct Case {
        bool range;
        int from, to;
        std::pair<int, int> expected;
    };
    // The whole document gives pages 1 to 4, and a range of 2 to 3 is passed on as chosen.
    for (const Case& c : {Case{false, 0, 0, {1, 4}}, Case{true, 2, 3, {2, 3}}}) {
        int shown = 0;
        // Installed for one round of the loop; its destruction at the end of the round restores
        // the previous runner. Any dialog other than the print dialog is refused.
        DialogAnswers answers([&](QDialog& dialog) {
            auto* print = qobject_cast<QPrintDialog*>(&dialog);
            if (!print)
                return int(QDialog::Rejected);
            ++shown;
            EXPECT_EQ(print->minPage(), 1);
            EXPECT_EQ(print->maxPage(), 4);
            EXPECT_EQ(print->fromPage(), 1);
            EXPECT_EQ(print->toPage(), 4);
            // The page range choice must be offered.
            EXPECT_TRUE(print->testOption(QAbstractPrintDialog::PrintPageRange));
            if (c.range) {
                print->setPrintRange(QAbstractPrintDialog::PageRange);
                print->setFromTo(c.from, c.to);
            }
            return int(QDialog::Accepted);
        });
        printed.clear();
        form->PrintAction->trigger();
        EXPECT_EQ(shown, 1);
        ASSERT_EQ(printed.size(), 1u);
        EXPECT_EQ(printed.front(), c.expected);
        EXPECT_TRUE(form->isVisible());  // the preview stays open
    }
    // Cancelled: nothing printed.
    DialogAnswers cancel([](QDialog&) { return int(QDialog::Rejected); });
    printed.clear();
    form->PrintAction->trigger();
    EXPECT_TRUE(printed.empty());
}

TEST_F(Preview, WithoutACallbackPrintingDoesNothing) {
    open(2);
    int shown = 0;
    // Without OnPrint, no dialog is shown at all.
    DialogAnswers answers([&shown](QDialog&) {
        ++shown;
        return int(QDialog::Accepted);
    });
    form->PrintAction->trigger();
    EXPECT_EQ(shown, 0);
}

TEST_F(Preview, ThePageNumberWindowGoesToThePageTyped) {
    open(5);
    // Moves to page 2 first, so the window must start there.
    form->NextPageAction->trigger();
    WhenModal<print::TGotoPageForm>([](print::TGotoPageForm* go) {
        EXPECT_EQ(go->windowTitle(), QStringLiteral("Go to Page Number"));
        EXPECT_EQ(go->PageNumEdit->minimum(), 1);
        EXPECT_EQ(go->PageNumEdit->maximum(), 5);
        EXPECT_EQ(go->PageNumEdit->value(), 2);
        // The spin box holds any value to the range 1 to 5.
        go->PageNumEdit->setValue(9);  // beyond the last page: held at 5
        EXPECT_EQ(go->PageNumEdit->value(), 5);
        go->PageNumEdit->setValue(4);
        // Accepting page 4 shows CurrentPage 3, since CurrentPage counts from 0.
        go->accept();
    });
    form->PageNumberAction->trigger();
    EXPECT_EQ(form->CurrentPage, 3);
    EXPECT_EQ(form->PageNumGlyphStatus->text(), QStringLiteral("Page 4 of 5"));
    EXPECT_TRUE(form->NextPageAction->isEnabled());

    // Rejecting keeps the current page, whatever was typed.
    WhenModal<print::TGotoPageForm>([](print::TGotoPageForm* go) {
        go->PageNumEdit->setValue(1);
        go->reject();
    });
    form->PageNumberAction->trigger();
    EXPECT_EQ(form->CurrentPage, 3);
}

TEST(PreviewWindow, OpensModallyMaximisedAtWholePageAndCloses) {
    print::TMetaFilePrinter recorder;
    RecordPages(recorder, 2);
    bool seen = false;
    // ShowPrintPreview runs modally. CloseAction ends that loop, so the call returns and seen can
    // be checked.
    WhenModal<TPrintPreviewForm>([&seen](TPrintPreviewForm* form) {
        seen = true;
        EXPECT_EQ(form->windowTitle(), U("Просмотр печати"));
        EXPECT_EQ(form->ZoomComboBox->currentIndex(), TPrintPreviewForm::WholePage);
        EXPECT_EQ(form->ZoomComboBox->currentText(), QStringLiteral("Whole Page"));
        EXPECT_TRUE(form->windowState() & Qt::WindowMaximized);
        EXPECT_EQ(form->PageNumGlyphStatus->text(), QStringLiteral("Page 1 of 2"));
        form->CloseAction->trigger();
    });
    print::ShowPrintPreview(nullptr, &recorder, {});
    EXPECT_TRUE(seen);
}

// --- The envelope and label dialog -----------------------------------------------------------

std::shared_ptr<xml::XmlDocument> company(int number) {
    // Names are padded to two digits, so one company's name is never the start of another's in the
    // text searches.
    const std::string name = cp("Компания ") + (number < 10 ? "0" : "") + std::to_string(number);
    return print::MakePrintDocument("<company><name>" + name + "</name><address><city>" + cp("Минск") +
                                        "</city><street>" + cp("Ленина") + "</street><house>" +
                                        std::to_string(number) + "</house></address></company>",
                                    false);
}

print::TXMLDocArray companies(int count) {
    print::TXMLDocArray documents;
    for (int i = 1; i <= count; ++i)
        documents.push_back(company(i));
    return documents;
}

class LetterDialog : public ::testing::Test {
protected:
    // Each test gets the demo templates in a fresh Catalog folder, the built-in PDF printer with
    // no output file, and an empty error list.
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        catalogue = dir.filePath(QStringLiteral("Catalog")) + QLatin1Char('/');
        for (const auto& [path, bytes] : makecatalog::demo::printTemplateFiles(false)) {
            const std::filesystem::path file = std::filesystem::path(catalogue.toStdString()) / path;
            std::filesystem::create_directories(file.parent_path());
            std::ofstream(file, std::ios::binary) << bytes;
        }
        printing::Printer().SelectBuiltInPdf();
        printing::Printer().SetOutputFileName(QString());
        application()->errors.clear();
    }
    // No test may leave a status window behind.
    void TearDown() override { EXPECT_EQ(print::PrintStatusForm(), nullptr); }

    // Opens the dialog and runs Body on it; the dialog is closed afterwards.
    void withDialog(bool labels, const print::TXMLDocArray& documents,
                    std::function<void(print::TPrintLetterForm*)> body) {
        bool seen = false;
        // Armed before the dialog opens, so the timer fires inside its modal loop. Cancel closes a
        // dialog the body left open, so ShowPrintLetterDialog returns.
        WhenModal<print::TPrintLetterForm>([&seen, body](print::TPrintLetterForm* form) {
            seen = true;
            body(form);
            if (form->isVisible())
                form->CancelButton->click();
        });
        print::ShowPrintLetterDialog(nullptr, documents, labels, catalogue);
        EXPECT_TRUE(seen);
    }

    QString file(const char* name) const { return dir.filePath(QLatin1String(name)); }

    QTemporaryDir dir;
    QString catalogue;
};

TEST_F(LetterDialog, EnvelopesOpenWithTheReturnAddressAndTheTemplatesInNameOrder) {
    withDialog(false, companies(2), [](print::TPrintLetterForm* form) {
        EXPECT_EQ(form->windowTitle(), U("Печать конвертов"));
        EXPECT_EQ(form->RecipientEdit->text(), U("Директору"));
        EXPECT_EQ(form->ReturnAddressMemo->toPlainText(), U("Обратный адрес"));
        EXPECT_TRUE(form->ReturnAddressMemo->isEnabled());
        EXPECT_EQ(form->PrinterNameEdit->text(), QStringLiteral("PDF"));
        EXPECT_FALSE(form->PrinterNameEdit->isEnabled());
        EXPECT_TRUE(form->RzButton2->isDefault());
        // Four envelope templates, listed in name order.
        ASSERT_EQ(form->TemplateComboBox->count(), 4);  // C4, C5, C6, DL
        EXPECT_EQ(form->TemplateComboBox->currentIndex(), 0);
        EXPECT_TRUE(form->TemplateComboBox->itemText(3).contains(QStringLiteral("DL")));
        EXPECT_EQ(form->Documents.size(), 2u);
        EXPECT_EQ(form->Placement.VAlign, 0);
        const print::TNameValueList values = form->Values();
        EXPECT_EQ(values.Value("_Recipient"), cp("Директору"));
        // Lines in the value end with CRLF in code page 1251, the last line included, and a
        // trailing newline is not doubled.
        EXPECT_EQ(values.Value("_ReturnAddress"), cp("Обратный адрес\r\n"));
        form->ReturnAddressMemo->setPlainText(U("ул. Ленина, 1\nМинск\n"));
        EXPECT_EQ(form->Values().Value("_ReturnAddress"), cp("ул. Ленина, 1\r\nМинск\r\n"));
        form->RecipientEdit->clear();
        // An empty recipient leaves the key out altogether.
        EXPECT_FALSE(form->Values().Contains("_Recipient"));
    });
}

TEST_F(LetterDialog, LabelsHaveNoReturnAddress) {
    withDialog(true, companies(1), [](print::TPrintLetterForm* form) {
        EXPECT_EQ(form->windowTitle(), U("Печать наклеек"));
        EXPECT_TRUE(form->ReturnAddressMemo->toPlainText().isEmpty());
        EXPECT_FALSE(form->ReturnAddressMemo->isEnabled());
        // Labels have six templates and a disabled, empty return address.
        EXPECT_EQ(form->TemplateComboBox->count(), 6);
        EXPECT_FALSE(form->Values().Contains("_ReturnAddress"));
    });
}

TEST_F(LetterDialog, NoTemplatesGiveAWarningInsteadOfTheDialog) {
    bool warned = false;
    // With no templates, only a warning appears and no letter dialog is visible.
    WhenModal<QMessageBox>([&warned](QMessageBox* box) {
        warned = true;
        EXPECT_EQ(box->windowTitle(), U("Ошибка печати"));
        EXPECT_EQ(box->text(), U("Шаблоны печати не найдены"));
        EXPECT_EQ(box->icon(), QMessageBox::Warning);
        EXPECT_EQ(visibleWindowCount<print::TPrintLetterForm>(), 0);
        box->accept();
    });
    print::ShowPrintLetterDialog(nullptr, companies(1), true, dir.filePath(QStringLiteral("Empty")));
    EXPECT_TRUE(warned);
}

TEST_F(LetterDialog, EnterStartsThePreviewNotPrinting) {
    const QString pdf = file("not-printed.pdf");
    printing::Printer().SetOutputFileName(pdf);
    // 30 companies at 24 labels a sheet make 2 sheets.
    withDialog(true, companies(30), [](print::TPrintLetterForm* form) {
        form->TemplateComboBox->setCurrentIndex(
            form->TemplateComboBox->findText(U("Наклейки 70 x 37 мм, 3 x 8 на листе A4")));
        bool previewed = false;
        WhenModal<TPrintPreviewForm>([&previewed](TPrintPreviewForm* preview) {
            previewed = true;
            EXPECT_EQ(preview->PageCount(), 2);  // 24 labels a sheet
            preview->CloseAction->trigger();
        });
        form->RecipientEdit->setFocus();
        // Return in the recipient line triggers the default button, RzButton2, which previews.
        QTest::keyClick(form->RecipientEdit, Qt::Key_Return);
        EXPECT_TRUE(previewed);
        EXPECT_TRUE(form->isVisible());  // previewing does not close the dialog
    });
    EXPECT_FALSE(QFile::exists(pdf));
}

TEST_F(LetterDialog, PrintingFromThePreviewIsANewRunOfTheChosenPages) {
    const QString pdf = file("pages.pdf");
    // 50 companies make 3 sheets (24 + 24 + 2). Printing pages 2 and 3 puts companies 25 to 48 on
    // the first PDF page and 49 and 50 on the second.
    withDialog(true, companies(50), [&pdf](print::TPrintLetterForm* form) {
        form->TemplateComboBox->setCurrentIndex(form->TemplateComboBox->findText(U("Наклейки 70 x 37 мм, 3 x 8 на листе A4")));
        WhenModal<TPrintPreviewForm>([&pdf](TPrintPreviewForm* preview) {
            EXPECT_EQ(preview->PageCount(), 3);
            DialogAnswers answers([&pdf](QDialog& dialog) {
                auto* print = qobject_cast<QPrintDialog*>(&dialog);
                if (!print)
                    return int(QDialog::Rejected);
                // The file name is set on the dialog's printer, so the run writes to this PDF.
                print->printer()->setOutputFileName(pdf);
                print->setPrintRange(QAbstractPrintDialog::PageRange);
                print->setFromTo(2, 3);
                return int(QDialog::Accepted);
            });
            preview->PrintAction->trigger();
            preview->CloseAction->trigger();
        });
        // Opens the preview; the WhenModal above prints from it and closes it.
        QTest::mouseClick(form->RzButton2, Qt::LeftButton);
    });
    EXPECT_TRUE(application()->errors.empty());
    ASSERT_EQ(PdfPages(pdf), 2);
    const QStringList pages = PdfText(pdf).split(u'\f');
    EXPECT_TRUE(pages[0].contains(U("Компания 25")));
    EXPECT_TRUE(pages[0].contains(U("Компания 48")));
    EXPECT_FALSE(pages[0].contains(U("Компания 24")));
    EXPECT_TRUE(pages[1].contains(U("Компания 50")));
    EXPECT_TRUE(pages[1].contains(U("Директору")));
}

TEST_F(LetterDialog, PrintingAsksForThePdfFileAndCancellingPrintsNothing) {
    const QString pdf = file("asked.pdf");
    withDialog(false, companies(2), [&pdf](print::TPrintLetterForm* form) {
        int asked = 0;
        {
            // Scoped, so the refusing runner is removed before the accepting one is installed.
            DialogAnswers cancel([&asked](QDialog& dialog) {
                asked += qobject_cast<QFileDialog*>(&dialog) != nullptr;
                return int(QDialog::Rejected);
            });
            QTest::mouseClick(form->SearchButton, Qt::LeftButton);
        }
        EXPECT_EQ(asked, 1);
        EXPECT_FALSE(QFile::exists(pdf));
        // Choosing the file prints two envelopes, one a sheet, so the PDF has 2 pages.
        DialogAnswers accept([&pdf](QDialog& dialog) {
            auto* files = qobject_cast<QFileDialog*>(&dialog);
            if (!files)
                return int(QDialog::Rejected);
            EXPECT_EQ(files->defaultSuffix(), QStringLiteral("pdf"));
            files->selectFile(pdf);
            return int(QDialog::Accepted);
        });
        QTest::mouseClick(form->SearchButton, Qt::LeftButton);
        EXPECT_TRUE(form->isVisible());
    });
    EXPECT_TRUE(application()->errors.empty());
    EXPECT_EQ(PdfPages(pdf), 2);  // one envelope a sheet
    EXPECT_TRUE(PdfText(pdf).contains(U("Обратный адрес")));
}

TEST_F(LetterDialog, AVanishedTemplateIsOneErrorAndTheDialogStaysUsable) {
    withDialog(false, companies(1), [this](print::TPrintLetterForm* form) {
        // The combo box text, in code page 1251, is the key to the template's file path.
        const std::string path = form->TemplateList.Value(text::toCp1251(form->TemplateComboBox->currentText()));
        ASSERT_TRUE(QFile::remove(QString::fromStdString(path)));
        QTest::mouseClick(form->RzButton2, Qt::LeftButton);
        ASSERT_EQ(application()->errors.size(), 1u);
        EXPECT_EQ(QString::fromStdString(application()->errors[0]), U("Файл шаблона не найден"));
        EXPECT_TRUE(form->isVisible());
        EXPECT_EQ(print::PrintStatusForm(), nullptr);
        // Another template still previews.
        form->TemplateComboBox->setCurrentIndex(1);
        bool previewed = false;
        WhenModal<TPrintPreviewForm>([&previewed](TPrintPreviewForm* preview) {
            previewed = true;
            preview->close();
        });
        QTest::mouseClick(form->RzButton2, Qt::LeftButton);
        EXPECT_TRUE(previewed);
        EXPECT_EQ(application()->errors.size(), 1u);
    });
}

TEST_F(LetterDialog, APdfFileThatCannotBeWrittenIsOneErrorAndTheDialogStaysUsable) {
    const QString blocked = file("missing-folder/out.pdf");
    const QString fine = file("fine.pdf");
    withDialog(true, companies(3), [&](print::TPrintLetterForm* form) {
        // As the print button runs it once the file is chosen, from the event loop.
        printing::Printer().SetOutputFileName(blocked);
        // Queued so RunPrint runs from the event loop, as it does after the print button. The
        // failure there ends up as one entry in the application's error list.
        QMetaObject::invokeMethod(form, [form] { form->RunPrint(nullptr, -1, -1); }, Qt::QueuedConnection);
        QApplication::processEvents();
        ASSERT_EQ(application()->errors.size(), 1u);
        EXPECT_EQ(QString::fromStdString(application()->errors[0]), U("Не удаётся записать файл ") + blocked);
        EXPECT_TRUE(form->isVisible());
        EXPECT_EQ(print::PrintStatusForm(), nullptr);
        EXPECT_FALSE(QFile::exists(blocked));
        // A folder where the file should be: refused before anything is written.
        printing::Printer().SetOutputFileName(dir.path());
        EXPECT_THROW(form->RunPrint(nullptr, -1, -1), std::runtime_error);
        // The dialog still prints.
        printing::Printer().SetOutputFileName(fine);
        form->RunPrint(nullptr, -1, -1);
    });
    EXPECT_EQ(application()->errors.size(), 1u);
    // The first label template holds one label a sheet, so 3 companies give 3 pages.
    EXPECT_EQ(PdfPages(fine), 3);  // one label a sheet, the first template
    // No partial files are left beside the output.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("fine.pdf")});
}

TEST_F(LetterDialog, PrinterSetupShowsTheChosenPrinter) {
    withDialog(false, companies(1), [](print::TPrintLetterForm* form) {
        // A placeholder that a cancelled printer set-up must leave as it is.
        form->PrinterNameEdit->setText(QStringLiteral("?"));
        {
            DialogAnswers cancel([](QDialog&) { return int(QDialog::Rejected); });
            form->RzButton1->click();
        }
        EXPECT_EQ(form->PrinterNameEdit->text(), QStringLiteral("?"));
        int shown = 0;
        DialogAnswers accept([&shown](QDialog& dialog) {
            shown += qobject_cast<QPrintDialog*>(&dialog) != nullptr;
            return int(QDialog::Accepted);
        });
        form->RzButton1->click();
        EXPECT_EQ(shown, 1);
        // Accepting shows the selected printer's name.
        EXPECT_EQ(form->PrinterNameEdit->text(), printing::Printer().Name());
    });
}

TEST_F(LetterDialog, PageLayoutButtonEditsThePlacementOfTheNextRun) {
    withDialog(false, companies(1), [](print::TPrintLetterForm* form) {
        WhenModal<print::TPageSetupForm>([](print::TPageSetupForm* setup) {
            // Index 4 is VAlign 1 and HAlign 1. 12 mm is stored as 120 tenths.
            setup->RadioButtons[4]->setChecked(true);
            setup->TopEdit->setValue(12);
            setup->OkButton->click();
        });
        form->RzButton3->click();
        EXPECT_EQ(form->Placement.VAlign, 1);
        EXPECT_EQ(form->Placement.HAlign, 1);
        EXPECT_EQ(form->Placement.TopOffset, 120);
    });
}

// --- The windows in English -------------------------------------------------------------------

bool cyrillic(const QString& text) {
    // U+0400 to U+052F covers the Cyrillic and Cyrillic Supplement blocks.
    return std::any_of(text.begin(), text.end(), [](QChar c) { return c.unicode() >= 0x400 && c.unicode() < 0x530; });
}

// Every caption a user reads on Window and its children.
QStringList captions(QWidget* window) {
    // The window title first. Each child adds the texts of the first class it matches, and buttons
    // and actions add their tooltips too.
    QStringList texts{window->windowTitle()};
    for (QObject* child : window->findChildren<QObject*>()) {
        if (auto* label = qobject_cast<QLabel*>(child))
            texts << label->text();
        else if (auto* button = qobject_cast<QAbstractButton*>(child))
            texts << button->text() << button->toolTip();
        else if (auto* group = qobject_cast<QGroupBox*>(child))
            texts << group->title();
        else if (auto* action = qobject_cast<QAction*>(child))
            texts << action->text() << action->toolTip();
        else if (auto* edit = qobject_cast<QLineEdit*>(child))
            texts << edit->text();
        else if (auto* memo = qobject_cast<QPlainTextEdit*>(child))
            texts << memo->toPlainText();
        else if (auto* combo = qobject_cast<QComboBox*>(child))
            for (int i = 0; i < combo->count(); ++i)
                texts << combo->itemText(i);
    }
    return texts;
}

TEST(EnglishWindows, ShowNoRussianText) {
    // The language layer is set up before any window is created and is closed at the end.
    lang::InitLanguageLayer(QStringLiteral(MARVENIC_DIST_DIR "/"));
    lang::SetCurrentLanguage(QStringLiteral("English"));
    QTemporaryDir dir;
    const QString catalogue = dir.filePath(QStringLiteral("Catalog/"));
    for (const auto& [path, bytes] : makecatalog::demo::printTemplateFiles(true)) {
        const std::filesystem::path file = std::filesystem::path(catalogue.toStdString()) / path;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << bytes;
    }
    const auto check = [](QWidget* window) {
        for (const QString& text : captions(window))
            EXPECT_FALSE(cyrillic(text)) << window->objectName().toStdString() << ": " << text.toStdString();
    };
    for (const bool labels : {false, true}) {
        WhenModal<print::TPrintLetterForm>([&check, labels](print::TPrintLetterForm* form) {
            check(form);
            EXPECT_EQ(form->windowTitle(), labels ? QStringLiteral("Print labels") : QStringLiteral("Print envelopes"));
            EXPECT_EQ(form->RecipientEdit->text(), QStringLiteral("To the Director"));
            // Armed before RzButton3 opens the page set-up dialog inside the letter dialog's loop.
            WhenModal<print::TPageSetupForm>([&check](print::TPageSetupForm* setup) {
                check(setup);
                setup->reject();
            });
            form->RzButton3->click();
            WhenModal<TPrintPreviewForm>([&check](TPrintPreviewForm* preview) {
                check(preview);
                preview->close();
            });
            form->RzButton2->click();
            // Rejecting ends the dialog, so ShowPrintLetterDialog returns for the next case.
            form->reject();
        });
        print::ShowPrintLetterDialog(nullptr, companies(2), labels, catalogue);
    }
    print::ShowPrintStatus(nullptr, nullptr);
    check(print::PrintStatusForm());
    print::HidePrintStatus();
    search::TExportForm exportForm(nullptr);
    // The export form is never shown, so it is translated explicitly before the check.
    lang::TranslateWindow(&exportForm);
    check(&exportForm);
    EXPECT_EQ(exportForm.HeaderLabel->text(), QStringLiteral("Please choose the export format and \nclick the \"Export\" button."));
    lang::DoneLanguageLayer();
}

}  // namespace

int main(int argc, char** argv) {
    // Chooses the offscreen platform unless the caller set one. It must be set before the
    // application object exists.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    TTestApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
