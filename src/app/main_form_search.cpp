// The search command, which keeps its results as a selection tab, and the
// help pages.
#include "app/catalogue_discovery.h"
#include "app/help_window.h"
#include "app/main_form.h"

#include "catalog/dazi_data.h"
#include "catalog/data_mediator.h"
#include "catalog/search_sql.h"
#include "catalog/selection_ids.h"
#include "catalog/selection_conditions.h"
#include "lang/lang_util.h"
#include "platform/ui/wait_cursor.h"
#include "search/search_dialog.h"

#include <QApplication>
#include <QMessageBox>
#include <QTabBar>

namespace app {

// Returns nullopt on cancel. Otherwise every field is copied out into the request, because the
// dialog is destroyed when this method returns.
std::optional<TSearchRequest> TMainForm::RunSearchDialog() {
    search::TSearchDialog dialog(this);
    lang::TranslateWindow(&dialog);
    connect(&dialog, &search::TSearchDialog::HelpRequested, this, &TMainForm::ShowHelpTopic);
    dialog.Initialize(*catalog::DataMediator, true);
    if (!dialog.Execute())
        return std::nullopt;
    return TSearchRequest{dialog.GetConditions(), dialog.AllConditionsRequired(), dialog.AddToTarget(),
                          dialog.GetSearchIn(), dialog.GetTarget()};
}

void TMainForm::SearchActionExecute() {
    // When SearchDialogHook is set, it supplies the request in place of the dialog.
    const std::optional<TSearchRequest> request = SearchDialogHook ? SearchDialogHook() : RunSearchDialog();
    if (!request)
        return;
    ui::TWaitCursor cursor;
    // Lets pending events, such as repainting after the dialog closes, run before the query
    // starts.
    QApplication::processEvents();

    catalog::TDaziData& data = *catalog::DaziData;
    const int targetId = request->Target.ID;
    catalog::TNewSelection selection;
    selection.Name = request->Target.Name;
    selection.ConditionsText = catalog::ConditionsToText(request->Conditions);
    // The new selection takes the target's place.
    selection.ReplacedID = targetId > 0 ? targetId : 0;
    selection.AddReplaced = request->AddToTarget;
    // Stored whole or not at all, under an id no other user of the catalog gets.
    const int newId = catalog::StoreNewSelection(data, selection, [&](int id) {
        if (request->SearchIn.ID <= 0)
            catalog::CreateSelection(data, id, request->Conditions, request->AllConditions);
        else
            catalog::CreateSelectionWithin(data, request->SearchIn.ID, id, request->AllConditions,
                                           request->Conditions);
    });

    // A result of 0 means nothing was stored, because no record matched. The new selection's tab
    // is opened at the last position.
    if (newId != 0) {
        RefillSelectionTabs();
        ChangeSelectionTab(SelectionsTabControl->count() - 1);
    } else {
        QMessageBox::warning(this, lang::Translate(QStringLiteral("Марвеник")),
                             lang::Translate(QStringLiteral("Нет записей, соответствующих заданному условию!")),
                             QMessageBox::Ok);
        // If an existing selection was the target, its tab is selected again.
        if (targetId > 0)
            SelectSelectionTab(targetId);
    }
}

void TMainForm::HelpTopicsActionExecute() { ShowHelpTopic(QStringLiteral("index.html")); }

void TMainForm::ShowHelpTopic(const QString& Topic) {
    // The window is created once, with the main form as its parent, and reused for every topic.
    if (!HelpWindow)
        HelpWindow = new THelpWindow(this);
    // Help pages are looked up under ProgramFolder/Help/<interface language>/.
    HelpWindow->ShowTopic(ProgramFolder + QStringLiteral("Help/") + lang::CurrentLanguage() + QStringLiteral("/"),
                          Topic);
}

}  // namespace app
