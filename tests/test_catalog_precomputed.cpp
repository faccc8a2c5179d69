// The precomputed tables without a database: the packs and their reading of
// damaged bytes, the order of stored text, covered paths in statements.
#include "catalog/paths.h"
#include "catalog/precomputed.h"
#include "catalog/search_match.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using catalog::TKeywordValues;
using catalog::TPathValues;
using catalog::TTopicRow;
using catalog::TTopicRows;

// Three rows nested by L and R: topic 1 spans 1..6 and holds rows 2..3 and 4..5, listed by
// ascending L. The sample covers company ID 0 and a negative ID with CompanyNull false, an empty
// name, and a name stored scrambled.
TTopicRows sampleTopics() {
    TTopicRows topics;
    TTopicRow topic;
    topic.TopicID = 1;
    topic.L = 1;
    topic.R = 6;
    topics.Add(topic, "\xcc\xe5\xe4\xe8\xf6\xe8\xed\xe0");  // Медицина
    TTopicRow company;
    company.TopicID = 2;
    company.L = 2;
    company.R = 3;
    company.CompanyNull = false;
    company.CompanyID = 0;  // 0 is a company, not a NULL
    company.Property = 6;
    topics.Add(company, "\x7f\x01\x02");  // stored scrambled
    TTopicRow unnamed;
    unnamed.TopicID = 3;
    unnamed.L = 4;
    unnamed.R = 5;
    unnamed.CompanyNull = false;
    unnamed.CompanyID = -7;
    topics.Add(unnamed, "");
    return topics;
}

TEST(TopicsPack, RoundTripKeepsEveryField) {
    const TTopicRows topics = sampleTopics();
    TTopicRows read;
    ASSERT_TRUE(catalog::UnpackTopics(catalog::PackTopics(topics), read));
    ASSERT_EQ(read.Rows.size(), topics.Rows.size());
    for (std::size_t i = 0; i < topics.Rows.size(); ++i) {
        const TTopicRow& a = topics.Rows[i];
        const TTopicRow& b = read.Rows[i];
        EXPECT_EQ(a.TopicID, b.TopicID);
        EXPECT_EQ(a.L, b.L);
        EXPECT_EQ(a.R, b.R);
        EXPECT_EQ(a.CompanyNull, b.CompanyNull);
        // A NULL company is not kept with its ID: whatever the row held, it reads back as 0.
        EXPECT_EQ(a.CompanyNull ? 0 : a.CompanyID, b.CompanyID);
        EXPECT_EQ(a.Property, b.Property);
        // Stored names are compared as raw bytes, so the scrambled name must survive unchanged.
        EXPECT_EQ(topics.StoredName(i), read.StoredName(i));
    }
}

TEST(PathValuesPack, RoundTripKeepsValuesAndNulls) {
    TPathValues values;
    // The 4000-byte value is the longest a pack accepts; one of 4001 bytes is refused in
    // DamagedBytesAreRefused.
    values.Values = {"\xcc\xe8\xed\xf1\xea", "", std::string(4000, 'x')};
    values.Companies = {-3, 0, 5, 9};
    // Companies ascend, and ValueOf gives each company's index into Values, with -1 for a NULL
    // value.
    values.ValueOf = {2, -1, 0, 1};
    TPathValues read;
    ASSERT_TRUE(catalog::UnpackPathValues(catalog::PackPathValues(values), read));
    EXPECT_EQ(read.Values, values.Values);
    EXPECT_EQ(read.Companies, values.Companies);
    EXPECT_EQ(read.ValueOf, values.ValueOf);
    // Find returns the company's position in Companies, not its value index. Company 5 is at
    // position 2, -3 is at position 0, and 6 is absent, giving -1.
    EXPECT_EQ(read.Find(5), 2);
    EXPECT_EQ(read.Find(6), -1);
    EXPECT_EQ(read.Find(-3), 0);
}

TKeywordValues sampleKeywords() {
    TKeywordValues keywords;
    // Each keyword goes with its own list of companies. The empty keyword has none, and company 8
    // repeats in the last list.
    keywords.Add("\xec\xe5\xe4\xe8\xf6\xe8\xed\xe0", {3, 8, 20});  // медицина
    keywords.Add("", {});
    keywords.Add("\xc2\xd0\xc0\xd7 ", {-4, 8, 8});  // "ВРАЧ ", trailing blank kept; a row twice
    return keywords;
}

