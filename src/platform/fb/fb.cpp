/*
 * Wraps the Firebird OO client interfaces in Connection, Transaction, ResultSet, BlobReader and
 * Batch, and turns client failures into fb::Error. Each call builds a stack Status whose wrapper
 * throws FbException. guarded converts that exception, and guardedOn also marks the attachment's
 * shared AttachmentState lost, so later cleanup by any object holding that state only releases
 * handles. SQL passes through positionalParams, and buildInput describes and fills the input
 * message from Params. ResultSet::prepare coerces output columns to four shapes and reads each row
 * into one fixed buffer. A ResultSet from a Connection owns its transaction and commits it on
 * close; one from a Transaction borrows it.
 */
#include "platform/fb/fb.h"

#include <firebird/Interface.h>
#include <ibase.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <utility>

using namespace Firebird;

namespace fb {
namespace {

IMaster* master() {
    // Fetched once, on the first call, through thread-safe static initialisation.
    static IMaster* m = fb_get_master_interface();
    return m;
}

// One status object for one call sequence; throws FbException on errors.
class Status {
public:
    // raw_ is declared before wrapper_, so it is initialised first and the wrapper wraps a live
    // status.
    Status() : raw_(master()->getStatus()), wrapper_(raw_) {}
    ~Status() { raw_->dispose(); }
    Status(const Status&) = delete;
    Status& operator=(const Status&) = delete;
    // Overloading unary & lets calls pass &st where the API wants a ThrowStatusWrapper*; the real
    // address of a Status would need std::addressof.
    ThrowStatusWrapper* operator&() { return &wrapper_; }

private:
    IStatus* raw_;
    ThrowStatusWrapper wrapper_;
};

// The error codes of a status vector: each isc_arg_gds entry's code.
std::vector<intptr_t> errorCodes(const intptr_t* vector) {
    std::vector<intptr_t> codes;
    // Entries come in kind/value pairs, but isc_arg_cstring carries a length and a pointer, so it
    // takes three slots. For {isc_arg_gds, A, isc_arg_string, p, isc_arg_gds, B, isc_arg_end} the
    // result is {A, B}; a null vector gives an empty list.
    while (vector && *vector != isc_arg_end) {
        const intptr_t kind = vector[0];
        if (kind == isc_arg_gds)
            codes.push_back(vector[1]);
        vector += kind == isc_arg_cstring ? 3 : 2;
    }
    return codes;
}

[[noreturn]] void rethrow(const FbException& e) {
    // formatStatus truncates the text to fit the 4096-byte buffer.
    char text[4096];
    master()->getUtilInterface()->formatStatus(text, sizeof text, e.getStatus());
    throw Error(text, errorCodes(e.getStatus()->getErrors()));
}

// Runs f, turning client errors into fb::Error with the formatted status.
template <class F>
auto guarded(F&& f) -> decltype(f()) {
    try {
        return f();
    } catch (const FbException& e) {
        rethrow(e);
    }
}

}  // namespace

// What the objects of one attachment share: whether it is known to be gone.
struct AttachmentState {
    // Shared through shared_ptr by a Connection and every object it creates; once set it stays
    // true, and only a new connect() makes a fresh state.
    bool lost = false;
};

namespace {

// As guarded, and an error that means the attachment is gone marks it lost.
template <class F>
auto guardedOn(const std::shared_ptr<AttachmentState>& state, F&& f) -> decltype(f()) {
    try {
        // guarded has already turned FbException into Error, so this catch sees Error and rethrows
        // it unchanged; a null state is allowed and then nothing is marked.
        return guarded(std::forward<F>(f));
    } catch (const Error& e) {
        if (state && e.connectionLost())
            state->lost = true;
        throw;
    }
}

// Ends T, committing or rolling back. The handle of a transaction whose
// attachment is lost, or whose end fails, is only released.
void endTransaction(ITransaction* t, const std::shared_ptr<AttachmentState>& state, bool commit) {
    // No server call is made for a lost attachment, since it could only fail again.
    if (state && state->lost) {
        t->release();  // the server has dropped it already
        return;
    }
    // On success the client ends the transaction interface itself; on failure the handle is
    // released here and the error still reaches guardedOn, which may mark the attachment lost.
    guardedOn(state, [&] {
        Status st;
        try {
            if (commit)
                t->commit(&st);
            else
                t->rollback(&st);
        } catch (...) {
            t->release();
            throw;
        }
    });
}

bool equalNoCase(std::string_view a, std::string_view b) {
    // Compares byte by byte with toupper of the current C locale; differing lengths are never
    // equal.
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::toupper(static_cast<unsigned char>(x)) ==
                      std::toupper(static_cast<unsigned char>(y));
           });
}

