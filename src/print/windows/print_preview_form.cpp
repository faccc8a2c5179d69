/*
 * Shows the pages a TMetaFilePrinter recorded, one or two sheets at a time, on a coloured
 * workspace inside a scroll area. ShowPrintPreview sets the recorder and the OnPrint callback,
 * then runs the window modally. On first show it goes to page 0, enables navigation and lays out
 * the sheets. Layout turns the zoom combo's index into a scale, sizes the page panels and the
 * container, and centres them. It runs again on every viewport resize through the event filter.
 * The paint boxes pass painting and clicks to the form, which draws the current page scaled from
 * sheet units. A click on the first page toggles between 100% and the saved zoom, and printing
 * hands a page range to OnPrint instead of printing the recording.
 */
#include "print/windows/print_preview_form.h"

#include "print/metafile_printer.h"
#include "print/windows/goto_page_form.h"
#include "print/windows/print_art.h"

#include "lang/lang_util.h"
#include "platform/printing/system_printer.h"
#include "platform/ui/system_dialogs.h"

#include <QAction>
#include <QBoxLayout>
#include <QComboBox>
#include <QGuiApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPrintDialog>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>

#include <cmath>

namespace print {

namespace {

// The sheet a preview without a recording is laid out for: A4 at 600 dpi.
constexpr int FallbackDpi = 600;
// Used by ZoomFactor and resizeOnce when there is no recorder or its paper size or resolution is
// not positive.
constexpr int FallbackWidth = 4961, FallbackHeight = 7016;

// Shared by the container and the scroll area's viewport, so the area around the sheets is one
// colour at any size.
const QColor Workspace(0x8c, 0x96, 0xa4);

}  // namespace

// --- Paint boxes and the container ---------------------------------------------------------

TPreviewPaintBox::TPreviewPaintBox(TPrintPreviewForm* Form, QWidget* Parent) : QWidget(Parent), m_form(Form) {
    // PaintBoxPaint fills the whole rectangle white first, so Qt need not clear the background.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

// The form chooses which page to draw by checking which box is being painted.
void TPreviewPaintBox::paintEvent(QPaintEvent*) { m_form->PaintBoxPaint(this); }

// Only the first page reacts to clicks; clicks on the second page are ignored.
void TPreviewPaintBox::mousePressEvent(QMouseEvent* event) {
    if (this == m_form->PageOnePaintBox)
        m_form->PageOnePaintBoxMouseDown(event->position().toPoint());
}

TPreviewContainer::TPreviewContainer(QWidget* Parent) : QWidget(Parent) {
    setAutoFillBackground(true);
    QPalette workspace = palette();
    workspace.setColor(QPalette::Window, Workspace);
    setPalette(workspace);
}

// The page panels paint over the container, so only the parts outside each sheet show. Four
// translucent rounded rectangles, each shifted a little further right and down, stack into a soft
// shadow. A one-pixel border drawn on half-pixel edges sits just outside the sheet.
void TPreviewContainer::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    for (QWidget* page : findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (!page->isVisible())
            continue;
        const QRectF sheet = QRectF(page->geometry());
        for (int i = 1; i <= 4; ++i) {
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(0, 0, 0, 16));
            p.drawRoundedRect(sheet.adjusted(-1, -1, 1, 1).translated(i * 0.8, i), 2 + i, 2 + i);
        }
        p.setPen(QPen(QColor(0x5f, 0x68, 0x74), 1));
        p.setBrush(Qt::NoBrush);
        p.drawRect(sheet.adjusted(-0.5, -0.5, 0.5, 0.5));
    }
}

// --- The window ----------------------------------------------------------------------------

