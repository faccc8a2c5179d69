// New saved selections when several users share a catalog.
//
// A new selection used to get the largest SelectionID plus 1, read in one
// statement and used in the next ones: two users searching at the same
// moment got the same id and their results were mixed into one selection.
// Here a selection is stored in one transaction that claims its id with the
// SelectionNames row first. The id comes from the catalog's generator
// SELECTION_IDS where it has one (catalogs built by our builder), which never
// gives one value twice; otherwise it is the largest id plus 1 again, and a
// second user's claim of the same id collides with the first one's key and
// is done again with a new id.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace catalog {

class TDaziData;

inline constexpr std::string_view SelectionIDGenerator = "SELECTION_IDS";

// Whether the catalog has the generator of selection ids.
bool HasSelectionIDGenerator(TDaziData& Data);

// The largest selection id in use, in SelectionNames or in Selections
// (where a failed search of an older program may have left rows); 0 for none.
int LargestSelectionID(TDaziData& Data);

// An id for a new selection: the generator's next value, moved past every id
// in use when it lags behind; without the generator LargestSelectionID + 1,
// which another user may take at the same time (StoreNewSelection retries).
int NewSelectionID(TDaziData& Data);

struct TNewSelection {
    std::string Name;            // the tab caption (code page 1251)
    std::string ConditionsText;  // ConditionsToText of the search
    // A selection the new one replaces (deleted in the same transaction), or
    // 0; with AddReplaced its companies are added to the new one first.
    int ReplacedID = 0;
    bool AddReplaced = false;
};

// Stores a search's result as a new selection, all in one transaction:
// claims a new id with the SelectionNames row, lets Fill insert the
// companies under it (CreateSelection or CreateSelectionWithin), and, when
// Fill found some, adds and deletes the replaced selection and commits.
// Returns the new id, or 0 when Fill found nothing: then no selection is
// stored and the replaced one stays. When another user's work stands in the
// way (the same id, the same replaced selection) the whole is done again,
// Fill included, up to ConflictAttempts times before the conflict is
// reported. Any other
// error leaves nothing stored.
int StoreNewSelection(TDaziData& Data, const TNewSelection& Selection, const std::function<void(int NewID)>& Fill);

}  // namespace catalog