constexpr unsigned MaxSegment = 65535;  // segment lengths are 16-bit

template <class T>
T readAt(const unsigned char* row, unsigned offset) {
    T v;
    std::memcpy(&v, row + offset, sizeof v);
    return v;
}

template <class T>
void writeAt(unsigned char* row, unsigned offset, T v) {
    std::memcpy(row + offset, &v, sizeof v);
}

std::string formatDouble(double v) {
    char text[64];
    // to_chars writes the shortest text that reads back to the same double, e.g. 0.1 gives "0.1";
    // 64 characters hold any double.
    auto res = std::to_chars(text, text + sizeof text, v);
    return std::string(text, res.ptr);
}

// Releases a Firebird interface on scope exit unless it was handed over.
template <class I>
struct Holder {
    // The requires check picks release() for reference-counted interfaces and dispose() for
    // disposable ones; take() hands the pointer over, so the destructor leaves it alone.
    I* p = nullptr;
    ~Holder() {
        if (p) {
            if constexpr (requires { p->release(); })
                p->release();
            else
                p->dispose();
        }
    }
    I* take() { return std::exchange(p, nullptr); }
};

// Writes bytes into a new blob of tra in segments of at most MaxSegment. For 150,000 bytes the
// segments are 65,535, 65,535 and 18,930; empty bytes write no segment and still yield a closed,
// empty blob and its id.
ISC_QUAD writeBlob(IAttachment* att, ITransaction* tra, const std::string& bytes) {
    Status st;
    ISC_QUAD id{};
    // createBlob fills id, which the caller puts into the parameter slot.
    IBlob* blob = att->createBlob(&st, tra, &id, 0, nullptr);
    try {
        for (size_t pos = 0; pos < bytes.size(); pos += MaxSegment) {
            const unsigned n = static_cast<unsigned>(std::min<size_t>(MaxSegment, bytes.size() - pos));
            blob->putSegment(&st, n, bytes.data() + pos);
        }
        blob->close(&st);
    } catch (...) {
        blob->release();
        throw;
    }
    return id;
}

// Builds the input message for params, creating blobs in tra.
struct InputMessage {
    // meta stays null and buffer empty when the statement takes no parameters; callers then pass a
    // null buffer.
    IMessageMetadata* meta = nullptr;
    std::vector<unsigned char> buffer;
    ~InputMessage() {
        if (meta)
            meta->release();
    }
};

void buildInput(IAttachment* att, ITransaction* tra, IStatement* stmt, const Params& params,
                InputMessage& msg) {
    Status st;
    // Starts from the types the statement expects, then rebuilds each slot for the parameter
    // given. Adding 1 to a type sets its nullable bit. A count mismatch throws before any metadata
    // is built.
    Holder<IMessageMetadata> described{stmt->getInputMetadata(&st)};
    const unsigned count = described.p->getCount(&st);
    if (count != params.size())
        throw Error("Statement expects " + std::to_string(count) + " parameters, " +
                    std::to_string(params.size()) + " given");
    if (count == 0)
        return;
    Holder<IMetadataBuilder> builder{described.p->getBuilder(&st)};
    for (unsigned i = 0; i < count; ++i) {
        const unsigned type = described.p->getType(&st, i);
        const Param& p = params[i];
        switch (p.kind()) {
        case Param::Kind::Null:
            // A NULL keeps the expected type, made nullable, so any column can receive it.
            builder.p->setType(&st, i, type | 1);
            break;
        case Param::Kind::Integer:
            builder.p->setType(&st, i, SQL_LONG + 1);
            builder.p->setLength(&st, i, sizeof(int32_t));
            builder.p->setScale(&st, i, 0);
            break;
        case Param::Kind::Text:
            // Text bound to a blob column is sent as a blob; otherwise it goes as varying text
            // sized to its bytes.
            if (type == SQL_BLOB) {
                builder.p->setType(&st, i, SQL_BLOB + 1);
                builder.p->setLength(&st, i, sizeof(ISC_QUAD));
            } else {
                builder.p->setType(&st, i, SQL_VARYING + 1);
                // The slot is sized to the text: "abc" gives length 3, and an empty text still
                // gets length 1.
                builder.p->setLength(&st, i, static_cast<unsigned>(std::max<size_t>(1, p.bytes().size())));
            }
            break;
        case Param::Kind::Blob:
            builder.p->setType(&st, i, SQL_BLOB + 1);
            builder.p->setLength(&st, i, sizeof(ISC_QUAD));
            break;
        }
    }
    // The built metadata fixes the final offsets; the buffer is zeroed to its full message length.
    msg.meta = builder.p->getMetadata(&st);
    msg.buffer.assign(msg.meta->getMessageLength(&st), 0);
    unsigned char* buf = msg.buffer.data();
    for (unsigned i = 0; i < count; ++i) {
        const Param& p = params[i];
        const unsigned off = msg.meta->getOffset(&st, i);
        const unsigned nullOff = msg.meta->getNullOffset(&st, i);
        // The null indicator is -1 for NULL and 0 otherwise; a NULL slot's data bytes stay zero.
        writeAt<int16_t>(buf, nullOff, p.kind() == Param::Kind::Null ? -1 : 0);
        // Read back from the built metadata with the nullable bit cleared, so a Text parameter
        // that became a blob takes the blob branch.
        const unsigned type = msg.meta->getType(&st, i) & ~1u;
        switch (p.kind()) {
        case Param::Kind::Null:
            break;
        case Param::Kind::Integer:
            writeAt<int32_t>(buf, off, p.intValue());
            break;
        case Param::Kind::Text:
        case Param::Kind::Blob:
            if (type == SQL_BLOB) {
                // The blob is created in tra before the statement runs, and its id goes into the
                // slot.
                writeAt<ISC_QUAD>(buf, off, writeBlob(att, tra, p.bytes()));
            } else {
                // A varying slot is a 2-byte length followed by the bytes. "abc" writes 3 at off
                // and the bytes at off+2 through off+4, which fits the length set above.
                writeAt<uint16_t>(buf, off, static_cast<uint16_t>(p.bytes().size()));
                std::memcpy(buf + off + 2, p.bytes().data(), p.bytes().size());
            }
            break;
        }
    }
}

