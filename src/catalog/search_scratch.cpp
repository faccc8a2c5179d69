#include "catalog/search_scratch.h"

#include "catalog/conflict_retry.h"

#include <cctype>

namespace catalog {
namespace {

// RDB$RELATIONS.RDB$RELATION_TYPE of a global temporary table that keeps its
// rows until the attachment ends.
constexpr int GlobalTemporaryPreserveRows = 4;

bool wordCharacter(char ch) {
    return std::isalnum(static_cast<unsigned char>(ch)) || ch == '_' || ch == '$';
}

}  // namespace

TSearchScratch::TKind TSearchScratch::Kind(fb::Connection& Connection) {
    if (m_kind == TKind::Unknown) {
        auto rows = Connection.open(
            "SELECT RDB$RELATION_TYPE FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = 'SEARCH_TEMP'");
        const int type = rows->next() ? rows->getInt(0) : -1;
        rows->close();
        m_kind = type == GlobalTemporaryPreserveRows ? TKind::PerAttachment : TKind::Shared;
    }
    return m_kind;
}

void ClearSearchTemp(fb::Transaction& Transaction) {
    // A row another user's transaction wrote and erased again may be met
    // half-way while it commits; the statement alone is undone and run again,
    // and then no longer sees the row.
    for (int attempt = 1;; ++attempt) {
        try {
            Transaction.execute(std::string(ClearSearchTempStatement));
            return;
        } catch (const fb::Error& error) {
            if (!error.conflict() || attempt >= ConflictAttempts)
                throw;
        }
        BackOffAfterConflict(attempt);
    }
}

void TSearchScratch::Replay(fb::Transaction& Transaction) const {
    ClearSearchTemp(Transaction);
    for (const TStatement& statement : m_script) {
        if (statement.AsWritten)
            Transaction.executeEach(statement.Sql, {statement.Params});
        else
            Transaction.execute(statement.Sql, statement.Params);
    }
}

bool MentionsSearchTemp(std::string_view Sql) {
    static constexpr std::string_view Name = "SEARCH_TEMP";
    char quote = 0;
    for (std::size_t i = 0; i < Sql.size(); ++i) {
        const char ch = Sql[i];
        if (quote) {
            if (ch == quote)
                quote = 0;
            continue;
        }
        if (ch == '\'') {
            quote = ch;
            continue;
        }
        if (i + Name.size() > Sql.size() || (i > 0 && wordCharacter(Sql[i - 1])))
            continue;
        bool match = true;
        for (std::size_t k = 0; k < Name.size() && match; ++k)
            match = std::toupper(static_cast<unsigned char>(Sql[i + k])) == Name[k];
        if (match && (i + Name.size() == Sql.size() || !wordCharacter(Sql[i + Name.size()])))
            return true;
    }
    return false;
}

}  // namespace catalog