TPrintPreviewForm::TPrintPreviewForm(QWidget* Owner) : QDialog(Owner) {
    setObjectName(QStringLiteral("PrintPreviewForm"));
    setWindowTitle(QStringLiteral("Просмотр печати"));
    // A normal top-level window with minimise and maximise buttons rather than a dialog frame.
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint |
                   Qt::WindowCloseButtonHint);
    setSizeGripEnabled(false);

    ToolBar = new QToolBar(QStringLiteral("Print Preview"), this);
    ToolBar->setObjectName(QStringLiteral("ToolBar"));
    ToolBar->setMovable(false);
    ToolBar->setIconSize(QSize(20, 20));
    ToolBar->setToolButtonStyle(Qt::ToolButtonIconOnly);

    const auto makeAction = [this](const char* name, const char* icon, const QString& caption, const QString& hint) {
        auto* action = new QAction(ArtIcon(QLatin1String(icon)), caption, this);
        action->setObjectName(QLatin1String(name));
        if (!hint.isEmpty())
            action->setToolTip(hint);
        // Adding each action to the window makes its shortcut work wherever the focus is in the
        // window, not only on the toolbar.
        addAction(action);
        return action;
    };
    PrintAction = makeAction("PrintAction", "print", QStringLiteral("Печать"), QString());
    PrintAction->setShortcut(QKeySequence::Print);
    FirstPageAction = makeAction("FirstPageAction", "first", QStringLiteral("First Page"), QStringLiteral("First Page"));
    PrevPageAction =
        makeAction("PrevPageAction", "prev", QStringLiteral("Previous Page"), QStringLiteral("Previous Page"));
    NextPageAction = makeAction("NextPageAction", "next", QStringLiteral("Next Page"), QStringLiteral("Next Page"));
    LastPageAction = makeAction("LastPageAction", "last", QStringLiteral("Last Page"), QStringLiteral("Last Page"));
    PageNumberAction =
        makeAction("PageNumberAction", "goto", QStringLiteral("Page Number"), QStringLiteral("Page Number"));
    CloseAction = makeAction("CloseAction", "close", QStringLiteral("Закрыть"), QStringLiteral("Close Preview"));
    PrevPageAction->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_PageUp));
    NextPageAction->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_PageDown));
    FirstPageAction->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Home));
    LastPageAction->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_End));

    ZoomComboBox = new QComboBox(ToolBar);
    ZoomComboBox->setObjectName(QStringLiteral("ZoomComboBox"));
    // The order must match the zoom constants that ZoomFactor, resizeOnce and the mouse toggle
    // compare currentIndex() with.
    ZoomComboBox->addItems({QStringLiteral("400%"), QStringLiteral("200%"), QStringLiteral("150%"),
                            QStringLiteral("100%"), QStringLiteral("75%"), QStringLiteral("50%"),
                            QStringLiteral("25%"), QStringLiteral("Screen Width"), QStringLiteral("Whole Page"),
                            QStringLiteral("Two Pages")});
    ZoomComboBox->setMaxVisibleItems(10);
    ZoomComboBox->setMinimumContentsLength(12);
    // No entry yet; resizeOnce falls back to Whole Page if the index is still unset at layout
    // time.
    ZoomComboBox->setCurrentIndex(-1);
    ZoomComboBox->setFocusPolicy(Qt::ClickFocus);

    ToolBar->addAction(PrintAction);
    ToolBar->addSeparator();
    ToolBar->addActions({FirstPageAction, PrevPageAction, NextPageAction, LastPageAction});
    ToolBar->addSeparator();
    ToolBar->addAction(PageNumberAction);
    ToolBar->addSeparator();
    ToolBar->addWidget(ZoomComboBox);
    ToolBar->addSeparator();
    ToolBar->addAction(CloseAction);
    // Only Print and Close show a caption beside their icons; the other buttons stay icon-only.
    for (QAction* captioned : {PrintAction, CloseAction})
        if (auto* button = qobject_cast<QToolButton*>(ToolBar->widgetForAction(captioned)))
            button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);

    ScrollBox = new QScrollArea(this);
    ScrollBox->setObjectName(QStringLiteral("ScrollBox"));
    ScrollBox->setFrameShape(QFrame::NoFrame);
    // resizeOnce sizes the container itself, so the scroll area must not stretch it.
    ScrollBox->setWidgetResizable(false);
    ScrollBox->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    QPalette workspace = ScrollBox->palette();
    workspace.setColor(QPalette::Window, Workspace);
    ScrollBox->setPalette(workspace);
    ScrollBox->viewport()->setAutoFillBackground(true);
    ScrollBox->viewport()->setPalette(workspace);
    ContainerPanel = new TPreviewContainer(ScrollBox);
    ContainerPanel->setObjectName(QStringLiteral("ContainerPanel"));
    const auto makePage = [this](const char* panelName, const char* boxName, TPreviewPaintBox*& box) {
        auto* panel = new QWidget(ContainerPanel);
        panel->setObjectName(QLatin1String(panelName));
        panel->setAutoFillBackground(true);
        QPalette window = panel->palette();
        window.setColor(QPalette::Window, Qt::white);
        panel->setPalette(window);
        box = new TPreviewPaintBox(this, panel);
        box->setObjectName(QLatin1String(boxName));
        auto* fill = new QVBoxLayout(panel);
        fill->setContentsMargins(0, 0, 0, 0);
        fill->addWidget(box);
        return panel;
    };
    PageOnePanel = makePage("PageOnePanel", "PageOnePaintBox", PageOnePaintBox);
    PageTwoPanel = makePage("PageTwoPanel", "PageTwoPaintBox", PageTwoPaintBox);
    // The second sheet is shown only in Two Pages mode; resizeOnce toggles it.
    PageTwoPanel->hide();
    ScrollBox->setWidget(ContainerPanel);
    // Viewport resizes reach eventFilter, which lays the sheets out again.
    ScrollBox->viewport()->installEventFilter(this);

    StatusBar = new QStatusBar(this);
    StatusBar->setObjectName(QStringLiteral("StatusBar"));
    StatusBar->setSizeGripEnabled(false);
    auto* pageGlyph = new QLabel(StatusBar);
    pageGlyph->setPixmap(ArtPixmap(QStringLiteral("goto")).scaled(16, 16, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    // The placeholder text sizes the label until ShowPage writes the real numbers.
    PageNumGlyphStatus = new QLabel(QStringLiteral("Страница 0000 из 0000"), StatusBar);
    PageNumGlyphStatus->setObjectName(QStringLiteral("PageNumGlyphStatus"));
    PageNumGlyphStatus->setMinimumWidth(130);
    StatusPane = new QLabel(StatusBar);
    StatusPane->setObjectName(QStringLiteral("StatusPane"));
    StatusBar->addWidget(pageGlyph);
    StatusBar->addWidget(PageNumGlyphStatus);
    StatusBar->addWidget(StatusPane, 1);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(ToolBar);
    layout->addWidget(ScrollBox, 1);
    layout->addWidget(StatusBar);

    connect(PrintAction, &QAction::triggered, this, &TPrintPreviewForm::PrintActionExecute);
    connect(FirstPageAction, &QAction::triggered, this, &TPrintPreviewForm::FirstPageActionExecute);
    connect(PrevPageAction, &QAction::triggered, this, &TPrintPreviewForm::PrevPageActionExecute);
    connect(NextPageAction, &QAction::triggered, this, &TPrintPreviewForm::NextPageActionExecute);
    connect(LastPageAction, &QAction::triggered, this, &TPrintPreviewForm::LastPageActionExecute);
    connect(PageNumberAction, &QAction::triggered, this, &TPrintPreviewForm::PageNumberActionExecute);
    connect(CloseAction, &QAction::triggered, this, &TPrintPreviewForm::CloseActionExecute);
    // activated fires only for user choices, and m_zoomHandler also blocks it while a page click
    // changes the index itself.
    connect(ZoomComboBox, &QComboBox::activated, this, [this] {
        if (m_zoomHandler)
            ZoomComboBoxChange();
    });

    resize(900, 700);
    FormCreate();
}

void TPrintPreviewForm::FormCreate() {
    ZoomedIn = false;
    SavedZoom = WholePage;
    LoadZoomCursors();
    PageOnePaintBox->setCursor(ScreenCursor(crZoomIn));
}

void TPrintPreviewForm::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // The first show happens once the viewport has a real size. Later shows, such as after a
    // minimise, do not jump back to page 0.
    if (!m_shown) {
        m_shown = true;
        FormShow();
    }
}