// Named parameters (":Name") become positional ones, as the statements of
// the data module use them; quoted text is left alone.
std::string positionalParams(const std::string& sql) {
    // For "WHERE A = :Id AND B = ':x'" the result is "WHERE A = ? AND B = ':x'". A colon followed
    // by a digit or another colon stays as written, and a doubled quote closes and reopens
    // quoting, so '' inside a literal still works.
    std::string out;
    out.reserve(sql.size());
    char quote = 0;
    for (size_t i = 0; i < sql.size(); ++i) {
        const char ch = sql[i];
        if (quote) {
            if (ch == quote)
                quote = 0;
            out += ch;
        } else if (ch == '\'' || ch == '"') {
            quote = ch;
            out += ch;
        } else if (ch == ':' && i + 1 < sql.size() &&
                   (std::isalpha(static_cast<unsigned char>(sql[i + 1])) || sql[i + 1] == '_')) {
            // Skips the colon and the name's first character; the loop then consumes the rest,
            // leaving i on the name's last character for the for-loop's increment.
            ++i;
            while (i + 1 < sql.size() &&
                   (std::isalnum(static_cast<unsigned char>(sql[i + 1])) || sql[i + 1] == '_'))
                ++i;
            out += '?';
        } else {
            out += ch;
        }
    }
    return out;
}

}  // namespace

bool Error::has(intptr_t code) const {
    return std::find(codes_.begin(), codes_.end(), code) != codes_.end();
}

bool Error::connectionLost() const {
    static constexpr intptr_t lost[] = {isc_network_error, isc_net_read_err,      isc_net_write_err,
                                        isc_conn_lost,     isc_lost_db_connection, isc_att_shutdown,
                                        isc_shutdown,      isc_net_connect_err,    isc_bad_db_handle};
    // True when any of these codes appears anywhere in the status vector.
    return std::any_of(std::begin(lost), std::end(lost), [this](intptr_t code) { return has(code); });
}

bool Error::conflict() const {
    static constexpr intptr_t conflicts[] = {isc_update_conflict, isc_deadlock, isc_lock_conflict,
                                             isc_no_dup, isc_unique_key_violation};
    // Matches any code in the list first; the isc_random case below is told apart only by the
    // formatted message text.
    if (std::any_of(std::begin(conflicts), std::end(conflicts), [this](intptr_t code) { return has(code); }))
        return true;
    // A read-committed UPDATE of a row that another transaction deleted and
    // committed after this one read it.
    return has(isc_random) && std::string_view(what()).find("erased record") != std::string_view::npos;
}

void usePrivateRoot(const std::string& rootFolder) {
    // The engine refuses its character-set module when it is reached through
    // a symbolic link, so the root is named by its real path.
    std::error_code error;
    // weakly_canonical resolves the links in the existing part of the path; if it fails, the
    // folder is used as given. setenv with overwrite 0 keeps a FIREBIRD value already set.
    const std::filesystem::path real = std::filesystem::weakly_canonical(rootFolder, error);
    setenv("FIREBIRD", error ? rootFolder.c_str() : real.c_str(), 0);
}

