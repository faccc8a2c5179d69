// The catalog data module: the one database connection, its one shared
// result set and every read and write of the catalog database.
//
// Each operation closes the shared result first. The Open… operations leave
// their rows in DataSet() for the caller, who walks them at once
// (while (DataSet().next()) …) before calling anything else here.
// All text is code page 1251 bytes.
#pragma once

#include "search_scratch.h"
#include "stream.h"

#include "platform/fb/fb.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class QImage;

namespace catalog {

class TCatalogCache;
class TFieldTable;

// A picture whose bytes the decoder for its extension refuses.
class EInvalidGraphic : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class TDaziData {
public:
    TDaziData();
    ~TDaziData();
    TDaziData(const TDaziData&) = delete;
    TDaziData& operator=(const TDaziData&) = delete;

    // (Re)opens a catalog database: disconnects, waits 300 ms, attaches.
    // Never throws: a failed attach leaves the module unconnected and the
    // next statement reports the client library's message. ClientLibrary is
    // accepted for the callers' sake and ignored: the system libfbclient is
    // the only client. DatabasePath is a database file (embedded engine) or
    // a database on a Firebird server, "host[/port]:database".
    //
    // When a server connection is lost, the statement that finds out throws
    // EConnectionLost (connection_loss.h) and the attachment is dropped; the
    // next statement attaches again, and throws EConnectionLost as long as
    // that fails.
    void Connect(const std::string& ClientLibrary, const std::string& DatabasePath);
    // Closes the shared result and the connection.
    void Disconnect();
    bool Connected() const;
    // The database the module attaches to.
    const std::string& DatabasePath() const { return Database; }
    // Names the database without attaching and without Connect's pause:
    // the next statement attaches. For a second module on the same catalog,
    // such as the one a worker thread owns.
    void UseDatabase(const std::string& DatabasePath) {
        Disconnect();
        Database = DatabasePath;
    }

    // --- Precomputed tables (precomputed.h)

    // The record paths of the catalog's field table; empty for a catalog
    // without one. Read once per connection.
    const TFieldTable& Fields();
    // What the catalog's trees are made from, kept while it is open (created
    // on first use; Connect and Disconnect drop it).
    TCatalogCache& Cache();
    // False: read the catalog as one without precomputed tables (SUPERSELECT
    // and Topics0 only), to compare the two ways. Drops what was kept.
    void SetUsePrecomputed(bool Use);
    bool UsePrecomputed() const { return m_usePrecomputed; }

    // The shared result set of the last Open… (or GetImageStream) call.
    // Throws std::logic_error when nothing is open.
    fb::ResultSet& DataSet();
    bool HasDataSet() const { return DaziDataSet != nullptr; }
    void CloseDataSet();

    // Statement runners for the module's own operations and the search
    // statements: close the shared result, then open or execute.
    fb::ResultSet& OpenSQL(const std::string& sql, const fb::Params& params = {});
    void ExecSQL(const std::string& sql, const fb::Params& params = {});
    // Each statement prepared once and executed for every parameter row, all
    // in one transaction (the work's, once work has begun): the others see
    // all rows or none. Not for statements that read SEARCH_TEMP.
    struct TRepeatedStatement {
        std::string SQL;
        std::vector<fb::Params> Rows;
    };
    void ExecRepeated(const std::vector<TRepeatedStatement>& Statements);

    // --- Topics and company lists
    void OpenTopics();
    void OpenCompanyList(bool Descending);
    void OpenSelectionList(int SelectionID);
    // Columns TopicID, TopicName, L, R, CompanyID, Property, then one value
    // column per path. Returns 7, the SQL position (from 1) of the first
    // value column; its DataSet() index (from 0) is IndexedTopicsFirstValue.
    int OpenIndexedTopics(const std::vector<std::string>& Paths);
    static constexpr int IndexedTopicsFirstValue = 6;
    // "Topic > Subtopic > Company"; empty for a negative id or no row.
    // Answered from the cache once it holds the topic rows.
    std::string GetTopicPath(int TopicID);

    // --- Company record: the unscrambled XML, empty when there is none.
    std::string GetCompanyXML(int CompanyID);

    // --- Values for search drop-downs (appended, Strings is not cleared).
    // A record path the field table covers is listed from its packed values.
    void FillDistinctValues(const std::string& Path, std::vector<std::string>& Strings);
    void FillIndexValues(const std::string& Path, std::vector<std::string>& Strings);

    // --- Saved selections
    void OpenSelectionNames();
    int GetMaxSelectionID();
    int GetSelectionCount(int SelectionID);
    void AddSelectionName(int SelectionID, const std::string& Name,
                          const std::string& ConditionsText);
    void DeleteSelection(int SelectionID);
    void CopySelection(int SourceID, int DestID);