TEST(KeywordsPack, RoundTripKeepsKeywordsAndTheirCompanies) {
    const TKeywordValues keywords = sampleKeywords();
    TKeywordValues read;
    ASSERT_TRUE(catalog::UnpackKeywords(catalog::PackKeywords(keywords), read));
    EXPECT_EQ(read.Values, keywords.Values);
    // Begin turns the list lengths 3, 0 and 3 into running offsets 0, 3, 3, 6. Keyword i's
    // companies are Companies[Begin[i], Begin[i+1]), so Begin has one entry more than Values.
    EXPECT_EQ(read.Begin, (std::vector<std::uint32_t>{0, 3, 3, 6}));
    EXPECT_EQ(read.Companies, keywords.Companies);
}

// Each word needs a keyword matching it; a company comes once for each of
// its keyword rows matching the first word.
TEST(KeywordsPack, AWordMatchesThroughAnyOfItsKeywords) {
    TKeywordValues upper;
    upper.Add("MEDICINE", {1, 4, 7});
    upper.Add("MEDIC", {2, 2, 4});
    upper.Add("DOCTOR", {4, 7, 9});
    upper.Add("DOCTOR ", {2});
    struct Case {
        std::vector<std::string> patterns;
        std::vector<std::int32_t> expected;
    };
    // Example: "MEDIC%" matches MEDICINE {1,4,7} and MEDIC {2,2,4}, merged to {1,2,2,4,4,7}. A
    // second word "DOCTOR" keeps those found in DOCTOR {4,7,9}, giving {4,4,7}. Reversed, DOCTOR's
    // rows {4,7,9} lose 9, which no MEDIC% keyword holds. "_" matches one byte, here the blank of
    // "DOCTOR ".
    const std::vector<Case> cases = {
        {{}, {}},
        {{"MEDIC"}, {2, 2, 4}},
        {{"MEDIC%"}, {1, 2, 2, 4, 4, 7}},
        {{"MEDIC%", "DOCTOR"}, {4, 4, 7}},
        {{"DOCTOR", "MEDIC%"}, {4, 7}},
        {{"DOCTOR_"}, {2}},  // a trailing blank is a byte like any other
        {{"%"}, {1, 2, 2, 2, 4, 4, 4, 7, 7, 9}},
        {{"MEDIC%", "NURSE"}, {}},
        {{"medic"}, {}},  // patterns come upper-cased
    };
    for (const Case& c : cases) {
        std::string what;
        for (const std::string& p : c.patterns)
            what += p + "|";
        // The message joins the patterns with '|' so a failing case can be identified.
        EXPECT_EQ(catalog::KeywordMatches(upper, c.patterns), c.expected) << what;
    }
}

// Whatever a damaged catalog holds, reading a pack either gives all of it or
// says no; the program then reads the tables themselves.
TEST(Packs, DamagedBytesAreRefused) {
    const std::string topics = catalog::PackTopics(sampleTopics());
    TPathValues sample;
    sample.Values = {"a", "b"};
    sample.Companies = {1, 2};
    sample.ValueOf = {0, 1};
    const std::string values = catalog::PackPathValues(sample);
    const std::string keywords = catalog::PackKeywords(sampleKeywords());
    // Twelve header bytes come first, with magic, version and count at offsets 0, 4 and 8, as the
    // cases patch them. Then come the first keyword's 4-byte length and its 8 bytes.
    const std::size_t firstList = 12 + 4 + 8;  // the first keyword's company count

    // Overwrites with.size() bytes in place, so the pack keeps its length unless a case cuts or
    // extends it.
    const auto patched = [](std::string bytes, std::size_t at, std::string with) {
        bytes.replace(at, with.size(), with);
        return bytes;
    };
    enum Pack { Topics, Values, Keywords };
    struct Case {
        const char* what;
        std::string bytes;
        Pack pack;
    };
    // Each case damages one part of an otherwise valid pack, or gives a valid pack whose value or
    // keyword is longer than allowed. An empty string is refused for every kind of pack.
    const std::vector<Case> cases = {
        {"empty", "", Topics},
        {"empty values", "", Values},
        {"cut in the middle", topics.substr(0, topics.size() / 2), Topics},
        {"one byte short", topics.substr(0, topics.size() - 1), Topics},
        {"one byte more", topics + "x", Topics},
        {"other magic", patched(topics, 0, "XXXX"), Topics},
        {"other version", patched(topics, 4, std::string("\x02\0\0\0", 4)), Topics},
        {"count beyond the bytes", patched(topics, 8, std::string("\xff\xff\xff\x0f", 4)), Topics},
        {"unknown flag", patched(topics, 12 + 20, "\x02"), Topics},
        {"name longer than the pack", patched(topics, 12 + 21, std::string("\xff\xff\xff\xff", 4)), Topics},
        {"values cut", values.substr(0, values.size() - 3), Values},
        {"value index beyond the values", patched(values, values.size() - 4, std::string("\x02\0\0\0", 4)), Values},
        {"value index below -1", patched(values, values.size() - 4, std::string("\xfe\xff\xff\xff", 4)), Values},
        {"companies out of order", patched(values, values.size() - 8, std::string("\x01\0\0\0", 4)), Values},
        {"value length beyond the bytes", patched(values, 12, std::string("\xa1\x0f\0\0", 4)), Values},
        {"value longer than SUPERSELECT gives", [] {
             TPathValues long_;
             long_.Values = {std::string(4001, 'x')};
             return catalog::PackPathValues(long_);
         }(), Values},
        {"empty keywords", "", Keywords},
        {"keywords cut", keywords.substr(0, keywords.size() - 2), Keywords},
        {"keywords with a byte more", keywords + "x", Keywords},
        {"keywords as another pack", patched(keywords, 0, "MVPV"), Keywords},
        {"company count beyond the bytes", patched(keywords, firstList, std::string("\x40\0\0\0", 4)), Keywords},
        {"companies of a keyword out of order", patched(keywords, firstList + 8, std::string("\x02\0\0\0", 4)),
         Keywords},
        {"keyword longer than a value can be", [] {
             TKeywordValues long_;
             long_.Add(std::string(4001, 'x'), {1});
             return catalog::PackKeywords(long_);
         }(), Keywords},
    };
    for (const Case& c : cases) {
        TTopicRows topicsRead;
        TPathValues valuesRead;
        TKeywordValues keywordsRead;
        // Selects the unpacker for the pack kind; every one of them must answer false.
        const bool read = c.pack == Topics   ? catalog::UnpackTopics(c.bytes, topicsRead)
                          : c.pack == Values ? catalog::UnpackPathValues(c.bytes, valuesRead)
                                             : catalog::UnpackKeywords(c.bytes, keywordsRead);
        EXPECT_FALSE(read) << c.what;
    }
}