void TPrintPreviewForm::FormShow() {
    ShowPage(0);
    UpdateActions();
    ScrollBoxResize();
}

// Without a recorder the count is 0, so navigation stays disabled and both boxes stay white.
int TPrintPreviewForm::PageCount() const { return MetaFilePrinter ? MetaFilePrinter->PageCount() : 0; }

// Index is not checked here; PaintBoxPaint draws nothing for an index outside 0..PageCount()-1.
void TPrintPreviewForm::ShowPage(int Index) {
    CurrentPage = Index;
    // English in every interface language.
    PageNumGlyphStatus->setText(QStringLiteral("Page %1 of %2").arg(Index + 1).arg(PageCount()));
    PageOnePaintBox->update();
    PageTwoPaintBox->update();
}

// With 3 pages and CurrentPage 2, Next and Last are disabled while Prev and First are enabled. Go
// to page needs at least two pages.
void TPrintPreviewForm::UpdateActions() {
    NextPageAction->setEnabled(CurrentPage + 1 < PageCount());
    PrevPageAction->setEnabled(CurrentPage > 0);
    FirstPageAction->setEnabled(PrevPageAction->isEnabled());
    LastPageAction->setEnabled(NextPageAction->isEnabled());
    PageNumberAction->setEnabled(PageCount() > 1);
}

