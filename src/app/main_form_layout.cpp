// The areas of the main window: button bar, tabs, tree, card and table.
#include "app/main_form.h"

#include "app/html_viewer.h"
#include "catalog/topic_tree_model.h"
#include "skin/artwork/dialog_decor.h"
#include "skin/decorative_panel.h"
#include "skin/label_effect.h"

#include <QAction>
#include <QBoxLayout>
#include <QFrame>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QPlainTextEdit>
#include <QSplitter>
#include <QStackedWidget>
#include <QStatusBar>
#include <QTabBar>
#include <QTextBrowser>
#include <QToolBar>
#include <QToolButton>
#include <QTreeView>

namespace app {
namespace {

QWidget* makePanel(QWidget* parent, const char* name) {
    auto* panel = new QWidget(parent);
    panel->setObjectName(QLatin1String(name));
    return panel;
}

QVBoxLayout* stack(QWidget* panel) {
    auto* layout = new QVBoxLayout(panel);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    return layout;
}

// A panel of the right half (or the tree's column): the header wallpaper
// behind its toolbars and caption strip.
skin::TDecorativePanel* makeDecorativePanel(QWidget* parent, const char* name) {
    auto* panel = new skin::TDecorativePanel(parent);
    panel->setObjectName(QLatin1String(name));
    panel->SetEdgeBorders(0);
    panel->SetColor(parent->palette().color(QPalette::Window));
    if (skin::TImageCollection* decor = skin::SharedFormImages(QStringLiteral("Decor"), panel->devicePixelRatioF()))
        panel->SetWallpaper(decor->GetImage(QStringLiteral("HeaderStrip")));
    return panel;
}

// A caption strip: flat text, 10 pixels in from both sides, centred
// vertically; a long text is cut at the strip's end.
skin::TLabelEffect* makeCaptionStrip(QWidget* parent, const char* name, const QString& text, int height) {
    auto* label = new skin::TLabelEffect(text, parent);
    label->setObjectName(QLatin1String(name));
    label->setFont(parent->font());
    label->SetEffectStyle(skin::TLabelEffect::esNone);
    label->SetFontColor(QColor(0x1D, 0x3B, 0x63));
    label->SetAlignmentVertical(skin::TLabelEffect::taVCenter);
    label->Margins().SetLeft(10);
    label->Margins().SetRight(10);
    label->SetShowAccelChar(false);
    label->SetAutoSize(false);
    label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    label->setFixedHeight(height);
    return label;
}

}  // namespace

void TMainForm::CreateLayout() {
    auto* central = makePanel(this, "CentralPanel");
    QVBoxLayout* page = stack(central);
    setCentralWidget(central);

    // Button bar: the index buttons (one pressed at a time), "Поиск", "Назад";
    // its bottom border is the bar's own picture.
    CreateButtonBar(central);
    page->addWidget(ButtonBarPanel);

    // The tabs of the whole catalog and the saved selections, over the splitter.
    SelectionsTabControl = new QTabBar(central);
    SelectionsTabControl->setObjectName(QStringLiteral("SelectionsTabControl"));
    SelectionsTabControl->setExpanding(false);
    SelectionsTabControl->setDrawBase(true);
    SelectionsTabControl->addTab(QStringLiteral("Все компании"));
    page->addWidget(SelectionsTabControl);

    MainRzSplitter = new QSplitter(Qt::Horizontal, central);
    MainRzSplitter->setObjectName(QStringLiteral("MainRzSplitter"));
    MainRzSplitter->setChildrenCollapsible(false);
    page->addWidget(MainRzSplitter, 1);

    // Left: tree toolbar, company count, tree.
    QWidget* left = makeDecorativePanel(MainRzSplitter, "TreePanel");
    QVBoxLayout* leftColumn = stack(left);
    TreeToolBar = MakeToolBar(left, "TreeToolBar");
    leftColumn->addWidget(TreeToolBar);
    CmpCountLabel = makeCaptionStrip(left, "CmpCountLabel", QStringLiteral("Корень"),
                                     QFontMetrics(font()).height() + 10);
    leftColumn->addWidget(CmpCountLabel);
    TopicsTree = new QTreeView(left);
    TopicsTree->setObjectName(QStringLiteral("TopicsTree"));
    TopicsTree->setHeaderHidden(true);
    TopicsTree->setUniformRowHeights(true);
    TopicsTree->setEditTriggers(QAbstractItemView::NoEditTriggers);
    TopicsModel = new catalog::TTopicTreeModel(TopicsTree);
    TopicsTree->setModel(TopicsModel);
    connect(TopicsTree->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& current) { TopicsTreeChange(current); });
    leftColumn->addWidget(TopicsTree, 1);