TEST(Packs, TopicRowsOutOfLOrderAreRefused) {
    TTopicRows topics = sampleTopics();
    // Swapping gives L values 4, 2, 1. PackTopics writes the rows as they are, and only
    // UnpackTopics refuses them.
    std::swap(topics.Rows[0].L, topics.Rows[2].L);
    TTopicRows read;
    EXPECT_FALSE(catalog::UnpackTopics(catalog::PackTopics(topics), read));
}

// The database's order of text (checked against the engine in
// test_precomputed_db): trailing blanks do not count, a value comes before
// the longer ones it starts, bytes compare without sign.
TEST(StoredText, OrderIsTheDatabases) {
    struct Case {
        std::string a, b;
        int sign;
    };
    // Trailing blanks are dropped before comparing, so "a" equals "a " while " a" sorts before
    // "a". A value sorts before any longer value it begins, so "a" < "a\x01" and "\x01" > "".
    // After that, bytes compare unsigned: "\xa8" is above "z", and "ab" is above "a\tb" because
    // 'b' is above '\t'.
    const std::vector<Case> cases = {
        {"a", "a ", 0},       {"", "   ", 0},       {"a", "a\x01", -1}, {"a\x01", "a\t", -1},
        {"a\t", "a\tb", -1},  {"A", "a", -1},       {"z", "\xa8", -1},  {"\xc0", "\xe0", -1},
        {"\xe0", "\xff", -1}, {" a", "a", -1},      {"\x01", "", 1},    {"ab", "a\tb", 1},
    };
    for (const Case& c : cases) {
        const int ab = catalog::CompareStoredText(c.a, c.b);
        const int ba = catalog::CompareStoredText(c.b, c.a);
        // Only the sign counts, and swapping the arguments must flip it.
        EXPECT_EQ((ab > 0) - (ab < 0), c.sign) << c.a << " / " << c.b;
        EXPECT_EQ((ba > 0) - (ba < 0), -c.sign) << c.b << " / " << c.a;
    }
}

TEST(FieldTable, OnlyPathsTheStatementCouldTakeAreCovered) {
    // A path is coverable only if it is non-empty, has at most 255 bytes, is not a db: table path
    // and holds no quote.
    EXPECT_TRUE(catalog::CoverablePath("name"));
    EXPECT_TRUE(catalog::CoverablePath("address/street"));
    EXPECT_FALSE(catalog::CoverablePath(""));
    EXPECT_FALSE(catalog::CoverablePath("db:keywords/keyword"));
    EXPECT_FALSE(catalog::CoverablePath("na'me"));
    EXPECT_FALSE(catalog::CoverablePath(std::string(256, 'a')));
    EXPECT_TRUE(catalog::CoverablePath(std::string(255, 'a')));

    // A valid column is an upper-case F followed by 1 to 5 digits with no leading zero and nothing
    // after them.
    for (const char* column : {"F1", "F9", "F10", "F12345"})
        EXPECT_TRUE(catalog::ValidFieldColumn(column)) << column;
    for (const char* column : {"", "F", "F0", "F01", "G1", "F1 ", "F1;--", "f1", "F123456", "F1)"})
        EXPECT_FALSE(catalog::ValidFieldColumn(column)) << column;
}