void TPrintPreviewForm::FirstPageActionExecute() {
    ShowPage(0);
    UpdateActions();
}

void TPrintPreviewForm::PrevPageActionExecute() {
    ShowPage(CurrentPage - 1);
    UpdateActions();
}

void TPrintPreviewForm::NextPageActionExecute() {
    ShowPage(CurrentPage + 1);
    UpdateActions();
}

void TPrintPreviewForm::LastPageActionExecute() {
    ShowPage(PageCount() - 1);
    UpdateActions();
}

void TPrintPreviewForm::PageNumberActionExecute() {
    TGotoPageForm form(this);
    // The spin box is 1-based and capped at the page count; the value is converted back to a
    // 0-based index below.
    form.PageNumEdit->setMaximum(PageCount());
    form.PageNumEdit->setValue(CurrentPage + 1);
    form.PageNumEdit->selectAll();
    if (form.exec() != QDialog::Accepted)
        return;
    ShowPage(form.PageNumEdit->value() - 1);
    UpdateActions();
}

// Returns the scale from real size to screen size: a sheet spans p·z·sheet/dpi screen pixels. The
// default branch covers Whole Page and Two Pages, which both fit the height. With a 700-pixel-high
// viewport, p = 96 and the A4 fallback (11.69 in), the result is 680/96/11.69 ≈ 0.606.
double TPrintPreviewForm::ZoomFactor() const {
    const double p = ScrollBox->logicalDpiX();
    const bool recorded = MetaFilePrinter && MetaFilePrinter->PaperWidth() > 0 && MetaFilePrinter->PaperHeight() > 0 &&
                          MetaFilePrinter->PixelsPerInchX() > 0 && MetaFilePrinter->PixelsPerInchY() > 0;
    const double sheetWidth = recorded ? MetaFilePrinter->PaperWidth() : FallbackWidth;
    const double sheetHeight = recorded ? MetaFilePrinter->PaperHeight() : FallbackHeight;
    const double dpiX = recorded ? MetaFilePrinter->PixelsPerInchX() : FallbackDpi;
    const double dpiY = recorded ? MetaFilePrinter->PixelsPerInchY() : FallbackDpi;
    const QSize client = ScrollBox->viewport()->size();
    switch (ZoomComboBox->currentIndex()) {
    case Zoom400: return 4;
    case Zoom200: return 2;
    case Zoom150: return 1.5;
    case Zoom100: return 1;
    case Zoom75: return 0.75;
    case Zoom50: return 0.5;
    case Zoom25: return 0.25;
    // Fits the width with 20 pixels to spare: for a 900-pixel viewport on A4 (8.27 in),
    // 880/96/8.27 ≈ 1.11.
    case ScreenWidth: return (client.width() - 20) / p / (sheetWidth / dpiX);
    default: return (client.height() - 20) / p / (sheetHeight / dpiY);
    }
}

bool TPrintPreviewForm::eventFilter(QObject* watched, QEvent* event) {
    if (watched == ScrollBox->viewport() && event->type() == QEvent::Resize)
        ScrollBoxResize();
    return QDialog::eventFilter(watched, event);
}

void TPrintPreviewForm::ScrollBoxResize() {
    // Showing or hiding a scroll bar resizes the client area, which asks
    // for the arithmetic again: once more after this pass, not inside it.
    if (m_resizing) {
        // A nested call only flags that one more pass is needed. The loop below runs at most four
        // passes, so scroll bars that keep toggling still let it end.
        m_resizeAgain = true;
        return;
    }
    m_resizing = true;
    int passes = 0;
    do {
        m_resizeAgain = false;
        resizeOnce();
    } while (m_resizeAgain && ++passes < 4);
    m_resizing = false;
}