// ---------------------------------------------------------------- BlobReader

BlobReader::~BlobReader() {
    // close() releases the blob when it succeeds; if it fails, the handle is only released, and no
    // exception leaves the destructor.
    try {
        Status st;
        blob_->close(&st);
    } catch (...) {
        blob_->release();
    }
}

int64_t BlobReader::read(void* buffer, int64_t count) {
    auto* out = static_cast<char*>(buffer);
    int64_t done = 0;
    guardedOn(state_, [&] {
        Status st;
        // getSegment may return fewer bytes than asked and reports RESULT_NO_DATA at the end. A
        // request of 100,000 bytes asks for 65,535 and then 34,465, so fewer than count come back
        // only at the end; after that, each call returns 0.
        while (done < count && !eof_) {
            unsigned got = 0;
            const unsigned want = static_cast<unsigned>(std::min<int64_t>(MaxSegment, count - done));
            const int rc = blob_->getSegment(&st, want, out + done, &got);
            if (rc == IStatus::RESULT_NO_DATA)
                eof_ = true;
            done += got;
        }
    });
    return done;
}

std::string BlobReader::readAll() {
    std::string bytes;
    char chunk[MaxSegment];
    // size_ is -1 when the length was not reported, and then nothing is reserved.
    bytes.reserve(static_cast<size_t>(std::max<int64_t>(0, size_)));
    // The 65,535-byte chunk is on the stack and matches one full segment.
    for (int64_t n; (n = read(chunk, sizeof chunk)) > 0;)
        bytes.append(chunk, static_cast<size_t>(n));
    return bytes;
}

// ----------------------------------------------------------------- ResultSet

ResultSet::~ResultSet() {
    try {
        close();
    } catch (...) {
    }
}

void ResultSet::close() {
    // The cursor is closed before the statement is freed and before the transaction ends, since it
    // depends on both. A failed close or free only releases the handle. The exchanges make a
    // second close() do nothing more.
    if (cursor_) {
        IResultSet* c = std::exchange(cursor_, nullptr);
        try {
            Status st;
            c->close(&st);
        } catch (...) {
            c->release();
        }
    }
    if (statement_) {
        IStatement* s = std::exchange(statement_, nullptr);
        try {
            Status st;
            s->free(&st);
        } catch (...) {
            s->release();
        }
    }
    if (meta_)
        std::exchange(meta_, nullptr)->release();
    eof_ = true;
    positioned_ = false;
    if (discarded_) {
        // transaction_ belongs to the discarded Transaction, so it is dropped here; destroying
        // that Transaction rolls it back.
        transaction_ = nullptr;
        std::exchange(discarded_, nullptr).reset();  // rolls back
    }
    if (transaction_) {
        ITransaction* t = std::exchange(transaction_, nullptr);
        // Only the statement's own transaction is committed; a borrowed one is left running.
        // endTransaction may throw, and the destructor swallows that.
        if (ownsTransaction_)
            endTransaction(t, state_, true);
    }
}

bool ResultSet::next() {
    if (eof_ || !cursor_)
        return false;
    const bool got = guardedOn(state_, [&] {
        Status st;
        // fetchNext writes the row into row_ in the coerced layout and returns RESULT_NO_DATA
        // after the last row.
        return cursor_->fetchNext(&st, row_.data()) == IStatus::RESULT_OK;
    });
    if (!got) {
        // Reaching the end closes the result and commits its own transaction at once, so blobs
        // cannot be opened afterwards and every getter reads NULL.
        close();
        return false;
    }
    positioned_ = true;
    return true;
}

const std::string& ResultSet::columnName(int column) const {
    return columns_.at(static_cast<size_t>(column)).name;
}

int ResultSet::columnIndex(std::string_view name) const {
    for (size_t i = 0; i < columns_.size(); ++i)
        if (equalNoCase(columns_[i].name, name))
            return static_cast<int>(i);
    return -1;
}

int ResultSet::column(std::string_view name) const {
    const int i = columnIndex(name);
    if (i < 0)
        throw Error("Field '" + std::string(name) + "' not found");
    return i;
}

bool ResultSet::isNull(int column) const {
    // Before the first next() and after the end, every column reads as NULL, so getters return 0
    // or empty.
    if (!positioned_)
        return true;
    const Column& c = columns_.at(static_cast<size_t>(column));
    return readAt<int16_t>(row_.data(), c.nullOffset) != 0;
}

bool ResultSet::isBlob(int column) const {
    return columns_.at(static_cast<size_t>(column)).type == SQL_BLOB;
}

