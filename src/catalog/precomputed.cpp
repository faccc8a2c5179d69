/*
 * Packs the catalog's precomputed tables (topic rows, the values of one path per company, and
 * keyword values with their companies) into byte strings, and unpacks them with every read
 * bounds-checked. A pack is a four-byte tag, PackVersion and counts, then records, all as
 * little-endian 32-bit integers, length-prefixed bytes and flag bytes. Each Unpack resets its
 * target and then checks sizes, order and flags. It returns false at the first mismatch and also
 * when bytes are left over, so Pack and Unpack must agree on the layout field for field. The file
 * also reads the field table, which maps record paths to RECORDFIELDS columns, from the database's
 * RECORDFIELDPATHS table.
 */
#include "catalog/precomputed.h"

#include "catalog/paths.h"
#include "platform/fb/fb.h"

#include <algorithm>
#include <cstring>
#include <limits>

namespace catalog {
namespace {

// Each pack kind starts with its own tag followed by PackVersion. Unpacking rejects another kind's
// pack and any other version.
constexpr std::string_view TopicsMagic = "MVTP";
constexpr std::string_view ValuesMagic = "MVPV";
constexpr std::string_view KeywordsMagic = "MVKW";
constexpr std::uint32_t PackVersion = 1;

// The only defined bit of a topic row's flag byte. UnpackTopics rejects a row with any other bit
// set.
constexpr std::uint8_t CompanyNullFlag = 1;

// Little-endian, e.g. 0x01020304 is written as bytes 04 03 02 01.
void putU32(std::string& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}
// Stored as its two's-complement bits, e.g. -1 becomes FF FF FF FF, and i32 casts it back.
void putI32(std::string& out, std::int32_t v) { putU32(out, static_cast<std::uint32_t>(v)); }

// Reads a pack front to back; every read is checked against the end.
class Reader {
public:
    explicit Reader(std::string_view bytes) : m_bytes(bytes) {}