void TPrintPreviewForm::resizeOnce() {
    if (ZoomComboBox->currentIndex() < 0)
        ZoomComboBox->setCurrentIndex(WholePage);
    const int entry = ZoomComboBox->currentIndex();
    const double z = ZoomFactor();
    const double p = ScrollBox->logicalDpiX();
    const bool recorded = MetaFilePrinter && MetaFilePrinter->PaperWidth() > 0 && MetaFilePrinter->PaperHeight() > 0 &&
                          MetaFilePrinter->PixelsPerInchX() > 0 && MetaFilePrinter->PixelsPerInchY() > 0;
    const double sheetWidth = recorded ? MetaFilePrinter->PaperWidth() : FallbackWidth;
    const double sheetHeight = recorded ? MetaFilePrinter->PaperHeight() : FallbackHeight;
    const double dpiX = recorded ? MetaFilePrinter->PixelsPerInchX() : FallbackDpi;
    const double dpiY = recorded ? MetaFilePrinter->PixelsPerInchY() : FallbackDpi;

    // Both sizes are at least 1 pixel. Whole Page from the example above gives about 480 × 680.
    const int h1 = std::max(1, static_cast<int>(std::trunc(p * z * sheetHeight / dpiY)));
    const int w1 = std::max(1, static_cast<int>(std::trunc(z * p * sheetWidth / dpiX)));
    PageOnePanel->resize(w1, h1);
    const bool two = entry == TwoPages;
    PageTwoPanel->setVisible(two);
    if (two)
        PageTwoPanel->resize(w1, h1);

    const QSize client = ScrollBox->viewport()->size();
    // Each shown sheet adds a 20-pixel margin. A container smaller than the viewport is stretched
    // to one pixel less than it, so the container alone never forces a scroll bar.
    const int W = w1 + 20 + (two ? w1 + 20 : 0);
    const int H = h1 + 20;
    const int containerHeight = H < client.height() ? client.height() - 1 : H;
    const int containerWidth = W < client.width() ? client.width() - 1 : W;
    ContainerPanel->resize(containerWidth, containerHeight);

    // Example with a 900 × 700 viewport and a 480 × 680 sheet: the container is 899 × 700. left =
    // 449 − 240 = 209; 700 is not less than 700, so top = 10.
    const int top = h1 + 20 < containerHeight ? containerHeight / 2 - h1 / 2 : 10;
    const int left = W < containerWidth ? containerWidth / 2 - (W - 20) / 2 : 10;
    PageOnePanel->move(left, top);
    // The second panel is placed even while hidden, so showing it needs no extra move.
    PageTwoPanel->move(left + w1 + 20, top);

    // Whether a scroll bar is shown depends on the first sheet plus its margin. Changing the
    // policy resizes the viewport, which comes back through eventFilter and asks for another pass.
    ScrollBox->setHorizontalScrollBarPolicy(client.width() >= w1 + 20 ? Qt::ScrollBarAlwaysOff
                                                                      : Qt::ScrollBarAlwaysOn);
    ScrollBox->setVerticalScrollBarPolicy(client.height() >= h1 + 20 ? Qt::ScrollBarAlwaysOff
                                                                     : Qt::ScrollBarAlwaysOn);
    ContainerPanel->update();
}

void TPrintPreviewForm::PaintBoxPaint(TPreviewPaintBox* Sender) {
    QPainter p(Sender);
    p.fillRect(Sender->rect(), Qt::white);
    const bool first = Sender == PageOnePaintBox;
    // The second box shows the page after the current one, and only in Two Pages mode.
    const int index = first ? CurrentPage : CurrentPage + 1;
    const bool draw = index >= 0 && index < PageCount() && (first || ZoomComboBox->currentIndex() == TwoPages);
    // A drawable index implies PageCount() > 0 and so a recorder, which makes the dereference here
    // valid.
    if (!draw || MetaFilePrinter->PaperWidth() <= 0 || MetaFilePrinter->PaperHeight() <= 0)
        return;
    p.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
    // The whole sheet fills the box; the page's origin is the printable
    // area's corner, at its true place on the sheet.
    p.setViewport(0, 0, Sender->width(), Sender->height());
    p.setWindow(-MetaFilePrinter->OffsetX(), -MetaFilePrinter->OffsetY(), MetaFilePrinter->PaperWidth(),
                MetaFilePrinter->PaperHeight());
    p.drawPicture(0, 0, MetaFilePrinter->Page(index));
}

