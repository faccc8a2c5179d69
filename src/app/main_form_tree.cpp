// The left half of the main window: the tree and how it is arranged (topic
// tree, flat list by name, index trees of Indexes.xml), what the right half
// shows for the chosen node, selective printing and the command states.
#include "app/main_form.h"

#include "app/catalogue_discovery.h"
#include "app/index_definitions.h"
#include "app/tree_pictures.h"
#include "catalog/background_fill.h"
#include "catalog/build_structures.h"
#include "catalog/catalog_cache.h"
#include "catalog/dazi_data.h"
#include "catalog/entities.h"
#include "catalog/selection_conditions.h"
#include "catalog/topic_tree_model.h"
#include "gallery/full_screen_image.h"
#include "gallery/picture_gallery_form.h"
#include "lang/lang_util.h"
#include "platform/files/files.h"
#include "search/companies_table_form.h"
#include "platform/ui/wait_cursor.h"

#include <QAction>
#include <QApplication>
#include <QBoxLayout>
#include <QFileInfo>
#include <QLabel>
#include <QSplitter>
#include <QStackedWidget>
#include <QStatusBar>
#include <QTabBar>
#include <QTreeView>

namespace app {
namespace {

// Passed to the companies table form as its XML header.
const char* const CardXMLHeader = "<?xml version=\"1.0\" encoding=\"Windows-1251\"?>\r\n";

// A borderless child filling Panel.
void fillPanel(QWidget* Panel, QWidget* Child) {
    // An existing box layout is reused, so repeated calls stack further children in the same
    // panel.
    auto* layout = qobject_cast<QBoxLayout*>(Panel->layout());
    if (!layout) {
        layout = new QVBoxLayout(Panel);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(0);
    }
    layout->addWidget(Child);
}

}  // namespace

void TMainForm::CreateTreeView() {
    TopicsModel->setPictures(TreePictures());
    // When the model asks for full expansion, the tree expands every node.
    connect(TopicsModel, &catalog::TTopicTreeModel::fullExpansionRequested, TopicsTree, &QTreeView::expandAll);
    // A refill takes the focused node away, as clearing the tree did: the
    // right half then shows what no node shows instead of a stale node.
    connect(TopicsModel, &QAbstractItemModel::modelAboutToBeReset, this,
            [this] { m_treeHadCurrentNode = TopicsTree->currentIndex().isValid(); });
    connect(TopicsModel, &QAbstractItemModel::modelReset, this, [this] {
        // std::exchange clears the flag, so a later reset with no current node does not redraw the
        // right half again.
        if (std::exchange(m_treeHadCurrentNode, false))
            TopicsTreeChange(QModelIndex());
    });
    connect(SelectionsTabControl, &QTabBar::currentChanged, this, [this] { SelectionsTabControlChange(); });
    connect(RightPanelRzSplitter, &QSplitter::splitterMoved, this, [this] { RightPanelRzSplitterChange(); });
    connect(AZSortAction, &QAction::triggered, this, [this] { AZSortActionExecute(); });
    connect(ZASortAction, &QAction::triggered, this, [this] { ZASortActionExecute(); });
    connect(CloseDocumentPageAction, &QAction::triggered, this, [this] { CloseDocumentPageActionExecute(); });
    // Delete does the same as closing the page, because closing a selection's tab deletes the
    // selection.
    connect(DeleteAction, &QAction::triggered, this, [this] { CloseDocumentPageActionExecute(); });
    connect(acAdvancedPrintMode, &QAction::triggered, this, [this] { acAdvancedPrintModeExecute(); });
    connect(acCheckAll, &QAction::triggered, this, [this] { acCheckAllExecute(acCheckAll); });
    connect(acUncheckAll, &QAction::triggered, this, [this] { acCheckAllExecute(acUncheckAll); });
    // Sorting stays off until ApplyIndex enables it for the flat list.
    AZSortAction->setEnabled(false);
    ZASortAction->setEnabled(false);
    acAdvancedPrintModeUpdate();
    acCheckAllUpdate();
}

const catalog::TreeDataRec* TMainForm::FocusedNodeData() const {
    // Callers treat nullptr as "no node".
    return TopicsModel->dataOf(TopicsTree->currentIndex());
}

// --- The chosen node -----------------------------------------------------------------

void TMainForm::TopicsTreeChange(const QModelIndex& Current) {
    // The notes box follows the company shown; until the card is up it
    // belongs to none.
    ReleaseNotes();
    // There are three cases: no node shows the start page, a company with an id other than -1
    // shows its card, and anything else shows the table and the gallery.
    const catalog::TreeDataRec* data = TopicsModel->dataOf(Current);
    if (!data) {
        ShowStartPage();
    } else if (data->CompanyID != -1 && data->IsCompany()) {
        const catalog::TreeDataRec node = *data;
        SelectedCompanyNameLabel->setText(catalog::CharTextToQString(catalog::ConvertHTMLToChar(node.TopicName)));
        SetStatusLine(catalog::CharTextToQString(
            catalog::ConvertHTMLToChar(catalog::DaziData->GetTopicPath(node.TopicID))));
        ShowCompany(node.CompanyID);
        // The note is loaded after the card. ReleaseNotes at the top has already let go of the
        // previous company's note.
        LoadNote(node.CompanyID);
    } else {
        ShowCompaniesTable();
        ShowPictureGallery();
    }
    UpdateCommands();
}

void TMainForm::UpdateCommands() {
    const catalog::TreeDataRec* node = FocusedNodeData();
    // This test alone: a topic without sub-nodes counts as a company too.
    const bool companyChosen = node && node->IsCompany();
    // Tab 0 is the catalog itself; any higher tab is a selection.
    const bool selectionTab = SelectionsTabControl->currentIndex() > 0;
    // Closing a selection's tab deletes the selection.
    CloseDocumentPageAction->setEnabled(selectionTab && !m_catalogueReadOnly);
    CloseDocumentPageAction->setVisible(selectionTab);
    DeleteAction->setEnabled(selectionTab && !m_catalogueReadOnly);
    // Switching between tree and flat list is offered only on the catalog tab.
    TreeModeAction->setEnabled(!selectionTab);
    PlainModeAction->setEnabled(!selectionTab);
    // These commands work on one company, so they follow the same test as companyChosen.
    for (QAction* action : {FindInDocAction, FindNextInDocAction, PrintAction, ExportAction, DialPhoneAction,
                            SendFaxAction, SendEmailAction, GoToInternetAction})
        action->setEnabled(companyChosen);
    // The update handlers ran whenever the program was idle; every change of
    // node, tab or list comes through here.
    acAdvancedPrintModeUpdate();
    acCheckAllUpdate();
    UpdatePrintCommands();
}

// --- Filling the tree ------------------------------------------------------------------

void TMainForm::RefreshList() {
    // Cleared first and then set per case: the index entity on the catalog tab, or the selection's
    // stored conditions on a selection tab.
    CardConditions.clear();
    int companies = 0;
    // Trees are made from the catalog cache on a thread of their own.
    ui::TWaitCursor wait;
    catalog::TCatalogCache& cache = catalog::DaziData->Cache();
    // Members are copied into locals, so the background fillers read these values rather than the
    // form's members.
    const bool descending = Descending;
    // CurrentSelection -1 stands for the catalog tab.
    if (CurrentSelection == -1) {
        if (!IndexEntity.empty())
            CardConditions = {{IndexEntity, std::string(), false}};
        if (PlainMode) {
            // FillInBackground returns the filler's count, which goes into the records label.
            companies = catalog::FillInBackground(*TopicsModel, [&](catalog::TTopicTreeModel& tree) {
                return catalog::FillCompanyList(tree, cache, descending);
            });
            ExpandAllAction->setEnabled(false);
        } else {
            companies = catalog::FillInBackground(
                *TopicsModel, [&](catalog::TTopicTreeModel& tree) { return catalog::FillTopicTree(tree, cache); });
            ExpandAllAction->setEnabled(true);
        }
    } else {
        const int selection = CurrentSelection;
        companies = catalog::FillInBackground(*TopicsModel, [&](catalog::TTopicTreeModel& tree) {
            return catalog::FillSelectionList(tree, cache, selection, descending);
        });
        ExpandAllAction->setEnabled(false);
        CardConditions = catalog::GetSelectionConditions(*catalog::DaziData, CurrentSelection);
    }
    wait.Restore();
    CmpCountLabel->setText(lang::TranslateFormat(QStringLiteral("%d записей"), companies));
    // With false, the stored ExpandedAll state is re-applied without toggling. It does nothing
    // while the action is disabled, which is the case for the flat and selection lists.
    ExpandAllActionExecute(false);
    UpdateCommands();
}

void TMainForm::ApplyIndex() {
    // IndexId 0 is the flat list by name, the only arrangement that sorts. IndexId 1 is the topic
    // tree, and higher ids come from Indexes.xml.
    PlainMode = IndexId == 0;
    AZSortAction->setEnabled(PlainMode);
    ZASortAction->setEnabled(PlainMode);
    if (IndexId == 0 || IndexId == 1) {
        IndexEntity.clear();
        RefreshList();
        return;
    }
    // A failure here leaves the tree as it was.
    std::vector<std::string> entities =
        LoadIndexEntities(files::FindFileNoCase(m_catalogueFolder, QStringLiteral("Indexes.xml")), IndexId);
    IndexEntities = std::move(entities);
    // The first entity becomes the card condition.
    IndexEntity = IndexEntities.front();
    if (!IndexEntity.empty())
        CardConditions = {{IndexEntity, std::string(), false}};
    // Goes around RefreshList, so CardConditions keeps the entity just set and the records label
    // is not updated.
    BuildIndexTree(IndexEntities);
}

void TMainForm::BuildIndexTree(const std::vector<std::string>& Entities) {
    ui::TWaitCursor wait;
    catalog::TCatalogCache& cache = catalog::DaziData->Cache();
    // The filler's count is discarded here.
    catalog::FillInBackground(*TopicsModel, [&](catalog::TTopicTreeModel& tree) {
        return catalog::FillIndexTree(tree, cache, Entities);
    });
    ExpandAllAction->setEnabled(true);
    ExpandAllActionExecute(false);
    wait.Restore();
    UpdateCommands();
}

void TMainForm::IndexFlashButtonClick(QWidget* Sender) {
    if (SelectionsTabControl->currentIndex() != 0)
        SelectionsTabControl->setCurrentIndex(0);  // its change handler refreshes the list
    // The button's "tag" property holds the index id.
    IndexId = Sender->property("tag").toInt();
    ApplyIndex();
}

void TMainForm::BackFlashButtonClick() {
    SelectionsTabControl->setCurrentIndex(0);
    // Returns to the arrangement named by the button's tag, then clears the company name and the
    // status line.
    RubrikaFlashButton->setChecked(true);
    IndexFlashButtonClick(RubrikaFlashButton);
    SelectedCompanyNameLabel->clear();
    SetStatusLine(QString());
}

void TMainForm::AZSortActionExecute() {
    Descending = false;
    ApplyIndex();
}

void TMainForm::ZASortActionExecute() {
    Descending = true;
    ApplyIndex();
}

void TMainForm::ExpandAllActionExecute(bool FromUser) {
    if (!ExpandAllAction->isEnabled())
        return;
    // A user click toggles the state. Program calls pass false and only re-apply it.
    if (FromUser)
        ExpandedAll = !ExpandedAll;
    // The caption names the action a further click would perform.
    ExpandAllAction->setText(lang::Translate(ExpandedAll ? QStringLiteral("Свернуть все")
                                                         : QStringLiteral("Развернуть все")));
    if (ExpandedAll)
        TopicsTree->expandAll();
    else
        TopicsTree->collapseAll();
}

void TMainForm::SelectCompanyInTree(int CompanyId) {
    // Only the focused node's subtree is searched; the focused node itself is not tested.
    if (CompanyId < 0)
        return;
    const QModelIndex focused = TopicsTree->currentIndex();
    if (!focused.isValid())
        return;
    // Depth first: each child's subtree before the next sibling.
    std::vector<int> pending;
    const int start = TopicsModel->nodeOf(focused);
    // Children are pushed in reverse order, so the first child is popped first. For children A, B
    // and C, A's whole subtree is searched before B, and the first match in pre-order wins.
    for (int row = TopicsModel->childCount(start) - 1; row >= 0; --row)
        pending.push_back(TopicsModel->childNode(start, row));
    while (!pending.empty()) {
        const int node = pending.back();
        pending.pop_back();
        if (TopicsModel->nodeCompanyID(node) == CompanyId) {
            const QModelIndex found = TopicsModel->indexOf(node);
            TopicsTree->setCurrentIndex(found);  // the change handler shows the card
            // Every ancestor is expanded, so the found node is visible before scrolling.
            for (QModelIndex ancestor = found.parent(); ancestor.isValid(); ancestor = ancestor.parent())
                TopicsTree->expand(ancestor);
            TopicsTree->scrollTo(found);
            return;
        }
        for (int row = TopicsModel->childCount(node) - 1; row >= 0; --row)
            pending.push_back(TopicsModel->childNode(node, row));
    }
}

// --- The right half for a branch --------------------------------------------------------

void TMainForm::ShowCompaniesTable() {
    // The form is created and set up only once, on the first branch shown.
    if (!CompaniesTableForm) {
        CompaniesTableForm = new search::TCompaniesTableForm(TableDecorativePanel);
        CompaniesTableForm->setObjectName(QStringLiteral("CompaniesTableForm"));
        fillPanel(TableDecorativePanel, CompaniesTableForm);
        lang::TranslateWindow(CompaniesTableForm);
        CompaniesTableForm->SetXMLHeader(CardXMLHeader);
        CompaniesTableForm->SetStyleSheetPath(m_catalogueFolder + QStringLiteral("TablePrintStyle.css"));
        connect(CompaniesTableForm, &search::TCompaniesTableForm::OnCompanyDblClick, this,
                &TMainForm::SelectCompanyInTree);
    }
    CompaniesTableForm->SetLanguage(CurrentDatabase.Language);
    CompaniesTableForm->SetMarkedOnly(acAdvancedPrintMode->isChecked());
    RightPages->setCurrentWidget(RightDecorativePanel);
    const QModelIndex focused = TopicsTree->currentIndex();
    // Without a focused node's data, the table keeps its previous rows.
    if (TopicsModel->dataOf(focused)) {
        CompaniesTableForm->FillFromTree(*TopicsModel, focused);
        CompaniesTableForm->SetMarkedOnly(acAdvancedPrintMode->isChecked());
        SetCheckBoxes(CompaniesTableForm->MarkedOnly());
    }
}

// Gives the upper pane's share of the splitter in percent, with the handle counted in the total.
// For example, sizes 300 and 100 with a 4-pixel handle give 100*300/404=74.3. It returns 0 when
// there are fewer than two panes or the total is zero.
double TMainForm::RightSplitterPosition() const {
    const QList<int> sizes = RightPanelRzSplitter->sizes();
    if (sizes.size() < 2)
        return 0;
    const int total = sizes[0] + sizes[1] + RightPanelRzSplitter->handleWidth();
    return total > 0 ? 100.0 * sizes[0] / total : 0;
}

void TMainForm::ShowPictureGallery() {
    GalleryCurrent = false;
    // Above 97% the gallery is not filled and GalleryCurrent stays false, so a later splitter move
    // can fill it.
    if (RightSplitterPosition() > 97)
        return;  // the lower pane is collapsed
    // (The Windows 98 notice has no counterpart: every system here draws it.)
    GalleryCurrent = true;
    if (!PictureGalleryForm) {
        PictureGalleryForm = new gallery::TPictureGalleryForm(PictureGalleryDecorativePanel);
        fillPanel(PictureGalleryDecorativePanel, PictureGalleryForm);
        PictureGalleryForm->AdvertFolder =
            files::FilePathNoCase(ProgramFolder, QStringLiteral("Data/Russian/Advertisement/Small/"));
        lang::TranslateWindow(PictureGalleryForm);
        PictureGalleryForm->OnPictureClick = [this](const QString& FileName, int CompanyId) {
            OnGalleryPictureClick(FileName, CompanyId);
        };
    }
    const QModelIndex focused = TopicsTree->currentIndex();
    const catalog::TreeDataRec* data = TopicsModel->dataOf(focused);
    if (!data)
        return;
    // A non-negative L gives a stored range of pictures from L to R. Otherwise the gallery walks
    // the node's subtree.
    if (data->L >= 0)
        PictureGalleryForm->ShowRangePictures(data->L, data->R);
    else
        PictureGalleryForm->ShowSubtreePictures(*TopicsModel, focused);
}

void TMainForm::RightPanelRzSplitterChange() {
    // Fills the gallery once the pane is dragged below 98% and the gallery was not filled for the
    // current node.
    if (!GalleryCurrent && RightSplitterPosition() < 98)
        ShowPictureGallery();
}

void TMainForm::OnGalleryPictureClick(const QString& FileName, int CompanyId) {
    if (CompanyId >= 0) {
        // A company's picture selects that company, and only within the focused node's subtree.
        SelectCompanyInTree(CompanyId);
        return;
    }
    // An advertisement: its large version, when there is one.
    const QString small = QStringLiteral("/Small/");
    // The position of the first "/Small/" is found case-insensitively. The replace below changes
    // every occurrence.
    const qsizetype at = FileName.indexOf(small, 0, Qt::CaseInsensitive);
    if (at < 0)
        return;
    QString large = FileName;
    large.replace(small, QStringLiteral("/Large/"), Qt::CaseInsensitive);
    // "/Small/" and "/Large/" have the same length, so the position still fits. For example,
    // ".../Advertisement/Small/a.jpg" splits into ".../Advertisement/" and "Large/a.jpg", and the
    // second part is resolved without regard to case.
    const qsizetype folderEnd = at + 1;  // the large file's folder, looked up without regard to case
    large = files::FilePathNoCase(large.left(folderEnd), large.mid(folderEnd));
    // No large file means nothing is shown.
    if (!QFileInfo(large).isFile())
        return;
    FullScreenImageForm->LoadPictureFile(large);
    FullScreenImageForm->ShowFullScreen(true);
}

// --- Selective printing ----------------------------------------------------------------

void TMainForm::acAdvancedPrintModeExecute() {
    // The command has flipped its checked state before it runs this.
    const bool on = acAdvancedPrintMode->isChecked();
    if (CompaniesTableForm)
        CompaniesTableForm->SetMarkedOnly(on);
    // The check boxes appear and disappear together with marked-only mode.
    SetCheckBoxes(on);
    // Check all and uncheck all are usable only in this mode.
    acCheckAllUpdate();
}

void TMainForm::acAdvancedPrintModeUpdate() {
    acAdvancedPrintMode->setEnabled(CompaniesTableForm && CompaniesTableForm->RowCount() > 0);
}

// Any sender other than acUncheckAll checks every row.
void TMainForm::acCheckAllExecute(QAction* Sender) { SetAllChecks(Sender != acUncheckAll); }

void TMainForm::acCheckAllUpdate() {
    const bool on = acAdvancedPrintMode->isChecked();
    acCheckAll->setEnabled(on);
    acUncheckAll->setEnabled(on);
}

void TMainForm::SetCheckBoxes(bool On) {
    // Does nothing until the table form exists, as does SetAllChecks.
    if (CompaniesTableForm)
        CompaniesTableForm->SetCheckBoxes(On);
}

void TMainForm::SetAllChecks(bool Checked) {
    if (CompaniesTableForm)
        CompaniesTableForm->SetAllChecks(Checked);
}

}  // namespace app