    bool u32(std::uint32_t& v) {
        // Written as remaining < 4 rather than m_pos + 4 > size, so nothing overflows. m_pos only
        // moves after a successful check and never passes the end.
        if (m_bytes.size() - m_pos < 4)
            return false;
        v = 0;
        for (int i = 0; i < 4; ++i)
            v |= static_cast<std::uint32_t>(static_cast<unsigned char>(m_bytes[m_pos + i])) << (8 * i);
        m_pos += 4;
        return true;
    }
    bool i32(std::int32_t& v) {
        std::uint32_t u = 0;
        if (!u32(u))
            return false;
        v = static_cast<std::int32_t>(u);
        return true;
    }
    bool u8(std::uint8_t& v) {
        if (m_pos >= m_bytes.size())
            return false;
        v = static_cast<std::uint8_t>(m_bytes[m_pos++]);
        return true;
    }
    bool bytes(std::size_t n, std::string_view& out) {
        if (m_bytes.size() - m_pos < n)
            return false;
        out = m_bytes.substr(m_pos, n);
        m_pos += n;
        return true;
    }
    bool magic(std::string_view expected) {
        std::string_view got;
        std::uint32_t version = 0;
        // The version is read only after the tag matched, and a pack of any other version fails.
        return bytes(expected.size(), got) && got == expected && u32(version) && version == PackVersion;
    }
    // A count of items of at least MinSize bytes each that can still follow.
    bool count(std::uint32_t& n, std::size_t minSize) {
        // Rejects a count that cannot fit in the bytes left before any reserve uses it, e.g. 100
        // bytes left with minSize 25 allow at most 4 items. minSize must not be zero.
        return u32(n) && static_cast<std::size_t>(n) <= (m_bytes.size() - m_pos) / minSize;
    }
    // Lets the Unpack functions reject trailing bytes after the last record.
    bool atEnd() const { return m_pos == m_bytes.size(); }

private:
    std::string_view m_bytes;
    std::size_t m_pos = 0;
};

// Only spaces are trimmed, not tabs or other blanks.
std::string_view withoutTrailingBlanks(std::string_view s) {
    std::size_t n = s.size();
    while (n > 0 && s[n - 1] == ' ')
        --n;
    return s.substr(0, n);
}

}  // namespace

bool CoverablePath(std::string_view Path) {
    return !Path.empty() && Path.size() <= 255 && Path.find('\'') == std::string_view::npos &&
           !IsTablePath(std::string(Path));
}

int CompareStoredText(std::string_view A, std::string_view B) {
    // "abc  " and "abc" compare as 0, and the sign otherwise follows string_view::compare on the
    // raw bytes.
    return withoutTrailingBlanks(A).compare(withoutTrailingBlanks(B));
}

// --- Topics ----------------------------------------------------------------------

void TTopicRows::Add(TTopicRow Row, std::string_view StoredName) {
    // Names are stored back to back in one buffer, and each row keeps its offset and length. Any
    // NameBegin or NameLength the caller set is overwritten.
    Row.NameBegin = static_cast<std::uint32_t>(Names.size());
    Row.NameLength = static_cast<std::uint32_t>(StoredName.size());
    Names.append(StoredName);
    Rows.push_back(Row);
}

std::string PackTopics(const TTopicRows& Topics) {
    std::string out;
    // 12 bytes of header (tag, version, count) plus 25 fixed bytes per row: five int32 (20), the
    // flag byte (1) and the name length (4). The names come on top.
    out.reserve(12 + Topics.Rows.size() * 25 + Topics.Names.size());
    out.append(TopicsMagic);
    putU32(out, PackVersion);
    putU32(out, static_cast<std::uint32_t>(Topics.Rows.size()));
    for (std::size_t i = 0; i < Topics.Rows.size(); ++i) {
        const TTopicRow& row = Topics.Rows[i];
        putI32(out, row.TopicID);
        putI32(out, row.L);
        putI32(out, row.R);
        // A null company is written as 0 with the flag set, so unpacking can tell it from a real
        // company 0.
        putI32(out, row.CompanyNull ? 0 : row.CompanyID);
        putI32(out, row.Property);
        out.push_back(static_cast<char>(row.CompanyNull ? CompanyNullFlag : 0));
        putU32(out, row.NameLength);
        out.append(Topics.StoredName(i));
    }
    return out;
}

bool UnpackTopics(std::string_view Bytes, TTopicRows& Topics) {
    // Earlier content never mixes in. On a false return the rows read so far stay in Topics.
    Topics = TTopicRows();
    Reader in(Bytes);
    std::uint32_t count = 0;
    if (!in.magic(TopicsMagic) || !in.count(count, 25))
        return false;
    Topics.Rows.reserve(count);
    // The count check has already ensured count * 25 <= size - 12, so this difference cannot wrap.
    Topics.Names.reserve(Bytes.size() - 12 - std::size_t{count} * 25);
    for (std::uint32_t i = 0; i < count; ++i) {
        TTopicRow row;
        std::uint8_t flags = 0;
        std::uint32_t length = 0;
        std::string_view name;
        if (!in.i32(row.TopicID) || !in.i32(row.L) || !in.i32(row.R) || !in.i32(row.CompanyID) ||
            !in.i32(row.Property) || !in.u8(flags) || !in.u32(length) || !in.bytes(length, name))
            return false;
        // A flag byte with any unknown bit makes the whole pack invalid.
        if (flags & ~CompanyNullFlag)
            return false;
        row.CompanyNull = (flags & CompanyNullFlag) != 0;
        // Rows only need L not to decrease: equal L values pass, and any drop fails.
        if (row.CompanyNull)
            row.CompanyID = 0;
        // The builders rely on L order; a pack out of order is not ours.
        if (!Topics.Rows.empty() && Topics.Rows.back().L > row.L)
            return false;
        Topics.Add(row, name);
    }
    // Trailing bytes after the last row make the pack invalid.
    return in.atEnd();
}

// --- Path values -------------------------------------------------------------------

std::int64_t TPathValues::Find(std::int32_t CompanyID) const {
    // The binary search needs Companies ascending, which UnpackPathValues enforces strictly. E.g.
    // Companies {3, 7, 9}: Find(7) is 1 and Find(8) is -1.
    const auto it = std::lower_bound(Companies.begin(), Companies.end(), CompanyID);
    if (it == Companies.end() || *it != CompanyID)
        return -1;
    return it - Companies.begin();
}

std::string PackPathValues(const TPathValues& Values) {
    std::string out;
    out.append(ValuesMagic);
    putU32(out, PackVersion);
    // Each distinct value is stored once, and each company pair stores an index into that list.
    putU32(out, static_cast<std::uint32_t>(Values.Values.size()));
    for (const std::string& value : Values.Values) {
        putU32(out, static_cast<std::uint32_t>(value.size()));
        out.append(value);
    }
    putU32(out, static_cast<std::uint32_t>(Values.Companies.size()));
    for (std::size_t i = 0; i < Values.Companies.size(); ++i) {
        putI32(out, Values.Companies[i]);
        putI32(out, Values.ValueOf[i]);
    }
    return out;
}

bool UnpackPathValues(std::string_view Bytes, TPathValues& Values) {
    Values = TPathValues();
    Reader in(Bytes);
    std::uint32_t valueCount = 0;
    // Each value takes at least its 4-byte length prefix.
    if (!in.magic(ValuesMagic) || !in.count(valueCount, 4))
        return false;
    Values.Values.reserve(valueCount);
    for (std::uint32_t i = 0; i < valueCount; ++i) {
        std::uint32_t length = 0;
        std::string_view value;
        // A value longer than MaxFieldValue rejects the pack before its bytes are read.
        if (!in.u32(length) || length > MaxFieldValue || !in.bytes(length, value))
            return false;
        Values.Values.emplace_back(value);
    }
    std::uint32_t companyCount = 0;
    // Each company pair is 8 bytes: the company ID and its value index.
    if (!in.count(companyCount, 8))
        return false;
    Values.Companies.reserve(companyCount);
    Values.ValueOf.reserve(companyCount);
    for (std::uint32_t i = 0; i < companyCount; ++i) {
        std::int32_t company = 0, value = 0;
        if (!in.i32(company) || !in.i32(value))
            return false;
        // Compared as int64 so that any uint32 value count works. Besides the indices 0 to
        // valueCount - 1, only -1 is accepted.
        if (value < -1 || value >= static_cast<std::int64_t>(valueCount))
            return false;
        // IDs must rise strictly, so duplicates are rejected, which Find's binary search depends
        // on.
        if (!Values.Companies.empty() && Values.Companies.back() >= company)
            return false;
        Values.Companies.push_back(company);
        Values.ValueOf.push_back(value);
    }
    return in.atEnd();
}

// --- Keywords --------------------------------------------------------------------------

void TKeywordValues::Add(std::string Value, const std::vector<std::int32_t>& CompaniesOfValue) {
    // Value i's companies are Companies[Begin[i]] up to Begin[i + 1], as PackKeywords reads them,
    // so Begin carries one entry more than Values.
    Values.push_back(std::move(Value));
    Companies.insert(Companies.end(), CompaniesOfValue.begin(), CompaniesOfValue.end());
    Begin.push_back(static_cast<std::uint32_t>(Companies.size()));
}

std::string PackKeywords(const TKeywordValues& Keywords) {
    std::string out;
    out.reserve(12 + Keywords.Values.size() * 12 + Keywords.Companies.size() * 4);
    out.append(KeywordsMagic);
    putU32(out, PackVersion);
    putU32(out, static_cast<std::uint32_t>(Keywords.Values.size()));
    for (std::size_t i = 0; i < Keywords.Values.size(); ++i) {
        putU32(out, static_cast<std::uint32_t>(Keywords.Values[i].size()));
        out.append(Keywords.Values[i]);
        putU32(out, Keywords.Begin[i + 1] - Keywords.Begin[i]);
        for (std::uint32_t k = Keywords.Begin[i]; k < Keywords.Begin[i + 1]; ++k)
            putI32(out, Keywords.Companies[k]);
    }
    return out;
}

bool UnpackKeywords(std::string_view Bytes, TKeywordValues& Keywords) {
    Keywords = TKeywordValues();
    Reader in(Bytes);
    std::uint32_t valueCount = 0;
    // A value takes at least 8 bytes: its length and its company count.
    if (!in.magic(KeywordsMagic) || !in.count(valueCount, 8))
        return false;
    Keywords.Values.reserve(valueCount);
    Keywords.Begin.reserve(std::size_t{valueCount} + 1);
    for (std::uint32_t i = 0; i < valueCount; ++i) {
        std::uint32_t length = 0, companyCount = 0;
        std::string_view value;
        if (!in.u32(length) || length > MaxFieldValue || !in.bytes(length, value) || !in.count(companyCount, 4))
            return false;
        Keywords.Values.emplace_back(value);
        for (std::uint32_t k = 0; k < companyCount; ++k) {
            std::int32_t company = 0;
            if (!in.i32(company))
                return false;
            // Within one value the IDs must not decrease, but equal neighbours pass, unlike in the
            // path values.
            if (k > 0 && Keywords.Companies.back() > company)
                return false;
            Keywords.Companies.push_back(company);
        }
        // The end offset of this value's companies, and the start of the next value's.
        Keywords.Begin.push_back(static_cast<std::uint32_t>(Keywords.Companies.size()));
    }
    return in.atEnd();
}

// --- Field table ----------------------------------------------------------------------

const std::string* TFieldTable::Column(const std::string& Path) const {
    const auto it = m_columns.find(Path);
    return it == m_columns.end() ? nullptr : &it->second;
}

bool ValidFieldColumn(std::string_view Column) {
    // "F" and then 1 to 5 digits with no leading zero: "F1" and "F12345" pass, while "F", "F0",
    // "F07" and "F123456" fail. Mapped column names are spliced into SQL text by PathExpression.
    if (Column.size() < 2 || Column.size() > 6 || Column[0] != 'F' || Column[1] == '0')
        return false;
    return std::all_of(Column.begin() + 1, Column.end(), [](char c) { return c >= '0' && c <= '9'; });
}

bool HasTable(fb::Connection& Connection, std::string_view Table) {
    // The name is compared with the stored relation name as given, so Table must be spelled as the
    // catalog stores it.
    auto rows = Connection.open("SELECT COUNT(*) FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = ?",
                                {fb::Param::text(std::string(Table))});
    const bool found = rows->next() && rows->getInt(0) > 0;
    rows->close();
    return found;
}

std::string ReadPack(fb::Connection& Connection, const std::string& Sql, const std::vector<fb::Param>& Params) {
    auto rows = Connection.open(Sql, Params);
    // Only the first column of the first row is read. No row gives an empty string, which every
    // Unpack rejects at the tag.
    std::string bytes = rows->next() ? rows->getBlob(0) : std::string();
    rows->close();
    return bytes;
}

TFieldTable LoadFieldTable(fb::Connection& Connection) {
    TFieldTable table;
    // Without both tables the field table stays empty, and every record path is read through
    // SUPERSELECT.
    if (!HasTable(Connection, FieldPathsTable) || !HasTable(Connection, FieldsTable))
        return table;
    auto rows = Connection.open("SELECT Path, ColumnName FROM RECORDFIELDPATHS");
    while (rows->next()) {
        std::string path = rows->getText(0);
        std::string column = rows->getText(1);
        // Rows whose path or column fails the checks are skipped without error.
        if (CoverablePath(path) && ValidFieldColumn(column))
            table.Add(std::move(path), std::move(column));
    }
    rows->close();
    // The upper-cased table is used only when at least one path is mapped and the catalog has that
    // table.
    table.SetUpper(!table.Empty() && HasTable(Connection, UpperFieldsTable));
    return table;
}

}  // namespace catalog