TEST(FieldTable, CoveredRecordPathsReadRecordFields) {
    catalog::TFieldTable fields;
    fields.Add("name", "F2");
    fields.Add("street", "F1");
    // A covered path reads its column from RECORDFIELDS. An uncovered path, or a null table, gives
    // the same expression as a call without a table.
    EXPECT_EQ(catalog::PathExpression("name", &fields), "RECORDFIELDS.F2");
    EXPECT_EQ(catalog::PathExpression("phone", &fields), catalog::PathExpression("phone"));
    EXPECT_EQ(catalog::PathExpression("name", nullptr), catalog::PathExpression("name"));

    // One join for any number of covered paths, after the tables.
    const std::vector<std::string> paths = {"name", "db:keywords/keyword", "street", "phone"};
    // The db: path brings keywords and SEARCH_TEMP, and RECORDFIELDS is added once, after them,
    // for both covered paths.
    EXPECT_EQ(catalog::PathTablesFrom(paths, &fields), ", keywords, SEARCH_TEMP, RECORDFIELDS");
    EXPECT_EQ(catalog::PathTablesJoin(paths, &fields),
              " AND Companies.CompanyID = keywords.CompanyID AND Companies.CompanyID = RECORDFIELDS.CompanyID");
    // Nothing covered: the statement is the one without the table.
    const std::vector<std::string> uncovered = {"phone", "db:keywords/keyword"};
    EXPECT_EQ(catalog::PathTablesFrom(uncovered, &fields), catalog::PathTablesFrom(uncovered));
    EXPECT_EQ(catalog::PathTablesJoin(uncovered, &fields), catalog::PathTablesJoin(uncovered));
    // A table path naming the table itself already joins it.
    const std::vector<std::string> named = {"name", "db:RecordFields/F1"};
    // The db:RecordFields path already adds RecordFields, so no second RECORDFIELDS is added.
    EXPECT_EQ(catalog::PathTablesFrom(named, &fields), ", RecordFields");
}

TEST(FieldTable, SearchesReadTheUpperCasedTableWhenTheCatalogHasIt) {
    catalog::TFieldTable fields;
    fields.Add("name", "F2");
    const std::vector<std::string> paths = {"name", "db:keywords/keyword", "phone"};
    const std::string superselect = "UPPER(" + catalog::PathExpression("phone") + ")";

    // Without RECORDFIELDSUPPER (or without any table) searches fold as they go.
    EXPECT_EQ(catalog::SearchExpression("name", &fields), "UPPER(RECORDFIELDS.F2)");
    EXPECT_EQ(catalog::SearchExpression("phone", &fields), superselect);
    EXPECT_EQ(catalog::SearchExpression("name", nullptr), "UPPER(" + catalog::PathExpression("name") + ")");
    EXPECT_EQ(catalog::SearchTablesFrom(paths, &fields), catalog::PathTablesFrom(paths, &fields));
    EXPECT_EQ(catalog::SearchTablesJoin(paths, nullptr), catalog::PathTablesJoin(paths));

    // Once the table has the upper-cased copy, covered paths read RECORDFIELDSUPPER directly
    // without UPPER(). Uncovered and db: paths still fold with UPPER().
    fields.SetUpper(true);
    EXPECT_EQ(catalog::SearchExpression("name", &fields), "RECORDFIELDSUPPER.F2");
    EXPECT_EQ(catalog::SearchExpression("phone", &fields), superselect);
    EXPECT_EQ(catalog::SearchExpression("db:keywords/keyword", &fields), "UPPER(keywords.keyword)");
    EXPECT_EQ(catalog::SearchTablesFrom(paths, &fields), ", keywords, SEARCH_TEMP, RECORDFIELDSUPPER");
    EXPECT_EQ(catalog::SearchTablesJoin(paths, &fields),
              " AND Companies.CompanyID = keywords.CompanyID AND Companies.CompanyID = RECORDFIELDSUPPER.CompanyID");
    const std::vector<std::string> uncovered = {"phone"};
    // With no covered path and no db: path, no table is added at all.
    EXPECT_EQ(catalog::SearchTablesFrom(uncovered, &fields), "");
    // Index statements keep the plain values.
    EXPECT_EQ(catalog::PathTablesFrom(paths, &fields), ", keywords, SEARCH_TEMP, RECORDFIELDS");
}

}  // namespace