// A user's zoom choice: the entry becomes SavedZoom, and choosing 100% counts as zoomed in for the
// next page click.
void TPrintPreviewForm::ZoomComboBoxChange() {
    const int entry = ZoomComboBox->currentIndex();
    ZoomedIn = entry == Zoom100;
    SavedZoom = entry;
    PageOnePaintBox->setCursor(ScreenCursor(crZoomIn));
    ScrollBoxResize();
    if (entry != TwoPages)
        ScrollBoxResize();
    PageOnePaintBox->update();
    PageTwoPaintBox->update();
}

// While the index is changed here, m_zoomHandler keeps ZoomComboBoxChange from running. The click
// point is scaled from the old panel size to the new one. For a click at (240, 340) on a 480 × 680
// page going to 100% (793 × 1122), the point becomes (396, 561).
void TPrintPreviewForm::PageOnePaintBoxMouseDown(const QPoint& Position) {
    m_zoomHandler = false;
    const int w0 = PageOnePanel->width(), h0 = PageOnePanel->height();
    if (ZoomedIn) {
        ZoomedIn = false;
        ZoomComboBox->setCurrentIndex(SavedZoom);
        PageOnePaintBox->setCursor(ScreenCursor(crZoomIn));
    } else {
        ZoomedIn = true;
        SavedZoom = ZoomComboBox->currentIndex();
        ZoomComboBox->setCurrentIndex(Zoom100);
        PageOnePaintBox->setCursor(ScreenCursor(crZoomOut));
    }
    ScrollBoxResize();
    const int x1 = static_cast<int>(static_cast<float>(Position.x()) / static_cast<float>(std::max(1, w0)) *
                                    static_cast<float>(PageOnePanel->width()));
    const int y1 = static_cast<int>(static_cast<float>(Position.y()) / static_cast<float>(std::max(1, h0)) *
                                    static_cast<float>(PageOnePanel->height()));
    // The clicked point to the middle.
    ScrollBox->horizontalScrollBar()->setValue(x1 - ScrollBox->width() / 2);
    ScrollBox->verticalScrollBar()->setValue(y1 - ScrollBox->height() / 2);
    PageOnePaintBox->update();
    PageTwoPaintBox->update();
    m_zoomHandler = true;
}

// Page numbers are 1-based, and OnPrint receives them unchanged. Without a page range it receives
// the whole recording. With zero pages the dialog still offers page 1, because 1 is its lowest
// limit.
void TPrintPreviewForm::PrintActionExecute() {
    if (!OnPrint)
        return;
    const int count = PageCount();
    bool pageRange = false;
    int from = 1, to = count;
    {
        QPrintDialog dialog(&printing::Printer().Printer(), this);
        dialog.setObjectName(QStringLiteral("PrintDialog"));
        dialog.setMinMax(1, std::max(1, count));
        dialog.setFromTo(1, std::max(1, count));
        // The built-in printer writes a file: printing to a file stays offered.
        dialog.setOptions(QAbstractPrintDialog::PrintPageRange | QAbstractPrintDialog::PrintToFile);
        if (!ui::RunSystemDialog(dialog))
            return;
        pageRange = dialog.printRange() == QAbstractPrintDialog::PageRange;
        from = dialog.fromPage();
        to = dialog.toPage();
    }
    // The shared printer adopts the dialog's choice only after a confirmed dialog, as the letter
    // form's printer setup does.
    printing::Printer().AdoptDialogChoice();
    if (pageRange)
        OnPrint(this, from, to);
    else
        OnPrint(this, 1, count);
}

void TPrintPreviewForm::CloseActionExecute() { close(); }

// The window does not own MetaFilePrinter: the caller's recorder must outlive exec().
void ShowPrintPreview(QWidget* Owner, TMetaFilePrinter* MetaFilePrinter, TPrintPreviewForm::TPrintEvent OnPrint) {
    TPrintPreviewForm form(Owner);
    lang::TranslateWindow(&form);
    form.MetaFilePrinter = MetaFilePrinter;
    form.OnPrint = std::move(OnPrint);
    // Set before the first show, so the first layout fits the whole page.
    form.ZoomComboBox->setCurrentIndex(TPrintPreviewForm::WholePage);
    // Maximised, also where no window manager honours the state.
    if (const QScreen* screen = Owner && Owner->screen() ? Owner->screen() : QGuiApplication::primaryScreen())
        form.setGeometry(screen->availableGeometry());
    form.setWindowState(form.windowState() | Qt::WindowMaximized);
    form.exec();
}

}  // namespace print