int32_t ResultSet::getInt(int column) const {
    if (isNull(column))
        return 0;
    const Column& c = columns_.at(static_cast<size_t>(column));
    const unsigned char* row = row_.data();
    switch (c.type) {
    case SQL_INT64: {
        int64_t v = readAt<int64_t>(row, c.offset);
        // Each step of negative scale drops one decimal, truncating toward zero: NUMERIC 12.99
        // stored as 1299 with scale -2 gives 12.
        for (int s = c.scale; s < 0; ++s)
            v /= 10;
        return static_cast<int32_t>(v);
    }
    case SQL_DOUBLE:
        // llround rounds halves away from zero: 2.5 gives 3 and -2.5 gives -3.
        return static_cast<int32_t>(std::llround(readAt<double>(row, c.offset)));
    case SQL_VARYING:
    case SQL_BLOB: {
        const std::string t = getText(column);
        int32_t v = 0;
        const char* b = t.data();
        while (b < t.data() + t.size() && std::isspace(static_cast<unsigned char>(*b)))
            ++b;
        // Leading whitespace is skipped, then an optional minus sign and digits are parsed: "
        // 42abc" gives 42, and "abc" or an out-of-range number leaves 0.
        std::from_chars(b, t.data() + t.size(), v);
        return v;
    }
    }
    return 0;
}

std::string ResultSet::getText(int column) const {
    if (isNull(column))
        return {};
    const Column& c = columns_.at(static_cast<size_t>(column));
    const unsigned char* row = row_.data();
    // prepare coerces every column to one of these four types, so the final return is never
    // reached with data.
    switch (c.type) {
    case SQL_VARYING: {
        const uint16_t n = readAt<uint16_t>(row, c.offset);
        return std::string(reinterpret_cast<const char*>(row + c.offset + 2), n);
    }
    case SQL_INT64: {
        const int64_t v = readAt<int64_t>(row, c.offset);
        if (c.scale >= 0)
            return std::to_string(v);
        // 1299 with scale -2 becomes 12.99 as a double and then "12.99".
        return formatDouble(static_cast<double>(v) / std::pow(10.0, -c.scale));
    }
    case SQL_DOUBLE:
        return formatDouble(readAt<double>(row, c.offset));
    case SQL_BLOB:
        return getBlob(column);
    }
    return {};
}

std::string ResultSet::getBlob(int column) const {
    auto reader = openBlob(column);
    return reader ? reader->readAll() : std::string();
}

std::unique_ptr<BlobReader> ResultSet::openBlob(int column) const {
    if (isNull(column) || !isBlob(column))
        return nullptr;
    const Column& c = columns_.at(static_cast<size_t>(column));
    // The column holds the blob id; the blob is opened in the result's transaction, so the reader
    // works only while that transaction runs.
    ISC_QUAD id = readAt<ISC_QUAD>(row_.data(), c.offset);
    return guardedOn(state_, [&] {
        Status st;
        IBlob* blob = attachment_->openBlob(&st, transaction_, &id, 0, nullptr);
        // The reply is the item byte, a 2-byte little-endian length, then the value in
        // little-endian order. For {item, 4, 0, 0x10, 0x27, 0, 0} the size is 10,000. If the item
        // is not reported, size stays -1.
        const unsigned char items[] = {isc_info_blob_total_length};
        unsigned char info[32] = {};
        int64_t size = -1;
        try {
            blob->getInfo(&st, sizeof items, items, sizeof info, info);
        } catch (...) {
            // A failed getInfo releases the blob here, because no reader owns it yet.
            blob->release();
            throw;
        }
        if (info[0] == isc_info_blob_total_length) {
            const unsigned len = info[1] | (info[2] << 8);
            size = 0;
            for (unsigned k = 0; k < len && k < 8; ++k)
                size |= static_cast<int64_t>(info[3 + k]) << (8 * k);
        }
        // The reader takes over the blob handle and shares the attachment state.
        return std::unique_ptr<BlobReader>(new BlobReader(blob, size, state_));
    });
}

// ---------------------------------------------------------------- Connection

Connection::~Connection() {
    try {
        // detach() may throw; a destructor must not, so the error is dropped.
        detach();
    } catch (...) {
    }
}

void Connection::attach(const std::string& databasePath) { connect(databasePath, false, 0); }

bool Connection::lost() const { return state_ && state_->lost; }

void Connection::setForcedWrites(const std::string& databasePath, bool on) {
    Connection c;
    // A temporary attachment applies the setting while attaching and detaches when c goes out of
    // scope; -1 in the other slot leaves that setting untouched.
    c.connect(databasePath, false, 0, on ? 1 : 0);
}

