#include "catalog/selection_ids.h"

#include "catalog/conflict_retry.h"
#include "catalog/dazi_data.h"

#include <ibase.h>

#include <algorithm>

namespace catalog {
namespace {

int readInt(TDaziData& data, const std::string& sql) {
    fb::ResultSet& rows = data.OpenSQL(sql);
    const int value = rows.next() ? rows.getInt(0) : 0;
    data.CloseDataSet();
    return value;
}

std::string generatorValue(int step) {
    return "SELECT GEN_ID(" + std::string(SelectionIDGenerator) + ", " + std::to_string(step) +
           ") FROM RDB$DATABASE";
}

}  // namespace

bool HasSelectionIDGenerator(TDaziData& Data) {
    return readInt(Data, "SELECT COUNT(*) FROM RDB$GENERATORS WHERE RDB$GENERATOR_NAME = '" +
                             std::string(SelectionIDGenerator) + "'") > 0;
}

int LargestSelectionID(TDaziData& Data) {
    return std::max(readInt(Data, "SELECT MAX(SelectionID) FROM SelectionNames"),
                    readInt(Data, "SELECT MAX(SelectionID) FROM Selections"));
}

int NewSelectionID(TDaziData& Data) {
    if (!HasSelectionIDGenerator(Data))
        return LargestSelectionID(Data) + 1;
    // Every GEN_ID call gets a value of its own, also when the step is more
    // than 1; ids stored without the generator (copied selections, older
    // programs) only make it jump ahead.
    const int next = readInt(Data, generatorValue(1));
    const int largest = LargestSelectionID(Data);
    if (next > largest)
        return next;
    return readInt(Data, generatorValue(largest - next + 1));
}

int StoreNewSelection(TDaziData& Data, const TNewSelection& Selection, const std::function<void(int NewID)>& Fill) {
    for (int attempt = 1;; ++attempt) {
        Data.BeginWork();
        try {
            const int id = NewSelectionID(Data);
            // The claim: a second user's row under the same id waits for this
            // transaction and then fails on the key.
            Data.AddSelectionName(id, Selection.Name, Selection.ConditionsText);
            Fill(id);
            if (Data.GetSelectionCount(id) == 0) {
                // Dropped, but committed: the scratch rows of the search stay
                // for the index trees, as after any search.
                Data.ExecSQL("DELETE FROM SelectionNames WHERE SelectionID = " + std::to_string(id));
                Data.CommitWork();
                return 0;
            }
            if (Selection.ReplacedID > 0) {
                if (Selection.AddReplaced)
                    Data.CopySelection(Selection.ReplacedID, id);
                Data.DeleteSelection(Selection.ReplacedID);
            }
            // A catalog without a key on SelectionNames cannot refuse a
            // second claim; one committed already shows here.
            if (readInt(Data, "SELECT COUNT(*) FROM SelectionNames WHERE SelectionID = " + std::to_string(id)) > 1) {
                Data.RollbackWork();
                if (attempt >= ConflictAttempts)
                    throw fb::Error("Selection " + std::to_string(id) + " was taken by another user",
                                    {isc_update_conflict});
                BackOffAfterConflict(attempt);
                continue;
            }
            Data.CommitWork();
            return id;
        } catch (const fb::Error& error) {
            Data.RollbackWork();
            if (!error.conflict() || attempt >= ConflictAttempts)
                throw;
            BackOffAfterConflict(attempt);
        } catch (...) {
            Data.RollbackWork();
            throw;
        }
    }
}

}  // namespace catalog