    // --- Pictures
    void OpenTopicImages(int L, int R);
    void OpenCompanyImages(int CompanyID);
    // The blob column Field ("Thumb" or "Data") of the current row, unscrambled
    // and inflated as Comp says, as a stream at position 0; nullptr for an
    // empty or NULL blob and for any failure while reading it (a missing
    // column, a blob that cannot be opened or ends early, data that does not
    // inflate, a picture beyond pictures::MaxPictureBytes).
    std::unique_ptr<TMemoryStream> ReadImageBlob(std::string_view Field, int Comp);
    // nullptr when no row matches. The matching row stays current in DataSet().
    std::unique_ptr<TMemoryStream> GetImageStream(const std::string& TableName,
                                                  const std::string& ImageName,
                                                  bool PreferThumb, int ImageType);
    // Decodes the full picture by the extension of the stored ImageName.
    // Clears Picture when no row matches; leaves it unchanged for unknown
    // extensions; throws EInvalidGraphic when the decoder refuses the bytes.
    void LoadPicture(const std::string& ImageName, int ImageType, QImage& Picture);

    // --- Notes
    // The company's note; the unsaved one while there is one for it.
    std::string GetNote(int CompanyID);
    // Inserts, replaces or (for an empty text) deletes the company's note, in
    // one transaction: a note is replaced whole or not at all, and of two
    // users writing at once the last to complete wins (the other's write is
    // done again after it, when the two collide).
    //
    // When the server connection is lost the text is kept as the company's
    // unsaved note (EConnectionLost is still raised) and written as soon as
    // an attach succeeds again, before anything else.
    void SetNote(int CompanyID, const std::string& Text);
    bool HasUnsavedNotes() const { return !UnsavedNotes.empty(); }
    // Keeps Text as the company's unsaved note without trying to write it.
    void KeepUnsavedNote(int CompanyID, const std::string& Text);

    // --- Work of several statements (dazi_data_work.cpp)
    // Between BeginWork and CommitWork every statement of the module runs in
    // one transaction: the others see all of it at once or, after
    // RollbackWork or a failure, nothing. An error inside leaves the work
    // open for the caller to roll back.
    void BeginWork();
    void CommitWork();
    void RollbackWork();
    bool InWork() const { return Work != nullptr; }

    // The keyword search's scratch table (search_scratch.h): ClearScratch
    // empties it, ScratchSQL runs a statement that fills it. Statements that
    // read SEARCH_TEMP go through OpenSQL and ExecSQL as any other.
    void ClearScratch();
    void ScratchSQL(const std::string& sql, const fb::Params& params);
    // ScratchSQL of each row of Statement, prepared once.
    void ScratchRepeated(const TRepeatedStatement& Statement);

    // Whether the catalog is a database on a server.
    bool OnServer() const;

private:
    fb::Connection& connection();
    std::unique_ptr<fb::ResultSet> openStatement(const std::string& sql, const fb::Params& params);
    void executeStatement(const std::string& sql, const fb::Params& params);
    // Runs Action; a failure because the connection is gone drops the
    // attachment (and any work) and becomes EConnectionLost.
    void guardConnection(const std::function<void()>& Action);
    void dropConnection();
    void attachAgain();

    std::unique_ptr<fb::Connection> DaziSQLConnection;
    std::unique_ptr<fb::ResultSet> DaziDataSet;
    std::unique_ptr<fb::Transaction> Work;
    TSearchScratch Scratch;
    // A connection was lost and no attach has succeeded since.
    bool ConnectionLost = false;
    // Notes typed while the connection was lost, by company.
    std::map<int, std::string> UnsavedNotes;
    void writeNote(int CompanyID, const std::string& Text);
    void writeUnsavedNotes();
    // Whether NOTES has a unique key on CompanyID (catalogs of ours): -1 not
    // looked up yet for this attachment.
    int NotesKeyed = -1;
    bool notesKeyed();
    // The Database parameter: the driver attaches on demand to it when a
    // statement runs while unconnected, which is how a failed Connect
    // surfaces the client's own message at the first query.
    std::string Database = "database.gdb";

    bool m_usePrecomputed = true;
    std::unique_ptr<TFieldTable> m_fields;
    std::unique_ptr<TCatalogCache> m_cache;
};

// The statement of OpenIndexedTopics; record paths that Fields covers read
// RECORDFIELDS (Fields may be null).
std::string IndexedTopicsStatement(const std::vector<std::string>& Paths, const TFieldTable* Fields);

// The picture in a blob of BlobSize bytes read through Blob, stored as Comp
// says: a non-zero low half means zlib-compressed, a non-zero high half
// scrambled with THfgsdStream (so 2, 0x20000 and -1 count like 1, 0x10000 and
// 0x10001). A compressed picture is DataSize bytes when DataSize > 0, else
// the whole zlib stream. nullptr for any failure and for pictures beyond
// pictures::MaxPictureBytes: they are never held in memory.
std::unique_ptr<TMemoryStream> ReadPictureBlob(TStream& Blob, int64_t BlobSize, int Comp, int64_t DataSize);

// The single instance, created by the entry point (tests make their own).
extern std::unique_ptr<TDaziData> DaziData;

}  // namespace catalog