void Connection::setReadOnly(const std::string& databasePath, bool on) {
    Connection c;
    c.connect(databasePath, false, 0, -1, on ? 1 : 0);
}

bool Connection::readOnly() {
    if (!attachment_)
        throw Error("Database is not connected");
    unsigned char info[16] = {};
    // Asks for one item, so the reply starts with it. {isc_info_db_read_only, 1, 0, 1} reads as
    // read-only; a zero length or value reads as read-write.
    guardedOn(state_, [&] {
        Status st;
        const unsigned char items[] = {isc_info_db_read_only, isc_info_end};
        attachment_->getInfo(&st, sizeof items, items, sizeof info, info);
    });
    // isc_info_db_read_only, a 2-byte length, then the value.
    if (info[0] != isc_info_db_read_only)
        throw Error("The database did not report whether it is read-only");
    const int length = info[1] | (info[2] << 8);
    return length > 0 && info[3] != 0;
}

void Connection::create(const std::string& databasePath, int pageSize) {
    connect(databasePath, true, pageSize);
}

void Connection::connect(const std::string& databasePath, bool create, int pageSize,
                         int forcedWrites, int readOnly) {
    // Detaching first means reconnecting drops the previous attachment; if the attach below
    // throws, the Connection is left detached.
    detach();
    guarded([&] {
        Status st;
        Holder<IXpbBuilder> dpb{master()->getUtilInterface()->getXpbBuilder(&st, IXpbBuilder::DPB, nullptr, 0)};
        dpb.p->insertString(&st, isc_dpb_user_name, "Tolvik");
        dpb.p->insertString(&st, isc_dpb_password, "kelmo");
        // Dialect 1 and character set NONE make the server pass text bytes through unconverted.
        dpb.p->insertInt(&st, isc_dpb_sql_dialect, 1);
        dpb.p->insertString(&st, isc_dpb_lc_ctype, "NONE");
        // Bounds the wait for a server that does not answer (ignored by the
        // embedded engine).
        dpb.p->insertInt(&st, isc_dpb_connect_timeout, ConnectTimeout);
        if (create) {
            dpb.p->insertInt(&st, isc_dpb_page_size, pageSize);
            dpb.p->insertInt(&st, isc_dpb_set_db_sql_dialect, 1);
        }
        if (forcedWrites >= 0)
            dpb.p->insertInt(&st, isc_dpb_force_write, forcedWrites);
        if (readOnly >= 0)
            dpb.p->insertInt(&st, isc_dpb_set_db_readonly, readOnly);
        // The provider is released on return; the attachment it produced stays valid on its own.
        Holder<IProvider> provider{master()->getDispatcher()};
        const unsigned len = dpb.p->getBufferLength(&st);
        const unsigned char* buf = dpb.p->getBuffer(&st);
        attachment_ = create ? provider.p->createDatabase(&st, databasePath.c_str(), len, buf)
                             : provider.p->attachDatabase(&st, databasePath.c_str(), len, buf);
    });
    // A fresh state is made only after a successful attach, so objects from an earlier attachment
    // keep their old state.
    state_ = std::make_shared<AttachmentState>();
}

void Connection::detach() {
    if (!attachment_)
        return;
    IAttachment* a = std::exchange(attachment_, nullptr);
    // The state is taken before detaching, so the Connection counts as detached even when the call
    // fails; a failed detach still releases the handle.
    std::shared_ptr<AttachmentState> state = std::exchange(state_, nullptr);
    if (state->lost) {
        // Nothing to say goodbye to: the handle is only released.
        a->release();
        return;
    }
    guarded([&] {
        Status st;
        try {
            a->detach(&st);
        } catch (...) {
            a->release();
            throw;
        }
    });
}

ITransaction* Connection::startTransaction() {
    // Read committed with record version reads the latest committed version of a row, and wait
    // makes lock conflicts wait instead of failing at once. Callers wrap this in guardedOn.
    static const unsigned char tpb[] = {isc_tpb_version3, isc_tpb_write, isc_tpb_read_committed,
                                        isc_tpb_rec_version, isc_tpb_wait};
    Status st;
    return attachment_->startTransaction(&st, sizeof tpb, tpb);
}