    // Right: the card panel or the table panel in front.
    RightPages = new QStackedWidget(MainRzSplitter);
    RightPages->setObjectName(QStringLiteral("RightPages"));

    HtmlDecorativePanel = makeDecorativePanel(RightPages, "HtmlDecorativePanel");
    QVBoxLayout* card = stack(HtmlDecorativePanel);
    DocumentToolBar = MakeToolBar(HtmlDecorativePanel, "DocumentToolBar");
    card->addWidget(DocumentToolBar);
    QFont captionFont = font();
    captionFont.setBold(true);
    captionFont.setPointSizeF(captionFont.pointSizeF() * 1.25);
    SelectedCompanyNameLabel = makeCaptionStrip(HtmlDecorativePanel, "SelectedCompanyNameLabel",
                                                QStringLiteral("Добро пожаловать!"),
                                                QFontMetrics(captionFont).height() + 12);
    SelectedCompanyNameLabel->setFont(captionFont);
    card->addWidget(SelectedCompanyNameLabel);
    HTMLViewer = new THTMLViewer(HtmlDecorativePanel);
    HTMLViewer->setObjectName(QStringLiteral("HTMLViewer"));
    HTMLViewer->setFrameShape(QFrame::NoFrame);
    HTMLViewer->setOpenLinks(false);
    HTMLViewer->setTextInteractionFlags(Qt::TextBrowserInteraction);
    QPalette white = HTMLViewer->palette();
    white.setColor(QPalette::Base, Qt::white);
    HTMLViewer->setPalette(white);
    card->addWidget(HTMLViewer, 1);
    NotesSizePanel = makePanel(HtmlDecorativePanel, "NotesSizePanel");
    QVBoxLayout* notes = stack(NotesSizePanel);
    NotesMemo = new QPlainTextEdit(NotesSizePanel);
    NotesMemo->setObjectName(QStringLiteral("NotesMemo"));
    NotesMemo->setProperty("tag", 0);
    NotesMemo->setEnabled(false);  // until a company is shown
    notes->addWidget(NotesMemo);
    NotesSizePanel->setFixedHeight(120);
    NotesSizePanel->hide();
    card->addWidget(NotesSizePanel);
    RightPages->addWidget(HtmlDecorativePanel);

    RightDecorativePanel = makeDecorativePanel(RightPages, "RightDecorativePanel");
    QVBoxLayout* table = stack(RightDecorativePanel);
    TableToolBar = MakeToolBar(RightDecorativePanel, "TableToolBar");
    table->addWidget(TableToolBar);
    SelectivePrintToolBar = MakeToolBar(RightDecorativePanel, "SelectivePrintToolBar");
    table->addWidget(SelectivePrintToolBar);
    RightPanelRzSplitter = new QSplitter(Qt::Vertical, RightDecorativePanel);
    RightPanelRzSplitter->setObjectName(QStringLiteral("RightPanelRzSplitter"));
    TableDecorativePanel = makePanel(RightPanelRzSplitter, "TableDecorativePanel");
    PictureGalleryDecorativePanel = makePanel(RightPanelRzSplitter, "PictureGalleryDecorativePanel");
    RightPanelRzSplitter->addWidget(TableDecorativePanel);
    RightPanelRzSplitter->addWidget(PictureGalleryDecorativePanel);
    RightPanelRzSplitter->setStretchFactor(0, 1);
    RightPanelRzSplitter->setStretchFactor(1, 0);  // the gallery keeps its height
    // In pixels: the pane without stretch keeps the size given here, so it
    // must be a real height (a quarter of a maximized window's right half).
    RightPanelRzSplitter->setSizes({450, 150});
    table->addWidget(RightPanelRzSplitter, 1);
    RightPages->addWidget(RightDecorativePanel);
    RightPages->setCurrentWidget(HtmlDecorativePanel);

    MainRzSplitter->addWidget(left);
    MainRzSplitter->addWidget(RightPages);
    MainRzSplitter->setStretchFactor(0, 34);
    MainRzSplitter->setStretchFactor(1, 66);
    MainRzSplitter->setSizes({34000, 66000});

    statusBar()->setObjectName(QStringLiteral("StatusBar"));
    statusBar()->setSizeGripEnabled(true);
    StatusLabel = new QLabel(statusBar());
    StatusLabel->setObjectName(QStringLiteral("StatusLabel"));
    StatusLabel->setTextFormat(Qt::PlainText);
    StatusLabel->setContentsMargins(4, 0, 4, 0);
    // A long path is cut rather than widening the window.
    StatusLabel->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    statusBar()->addPermanentWidget(StatusLabel, 1);
}

void TMainForm::SetStatusLine(const QString& Text) {
    StatusLabel->setText(Text);
    StatusLabel->setToolTip(Text);
}

}  // namespace app
