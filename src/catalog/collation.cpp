/*
 * Holds the shared tables and helpers for comparing cp1251 text. A table, built once, maps each
 * byte to one UTF-16 unit and to its upper-case byte. A Russian ICU collator is built once and
 * then cloned for each thread. UpperCase1251, CompareText1251 and SameText1251 use only the byte
 * tables. CompareRussian and AppendRussianSortKey first widen the bytes to UTF-16 and then go
 * through the calling thread's collator.
 */
#include "collation.h"

#include <algorithm>
#include <array>
#include <memory>
#include <stdexcept>
#include <vector>

#include <unicode/coll.h>
#include <unicode/locid.h>
#include <unicode/uchar.h>
#include <unicode/ucnv.h>

namespace catalog {
namespace {

// cp1251 is a single-byte code page, so the ICU converter is asked once for
// every byte and the rest is table look-ups: no converter state to share,
// which keeps the helpers safe to call from any thread.
struct Tables {
    // Holds one UTF-16 unit per byte. A byte that the converter cannot turn into exactly one unit
    // maps to U+FFFD.
    std::array<UChar, 256> toUtf16{};
    // Holds the upper-case partner of each byte. A byte keeps itself when it has no upper case, or
    // when its upper case has no cp1251 byte.
    std::array<unsigned char, 256> upper{};
    std::unique_ptr<icu::Collator> russian;

    Tables() {
        UErrorCode status = U_ZERO_ERROR;
        UConverter* cnv = ucnv_open("windows-1251", &status);
        if (U_FAILURE(status))
            throw std::runtime_error("ICU: no windows-1251 converter");
        for (int b = 0; b < 256; ++b) {
            const char byte = static_cast<char>(b);
            UChar u[4] = {};
            status = U_ZERO_ERROR;
            const int32_t n = ucnv_toUChars(cnv, u, 4, &byte, 1, &status);
            toUtf16[b] = (U_SUCCESS(status) && n == 1) ? u[0] : 0xFFFD;
        }
        ucnv_close(cnv);

        for (int b = 0; b < 256; ++b) {
            upper[b] = static_cast<unsigned char>(b);
            const auto up = static_cast<UChar>(u_toupper(toUtf16[b]));
            if (up == toUtf16[b])
                continue;
            // The first byte whose character equals the upper case is taken. When no byte matches,
            // upper[b] stays b.
            for (int c = 0; c < 256; ++c)
                if (toUtf16[c] == up) {
                    upper[b] = static_cast<unsigned char>(c);
                    break;
                }
        }

        status = U_ZERO_ERROR;
        russian.reset(icu::Collator::createInstance(icu::Locale("ru"), status));
        if (U_FAILURE(status) || !russian)
            throw std::runtime_error("ICU: no Russian collator");
        // At tertiary strength, letter case counts, so two names that differ only in case do not
        // compare equal.
        russian->setStrength(icu::Collator::TERTIARY);
    }
};

// The tables are built on the first call from any helper. If the constructor throws, the next call
// tries again, as the language requires for a local static.
const Tables& tables() {
    static const Tables t;
    return t;
}

// The Russian collator of the calling thread: names are ordered on worker
// threads too (the catalog cache), and each thread works on a clone of its own.
const icu::Collator& russianCollator(const Tables& t) {
    // Each thread clones the shared collator once, on its first call, and keeps the clone until
    // the thread ends.
    thread_local const std::unique_ptr<icu::Collator> own(t.russian->clone());
    if (!own)
        throw std::runtime_error("ICU: no Russian collator");
    return *own;
}

// The output has the same length as the input, because each cp1251 byte is exactly one UTF-16
// unit.
std::vector<UChar> toUtf16(const Tables& t, std::string_view s) {
    std::vector<UChar> out(s.size());
    for (size_t i = 0; i < s.size(); ++i)
        out[i] = t.toUtf16[static_cast<unsigned char>(s[i])];
    return out;
}

}  // namespace

std::string UpperCase1251(std::string_view s) {
    const Tables& t = tables();
    std::string out(s);
    for (char& c : out)
        c = static_cast<char>(t.upper[static_cast<unsigned char>(c)]);
    return out;
}

// Orders text by upper-case byte values, not by the collator. For example, "abc" against "ABD"
// gives 'C' - 'D' = -1. The result can be any negative or positive number. A prefix sorts first,
// so "AB" comes before "abc".
int CompareText1251(std::string_view a, std::string_view b) {
    const Tables& t = tables();
    const size_t n = std::min(a.size(), b.size());
    for (size_t i = 0; i < n; ++i) {
        const int ca = t.upper[static_cast<unsigned char>(a[i])];
        const int cb = t.upper[static_cast<unsigned char>(b[i])];
        if (ca != cb)
            return ca - cb;
    }
    return a.size() < b.size() ? -1 : (a.size() > b.size() ? 1 : 0);
}

bool SameText1251(std::string_view a, std::string_view b) {
    // The sizes are compared first, so strings of different lengths skip the byte loop.
    return a.size() == b.size() && CompareText1251(a, b) == 0;
}

int CompareRussian(const std::string& a, const std::string& b) {
    const Tables& t = tables();
    const std::vector<UChar> ua = toUtf16(t, a);
    const std::vector<UChar> ub = toUtf16(t, b);
    UErrorCode status = U_ZERO_ERROR;
    const UCollationResult r =
        russianCollator(t).compare(ua.data(), static_cast<int32_t>(ua.size()), ub.data(),
                           static_cast<int32_t>(ub.size()), status);
    if (U_FAILURE(status))
        throw std::runtime_error("ICU: comparison failed");
    // ICU returns -1, 0 or 1 here.
    return static_cast<int>(r);
}

// Appends the collator's sort key for name to pool, after the bytes already there, so the keys of
// many names can lie back to back. Comparing two keys byte by byte gives the same order as the
// collator.
void AppendRussianSortKey(std::string_view name, std::string& pool) {
    const Tables& t = tables();
    const std::vector<UChar> text = toUtf16(t, name);
    const std::size_t start = pool.size();
    // This is the first guess at the key size; a 5-byte name, for example, gets 36 bytes.
    std::size_t room = name.size() * 4 + 16;
    for (;;) {
        pool.resize(start + room);
        const int32_t needed =
            russianCollator(t).getSortKey(text.data(), static_cast<int32_t>(text.size()),
                                  reinterpret_cast<uint8_t*>(pool.data() + start), static_cast<int32_t>(room));
        if (needed <= 0)
            throw std::runtime_error("ICU: no sort key");
        // When the key fits, pool is cut to start + needed. Otherwise needed is the full size, and
        // the next pass of the loop asks again with exactly that much room.
        if (static_cast<std::size_t>(needed) <= room) {
            pool.resize(start + static_cast<std::size_t>(needed));
            return;
        }
        room = static_cast<std::size_t>(needed);
    }
}

}  // namespace catalog