void ResultSet::prepare(const std::string& sql, const Params& params) {
    // If any step throws, the ResultSet is destroyed by its caller, and close() releases whatever
    // fields were already set.
    guardedOn(state_, [&] {
        Status st;
        statement_ = attachment_->prepare(&st, transaction_, 0, positionalParams(sql).c_str(), 1,
                                          IStatement::PREPARE_PREFETCH_METADATA);
        InputMessage in;
        buildInput(attachment_, transaction_, statement_, params, in);

        Holder<IMessageMetadata> described{statement_->getOutputMetadata(&st)};
        const unsigned count = described.p->getCount(&st);
        Holder<IMetadataBuilder> builder{described.p->getBuilder(&st)};
        // Coerce to a few shapes: varying text, 64-bit integers, doubles, blobs.
        for (unsigned i = 0; i < count; ++i) {
            // Text keeps its declared length; SHORT, LONG and INT64 become 64-bit integers with
            // their scale; the float types become doubles; every other type, such as dates,
            // becomes 64-byte varying text in character set 0, so getText can read it.
            switch (described.p->getType(&st, i)) {
            case SQL_TEXT:
            case SQL_VARYING:
                builder.p->setType(&st, i, SQL_VARYING + 1);
                break;
            case SQL_SHORT:
            case SQL_LONG:
            case SQL_INT64:
                builder.p->setType(&st, i, SQL_INT64 + 1);
                builder.p->setLength(&st, i, sizeof(int64_t));
                break;
            case SQL_FLOAT:
            case SQL_DOUBLE:
            case SQL_D_FLOAT:
                builder.p->setType(&st, i, SQL_DOUBLE + 1);
                builder.p->setLength(&st, i, sizeof(double));
                break;
            case SQL_BLOB:
                builder.p->setType(&st, i, SQL_BLOB + 1);
                break;
            default:
                builder.p->setType(&st, i, SQL_VARYING + 1);
                builder.p->setLength(&st, i, 64);
                builder.p->setCharSet(&st, i, 0);
                break;
            }
        }
        meta_ = builder.p->getMetadata(&st);
        // One buffer serves every row; each fetch overwrites it.
        row_.assign(meta_->getMessageLength(&st), 0);
        for (unsigned i = 0; i < count; ++i) {
            ResultSet::Column c;
            c.name = described.p->getAlias(&st, i);
            // Names come from the described metadata as aliases; type, scale and offsets come from
            // the coerced layout, with the nullable bit cleared so the getters' switches match
            // plain types.
            c.type = meta_->getType(&st, i) & ~1u;
            c.scale = meta_->getScale(&st, i);
            c.offset = meta_->getOffset(&st, i);
            c.nullOffset = meta_->getNullOffset(&st, i);
            c.length = meta_->getLength(&st, i);
            columns_.push_back(std::move(c));
        }
        cursor_ = statement_->openCursor(&st, transaction_, in.meta, in.buffer.empty() ? nullptr : in.buffer.data(),
                                         meta_, 0);
    });
}

std::unique_ptr<ResultSet> Connection::open(const std::string& sql, const Params& params) {
    if (!attachment_)
        throw Error("Database is not connected");
    // The ResultSet owns the transaction started here and commits it when closed; if prepare
    // throws, its destructor ends that transaction.
    std::unique_ptr<ResultSet> rs(new ResultSet);
    rs->attachment_ = attachment_;
    rs->state_ = state_;
    rs->transaction_ = guardedOn(state_, [&] { return startTransaction(); });
    rs->prepare(sql, params);
    return rs;
}

void Connection::execute(const std::string& sql, const Params& params) {
    if (!attachment_)
        throw Error("Database is not connected");
    guardedOn(state_, [&] {
        Status st;
        ITransaction* tra = startTransaction();
        try {
            // Named parameters are converted here; Transaction::executeEach leaves its SQL as
            // written.
            Holder<IStatement> stmt{attachment_->prepare(&st, tra, 0, positionalParams(sql).c_str(), 1, 0)};
            InputMessage in;
            buildInput(attachment_, tra, stmt.p, params, in);
            stmt.p->execute(&st, tra, in.meta, in.buffer.empty() ? nullptr : in.buffer.data(),
                            nullptr, nullptr);
            stmt.p->free(&st);
            // free() has already released the statement, so take() stops the Holder from releasing
            // it again.
            stmt.take();
            tra->commit(&st);
        } catch (...) {
            // Any failure rolls back; if even the rollback fails, the handle is only released, and
            // the first error is rethrown.
            try {
                Status rst;
                tra->rollback(&rst);
            } catch (...) {
                tra->release();
            }
            throw;
        }
    });
}

std::unique_ptr<Batch> Connection::batch(const std::string& sql) {
    if (!attachment_)
        throw Error("Database is not connected");
    std::unique_ptr<Batch> b(new Batch);
    b->attachment_ = attachment_;
    b->state_ = state_;
    guardedOn(state_, [&] {
        Status st;
        // The Batch owns the transaction from here on, so if prepare throws, its destructor rolls
        // it back.
        b->transaction_ = startTransaction();
        b->statement_ = attachment_->prepare(&st, b->transaction_, 0, positionalParams(sql).c_str(), 1, 0);
    });
    return b;
}

