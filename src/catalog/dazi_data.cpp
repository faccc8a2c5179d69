/*
 * Implements the catalog's data module. It holds one Firebird attachment, at most one open result
 * set (DaziDataSet), and a field table and cache that are built on first use. Every statement run
 * through OpenSQL or ExecSQL first closes the previous result set and then runs inside
 * guardConnection. connection() replaces a lost attachment before it is used. Notes are written in
 * their own transaction, retried on conflicts. A note that fails on a lost connection stays in
 * UnsavedNotes, is still returned by GetNote, and is written again after Connect attaches.
 */
#include "dazi_data.h"

#include "catalog_cache.h"
#include "collation.h"
#include "conflict_retry.h"
#include "connection_loss.h"
#include "paths.h"
#include "precomputed.h"
#include "scramble.h"

#include <ibase.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <stdexcept>
#include <thread>
#include <unordered_set>

namespace catalog {

std::unique_ptr<TDaziData> DaziData;

namespace {

// printf-style insertion of numbers and unchanged strings into SQL text.
template <typename... Args>
std::string sqlf(const char* format, Args... args) {
    const int n = std::snprintf(nullptr, 0, format, args...);
    if (n < 0)
        throw std::runtime_error("bad SQL format");
    std::string out(static_cast<size_t>(n), '\0');
    std::snprintf(out.data(), out.size() + 1, format, args...);
    return out;
}

}  // namespace

TDaziData::TDaziData() = default;

// Destructors must not throw, so any failure to close is swallowed here.
TDaziData::~TDaziData() {
    try {
        CloseDataSet();
    } catch (...) {
        // Nothing to report to at program end.
    }
}

void TDaziData::Connect(const std::string& /*ClientLibrary*/, const std::string& DatabasePath) {
    try {
        Disconnect();
    } catch (const std::exception&) {
        // Connect reports nothing; a connection that fails to close is dropped.
        Work.reset();
        DaziSQLConnection.reset();
    }
    // Lets the previous attachment's files settle before the next attach;
    // kept on every Connect, the first one too.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    // Notes kept for the same database survive a reconnect, so writeUnsavedNotes can write them
    // below.
    if (DatabasePath != Database)
        UnsavedNotes.clear();  // they belong to another catalog
    Database = DatabasePath;
    ConnectionLost = false;
    Scratch.Reset();
    Scratch.Clear();
    // Setting -1 makes notesKeyed query the new database's indices again.
    NotesKeyed = -1;
    try {
        auto connection = std::make_unique<fb::Connection>();
        connection->attach(Database);
        // The connection is stored only after attach succeeds, so a failed attach leaves the
        // module unconnected. A failure inside writeUnsavedNotes keeps the attachment, and keeps
        // the notes that were not yet written.
        DaziSQLConnection = std::move(connection);
        writeUnsavedNotes();
    } catch (const std::exception&) {
        // Deliberately dropped: the module stays unconnected and the next
        // statement attaches again, so the user sees the client's own text.
    }
}

// The cache and field table go first, then the open rows and the work. The connection is moved out
// before detach, so the member is empty even if detach throws.
void TDaziData::Disconnect() {
    // The cache's own attachment and work go with the catalog.
    m_cache.reset();
    m_fields.reset();
    CloseDataSet();
    RollbackWork();
    if (DaziSQLConnection) {
        auto connection = std::move(DaziSQLConnection);
        connection->detach();
    }
}

bool TDaziData::Connected() const {
    return DaziSQLConnection && DaziSQLConnection->attached() && !DaziSQLConnection->lost();
}

// A lost attachment is dropped and then attached again here, so callers always get a connection
// that is not known to be lost.
fb::Connection& TDaziData::connection() {
    if (DaziSQLConnection && DaziSQLConnection->lost())
        dropConnection();
    if (!Connected())
        attachAgain();
    return *DaziSQLConnection;
}

// When the field table is first loaded, the open result set is closed, so rows a caller was still
// reading are gone. Without precomputed data, the table is empty.
const TFieldTable& TDaziData::Fields() {
    if (!m_fields) {
        CloseDataSet();
        m_fields = std::make_unique<TFieldTable>(m_usePrecomputed ? LoadFieldTable(connection()) : TFieldTable());
    }
    return *m_fields;
}

// The cache is built from the database path, not from this module's attachment.
TCatalogCache& TDaziData::Cache() {
    if (!m_cache)
        m_cache = std::make_unique<TCatalogCache>(Database, m_usePrecomputed);
    return *m_cache;
}

// Both are dropped, so the next Fields() or Cache() rebuilds them under the new setting.
void TDaziData::SetUsePrecomputed(bool Use) {
    m_usePrecomputed = Use;
    m_cache.reset();
    m_fields.reset();
}

fb::ResultSet& TDaziData::DataSet() {
    if (!DaziDataSet)
        throw std::logic_error("DaziDataSet is not open");
    return *DaziDataSet;
}

void TDaziData::CloseDataSet() {
    if (DaziDataSet) {
        // The member is emptied before close, so DaziDataSet is null even if close throws.
        auto dataSet = std::move(DaziDataSet);
        // Rows of a lost connection close without a word: the next statement
        // attaches again.
        dataSet->close();
    }
}

// The returned reference stays valid only until the next call that closes the result set, which
// includes every OpenSQL, ExecSQL and CloseDataSet.
fb::ResultSet& TDaziData::OpenSQL(const std::string& sql, const fb::Params& params) {
    CloseDataSet();
    guardConnection([&] { DaziDataSet = openStatement(sql, params); });
    return *DaziDataSet;
}

void TDaziData::ExecSQL(const std::string& sql, const fb::Params& params) {
    CloseDataSet();
    guardConnection([&] { executeStatement(sql, params); });
}

// --- Topics and company lists ----------------------------------------------

void TDaziData::OpenTopics() { OpenSQL("SELECT * FROM Topics0 ORDER BY L;"); }

// In the nested-set numbering of Topics0, L = R - 1 marks a topic with no subtopics. Descending
// only reverses the order of TopicName.
void TDaziData::OpenCompanyList(bool Descending) {
    OpenSQL(std::string("SELECT TopicName, CompanyID, Property FROM Topics0 WHERE CompanyID >= 0 "
                        "AND L = (R - 1) GROUP BY TopicName, CompanyID, Property ORDER BY TopicName") +
            (Descending ? " DESC" : "") + ";");
}

void TDaziData::OpenSelectionList(int SelectionID) {
    OpenSQL("SELECT TopicName, CompanyID, Property FROM Topics0, Selections "
            "WHERE Selections.SelectionID = " + std::to_string(SelectionID) +
            " AND Topics0.CompanyID = Selections.CompanyID "
            "GROUP BY TopicName, CompanyID, Property ORDER BY TopicName");
}

// Path columns follow the six fixed columns, so they are ordered by 7, 8 and so on. With two
// paths, for example, values becomes " e1, e2" and order becomes " 7, 8;": the last comma is
// dropped, or replaced by the semicolon. Without the empty check, pop_back would run on an empty
// string.
std::string IndexedTopicsStatement(const std::vector<std::string>& Paths, const TFieldTable* Fields) {
    if (Paths.empty())
        throw std::invalid_argument("OpenIndexedTopics needs at least one path");
    std::string values;
    std::string order;
    for (size_t i = 0; i < Paths.size(); ++i) {
        // Appended piece by piece (GCC 12 warns falsely on " " + temporary).
        values.append(" ").append(PathExpression(Paths[i], Fields)).append(",");
        order.append(" ").append(std::to_string(i + 7)).append(",");
    }
    values.pop_back();
    order.back() = ';';
    return "SELECT Topics0.TopicID, Topics0.TopicName, Topics0.L, Topics0.R, Topics0.CompanyID, "
           "Topics0.Property, " + values + " " +
           "FROM Topics0, Companies" + PathTablesFrom(Paths, Fields) + " " +
           "WHERE Topics0.CompanyID = Companies.CompanyID" + PathTablesJoin(Paths, Fields) + " " +
           "ORDER BY " + order;
}

// 7 is the position, counting from 1, of the first path column, the same number that the ORDER BY
// uses.
int TDaziData::OpenIndexedTopics(const std::vector<std::string>& Paths) {
    if (Paths.empty())
        throw std::invalid_argument("OpenIndexedTopics needs at least one path");
    const std::string statement = IndexedTopicsStatement(Paths, &Fields());
    OpenSQL(statement);
    return 7;
}

// The cache is used only if its topics are already loaded; it is never loaded from here. Otherwise
// the query takes every topic whose L..R range holds the topic's own range, which includes the
// topic itself, tallest first. Root, Sub and Leaf thus become "Root > Sub > Leaf", and the
// trailing " > " is cut. An unknown or negative ID gives an empty string.
std::string TDaziData::GetTopicPath(int TopicID) {
    if (TopicID < 0)
        return {};
    if (m_cache && m_cache->TopicsLoaded()) {
        std::string path;
        if (m_cache->TopicPath(TopicID, path))
            return path;
    }
    fb::ResultSet& ds = OpenSQL(sqlf(
        "SELECT TA.TopicName, (TA.R - TA.L) AS Height FROM Topics0 TA, Topics0 TB "
        "WHERE TB.L BETWEEN TA.L AND TA.R AND TB.R BETWEEN TA.L AND TA.R AND TB.TopicID = %d "
        "ORDER BY 2 DESC;",
        TopicID));
    std::string path;
    while (ds.next())
        path += UnscrambleText(ds.getText(0)) + " > ";
    CloseDataSet();
    if (!path.empty())
        path.resize(path.size() - 3);
    return path;
}

// --- Company record ----------------------------------------------------------

std::string TDaziData::GetCompanyXML(int CompanyID) {
    // When no row is found, the empty text is still passed to UnscrambleRecord.
    fb::ResultSet& ds = OpenSQL(sqlf("SELECT * FROM Companies WHERE (CompanyID = %d);", CompanyID));
    std::string xml;
    if (ds.next())
        xml = ds.getBlob("XML");
    CloseDataSet();
    UnscrambleRecord(xml);
    return xml;
}

// --- Values for search drop-downs ---------------------------------------------

void TDaziData::FillDistinctValues(const std::string& Path, std::vector<std::string>& Strings) {
    // Paths into a joined table are answered by the server: DISTINCT, ordered by the raw column,
    // then unscrambled and trimmed. Case-blind merging is not done in this branch. erase drops the
    // leading character that PathTablesFrom puts before its table list.
    std::string tables = PathTablesFrom({Path});
    if (!tables.empty()) {
        tables.erase(0, 1);
        fb::ResultSet& ds = OpenSQL(sqlf("SELECT DISTINCT %s FROM %s ORDER BY 1",
                                         PathExpression(Path).c_str(), tables.c_str()));
        while (ds.next()) {
            std::string value = Trim(UnscrambleText(ds.getText(0)));
            if (!value.empty())
                Strings.push_back(std::move(value));
        }
        CloseDataSet();
        return;
    }

    // Values differing only in letter case are listed once, in the form met first.
    std::vector<std::string> values;
    std::unordered_set<std::string> seen;
    const auto take = [&](std::string_view text) {
        std::string value = Trim(text);
        if (value.empty() || !seen.insert(UpperCase1251(value)).second)
            return;
        values.push_back(std::move(value));
    };
    // Packed values from the cache are used only for a path that the field table knows. Otherwise
    // every Companies row is scanned.
    const TPathColumn* column = Fields().Column(Path) ? Cache().PathColumn(Path) : nullptr;
    if (column) {
        // The packed values are in the order the companies first have them,
        // the order of the scan below.
        for (const std::string& value : column->Values.Values)
            take(value);
    } else {
        fb::ResultSet& ds =
            OpenSQL(sqlf("SELECT %s FROM Companies %s", PathExpression(Path).c_str(), tables.c_str()));
        while (ds.next())
            take(ds.getText(0));
        CloseDataSet();
    }
    // A stable sort keeps the order in which values were met among those the collator ranks equal.
    // The results are appended to Strings, which is not cleared here.
    std::stable_sort(values.begin(), values.end(), [](const std::string& a, const std::string& b) {
        return CompareRussian(a, b) < 0;
    });
    Strings.insert(Strings.end(), std::make_move_iterator(values.begin()),
                   std::make_move_iterator(values.end()));
}

void TDaziData::FillIndexValues(const std::string& Path, std::vector<std::string>& Strings) {
    // Unlike FillDistinctValues, the values are not unscrambled, merged or sorted. They come in
    // the server's order, and only blank ones are skipped.
    std::string tables = PathTablesFrom({Path});
    if (!tables.empty())
        tables.erase(0, 1);
    fb::ResultSet& ds =
        OpenSQL(sqlf("SELECT %s FROM %s ", PathExpression(Path).c_str(), tables.c_str()));
    while (ds.next()) {
        std::string value = Trim(ds.getText(0));
        if (!value.empty())
            Strings.push_back(std::move(value));
    }
    CloseDataSet();
}

// --- Saved selections ------------------------------------------------------------

void TDaziData::OpenSelectionNames() { OpenSQL("SELECT * FROM SelectionNames ORDER BY SelectionID;"); }

int TDaziData::GetMaxSelectionID() {
    fb::ResultSet& ds = OpenSQL("SELECT MAX(SelectionID) FROM SelectionNames;");
    // An empty result gives 0.
    const int id = ds.next() ? ds.getInt(0) : 0;
    CloseDataSet();
    return id;
}

int TDaziData::GetSelectionCount(int SelectionID) {
    // GROUP BY returns no row for a selection without companies, and that case counts as 0.
    fb::ResultSet& ds = OpenSQL(sqlf(
        "SELECT SelectionID, COUNT(SelectionID) FROM Selections WHERE SelectionID = %d GROUP BY 1",
        SelectionID));
    const int count = ds.next() ? ds.getInt(1) : 0;
    CloseDataSet();
    return count;
}

void TDaziData::AddSelectionName(int SelectionID, const std::string& Name,
                                 const std::string& ConditionsText) {
    ExecSQL("INSERT INTO SelectionNames (SelectionID, SelectionName, SelectionConditions) "
            "VALUES (?, ?, ?)",
            {fb::Param::integer(SelectionID), fb::Param::text(Name), fb::Param::text(ConditionsText)});
}

// The member rows are deleted before the name, as two separate statements.
void TDaziData::DeleteSelection(int SelectionID) {
    ExecSQL(sqlf("DELETE FROM Selections WHERE SelectionID = %d;", SelectionID));
    ExecSQL(sqlf("DELETE FROM SelectionNames WHERE SelectionID = %d;", SelectionID));
}

void TDaziData::CopySelection(int SourceID, int DestID) {
    // Parameters are bound by position, so DestID fills :DstID, which comes first in the text, and
    // SourceID fills :SrcID.
    ExecSQL("INSERT INTO Selections (SelectionID, CompanyID) SELECT :DstID, CompanyID FROM "
            "Selections WHERE SelectionID = :SrcID;",
            {fb::Param::integer(DestID), fb::Param::integer(SourceID)});
}

// Pictures: dazi_data_pictures.cpp.

// --- Notes -------------------------------------------------------------------------

std::string TDaziData::GetNote(int CompanyID) {
    // A note that has not been written yet takes precedence, so text typed while the server was
    // unreachable is still shown.
    if (const auto unsaved = UnsavedNotes.find(CompanyID); unsaved != UnsavedNotes.end())
        return unsaved->second;
    fb::ResultSet& ds =
        OpenSQL(sqlf("SELECT NOTES.Note FROM NOTES WHERE NOTES.CompanyID = %d;", CompanyID));
    std::string note = ds.next() ? ds.getText(0) : std::string();
    CloseDataSet();
    return note;
}

// Only EConnectionLost keeps the text for later. Other errors propagate, and any unsaved entry
// already held for the company stays. Success removes the unsaved entry.
void TDaziData::SetNote(int CompanyID, const std::string& Text) {
    // Runs on every keystroke of the note box: touches only this company's rows.
    CloseDataSet();
    try {
        guardConnection([&] { writeNote(CompanyID, Text); });
    } catch (const EConnectionLost&) {
        UnsavedNotes[CompanyID] = Text;
        throw;
    }
    UnsavedNotes.erase(CompanyID);
}

void TDaziData::KeepUnsavedNote(int CompanyID, const std::string& Text) { UnsavedNotes[CompanyID] = Text; }

// Each note is erased only after its write succeeds, so a throw leaves that note and the rest for
// a later Connect.
void TDaziData::writeUnsavedNotes() {
    while (!UnsavedNotes.empty()) {
        const auto first = UnsavedNotes.begin();
        writeNote(first->first, first->second);
        UnsavedNotes.erase(first);
    }
}

// The answer is cached in NotesKeyed: -1 means not known yet, 1 means keyed and 0 means not. Keyed
// means an active unique index on NOTES whose one column is COMPANYID. The query goes straight to
// the connection, so DaziDataSet is left alone.
bool TDaziData::notesKeyed() {
    if (NotesKeyed < 0) {
        auto rows = connection().open(
            "SELECT COUNT(*) FROM RDB$INDICES I JOIN RDB$INDEX_SEGMENTS S ON S.RDB$INDEX_NAME = I.RDB$INDEX_NAME "
            "WHERE I.RDB$RELATION_NAME = 'NOTES' AND I.RDB$UNIQUE_FLAG = 1 AND I.RDB$SEGMENT_COUNT = 1 "
            "AND S.RDB$FIELD_NAME = 'COMPANYID' AND COALESCE(I.RDB$INDEX_INACTIVE, 0) = 0");
        NotesKeyed = rows->next() && rows->getInt(0) > 0 ? 1 : 0;
        rows->close();
    }
    return NotesKeyed == 1;
}

void TDaziData::writeNote(int CompanyID, const std::string& Text) {
    // One transaction, done again when another user's write of the same
    // note stands in the way: the note is replaced whole or not at all, and
    // the last write to commit wins.
    for (int attempt = 1;; ++attempt) {
        std::unique_ptr<fb::Transaction> transaction = connection().begin();
        auto rowsOfCompany = [&] {
            auto rows = transaction->open(sqlf("SELECT COUNT(*) FROM NOTES WHERE CompanyID = %d", CompanyID));
            const int count = rows->next() ? rows->getInt(0) : 0;
            rows->close();
            return count;
        };
        try {
            const int rows = rowsOfCompany();
            // Empty text deletes the note. Exactly one row is updated in place. Any other count
            // falls through to the insert path below.
            if (Text.empty()) {
                if (rows > 0)
                    transaction->execute(sqlf("DELETE FROM NOTES WHERE CompanyID = %d", CompanyID));
            } else if (rows == 1) {
                transaction->execute(sqlf("UPDATE NOTES SET NOTE = ? WHERE CompanyID = %d", CompanyID),
                                     {fb::Param::text(Text)});
            } else {
                // No row, or more than one that an older catalog (without a
                // key on CompanyID) let two first writes leave: one row after.
                // There the company's row is locked instead, so that a second
                // user's first write waits for this one and is done again.
                if (!notesKeyed()) {
                    auto lock = transaction->open(
                        sqlf("SELECT CompanyID FROM Companies WHERE CompanyID = %d WITH LOCK", CompanyID));
                    // Rows are fetched to the end because Firebird takes the WITH LOCK lock as
                    // each row is fetched.
                    while (lock->next()) {
                    }
                    lock->close();
                }
                if (rows > 1)
                    transaction->execute(sqlf("DELETE FROM NOTES WHERE CompanyID = %d", CompanyID));
                transaction->execute(sqlf("INSERT INTO NOTES (CompanyID, NOTE) VALUES (%d, ?)", CompanyID),
                                     {fb::Param::text(Text)});
                // A second row now means another user's first write is also present. It is raised
                // as an update conflict so that the catch below retries the whole transaction.
                if (rowsOfCompany() > 1)
                    throw fb::Error("Another user wrote the note of company " + std::to_string(CompanyID),
                                    {isc_update_conflict});
            }
            transaction->commit();
            return;
        } catch (const fb::Error& error) {
            // Errors other than conflicts propagate at once. With ConflictAttempts at 20, attempts
            // 1 to 19 back off and retry, and the 20th conflict is rethrown.
            if (!error.conflict() || attempt >= ConflictAttempts)
                throw;
        }
        // The failed transaction is released before the pause instead of being held through it.
        transaction.reset();
        BackOffAfterConflict(attempt);
    }
}

}  // namespace catalog
