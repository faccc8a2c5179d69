// The keyword search's scratch table SEARCH_TEMP, kept apart for each user of
// a shared catalog.
//
// Catalogs built by our builder declare SEARCH_TEMP a global temporary table
// whose rows belong to the attachment that wrote them and last as long as it
// (ON COMMIT PRESERVE ROWS): every user sees only his own rows, and the
// statements run as they always did.
//
// In an older catalog SEARCH_TEMP is an ordinary table that all attachments
// share. There its rows never outlive a transaction: the statements that
// fill it are recorded, and a statement reading SEARCH_TEMP runs in a
// transaction that empties the table (of what it sees), replays them, reads,
// and then deletes its rows again before it commits (or rolls back, for
// rows a caller walks). Rows another user has not committed are invisible,
// so no search sees or deletes another's rows.
#pragma once

#include "platform/fb/fb.h"

#include <string>
#include <string_view>
#include <vector>

namespace catalog {

class TSearchScratch {
public:
    enum class TKind {
        Unknown,       // not looked up yet for this attachment
        PerAttachment, // a global temporary table keeping rows until detach
        Shared,        // rows live only inside one transaction
    };

    // What the attachment's catalog declares SEARCH_TEMP to be; looked up
    // once per attachment (Reset forgets it).
    TKind Kind(fb::Connection& Connection);
    void Reset() { m_kind = TKind::Unknown; }

    // The filling statements since the scratch was last emptied.
    void Clear() { m_script.clear(); }
    void Record(const std::string& Sql, const fb::Params& Params) { m_script.push_back({Sql, Params, false}); }
    // A statement taken as written (Transaction::executeEach), once per row.
    void RecordEach(const std::string& Sql, const std::vector<fb::Params>& Rows) {
        for (const fb::Params& row : Rows)
            m_script.push_back({Sql, row, true});
    }
    bool Empty() const { return m_script.empty(); }
    // Empties SEARCH_TEMP (as far as Transaction sees it) and runs the
    // recorded statements in it.
    void Replay(fb::Transaction& Transaction) const;

private:
    struct TStatement {
        std::string Sql;
        fb::Params Params;
        bool AsWritten;
    };
    TKind m_kind = TKind::Unknown;
    std::vector<TStatement> m_script;
};

inline constexpr std::string_view ClearSearchTempStatement = "DELETE FROM SEARCH_TEMP;";

// Empties SEARCH_TEMP as far as Transaction sees it.
void ClearSearchTemp(fb::Transaction& Transaction);

// Whether Sql names the table SEARCH_TEMP (as a whole word, any letter case,
// outside quoted text).
bool MentionsSearchTemp(std::string_view Sql);

}  // namespace catalog