std::unique_ptr<Transaction> Connection::begin() {
    if (!attachment_)
        throw Error("Database is not connected");
    std::unique_ptr<Transaction> t(new Transaction);
    t->attachment_ = attachment_;
    t->state_ = state_;
    t->transaction_ = guardedOn(state_, [&] { return startTransaction(); });
    return t;
}

// --------------------------------------------------------------- Transaction

Transaction::~Transaction() {
    try {
        // A transaction not committed is rolled back; errors are dropped because a destructor must
        // not throw.
        rollback();
    } catch (...) {
    }
}

std::unique_ptr<ResultSet> Transaction::open(const std::string& sql, const Params& params) {
    if (!transaction_)
        throw Error("Transaction has ended");
    std::unique_ptr<ResultSet> rs(new ResultSet);
    rs->attachment_ = attachment_;
    rs->state_ = state_;
    rs->transaction_ = transaction_;
    // The transaction is borrowed: closing the rows neither commits nor rolls it back.
    rs->ownsTransaction_ = false;
    rs->prepare(sql, params);
    return rs;
}

std::unique_ptr<ResultSet> Transaction::openDiscarding(std::unique_ptr<Transaction> transaction,
                                                       const std::string& sql, const Params& params) {
    // If open throws, transaction is destroyed here and rolls back.
    std::unique_ptr<ResultSet> rs = transaction->open(sql, params);
    rs->discarded_ = std::move(transaction);
    return rs;
}

void Transaction::execute(const std::string& sql, const Params& params) {
    // Names are converted here because executeEach takes its SQL as written.
    executeEach(positionalParams(sql), {params});
}

void Transaction::executeEach(const std::string& sql, const std::vector<Params>& rows) {
    if (!transaction_)
        throw Error("Transaction has ended");
    // No rows means nothing is prepared or run.
    if (rows.empty())
        return;
    guardedOn(state_, [&] {
        Status st;
        Holder<IStatement> stmt{attachment_->prepare(&st, transaction_, 0, sql.c_str(), 1, 0)};
        // If a row fails, the rows before it stay executed inside the still-running transaction;
        // the caller commits or rolls back.
        for (const Params& params : rows) {
            InputMessage in;
            buildInput(attachment_, transaction_, stmt.p, params, in);
            stmt.p->execute(&st, transaction_, in.meta, in.buffer.empty() ? nullptr : in.buffer.data(), nullptr,
                            nullptr);
        }
        stmt.p->free(&st);
        stmt.take();
    });
}

void Transaction::commit() {
    if (!transaction_)
        throw Error("Transaction has ended");
    guardedOn(state_, [&] {
        Status st;
        transaction_->commit(&st);
        // Cleared only after a successful commit; after a failed one, rollback() or the destructor
        // still ends the transaction.
        transaction_ = nullptr;
    });
}

void Transaction::rollback() {
    if (!transaction_)
        return;
    // Cleared before ending, so a failed rollback is not tried again.
    endTransaction(std::exchange(transaction_, nullptr), state_, false);
}

// --------------------------------------------------------------------- Batch

Batch::~Batch() {
    if (statement_) {
        // The statement is freed before the transaction is rolled back; each failure only releases
        // its handle.
        try {
            Status st;
            statement_->free(&st);
        } catch (...) {
            statement_->release();
        }
    }
    if (transaction_) {
        try {
            Status st;
            transaction_->rollback(&st);
        } catch (...) {
            transaction_->release();
        }
    }
}

void Batch::add(const Params& params) {
    if (!statement_)
        throw Error("Batch is already committed");
    // Each row is executed at once inside the batch transaction, and none becomes visible before
    // commit().
    guardedOn(state_, [&] {
        Status st;
        InputMessage in;
        buildInput(attachment_, transaction_, statement_, params, in);
        statement_->execute(&st, transaction_, in.meta, in.buffer.empty() ? nullptr : in.buffer.data(),
                            nullptr, nullptr);
    });
}

void Batch::commit() {
    guardedOn(state_, [&] {
        Status st;
        // The statement is freed before the commit; a field is cleared only after its step
        // succeeds, so a failed commit leaves the transaction for the destructor to roll back, and
        // a second commit() does nothing.
        if (statement_) {
            statement_->free(&st);
            statement_ = nullptr;
        }
        if (transaction_) {
            transaction_->commit(&st);
            transaction_ = nullptr;
        }
    });
}

}  // namespace fb
