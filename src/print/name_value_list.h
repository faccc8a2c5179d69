// An ordered list of name=value pairs whose names match without regard to
// letter case (code page 1251): the values handed to a print run, the list of
// templates by title.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace print {

class TNameValueList {
public:
    using Entry = std::pair<std::string, std::string>;

    // The value of the first entry named Name; empty when there is none.
    std::string Value(std::string_view name) const;
    // Replaces the value of the entry named Name in its place, or appends one.
    void SetValue(std::string_view name, std::string_view value);
    bool Contains(std::string_view name) const { return indexOf(name) >= 0; }
    int IndexOfName(std::string_view name) const { return indexOf(name); }

    const std::vector<Entry>& Entries() const { return entries_; }
    std::size_t Count() const { return entries_.size(); }
    bool Empty() const { return entries_.empty(); }
    void Clear() { entries_.clear(); }

private:
    int indexOf(std::string_view name) const;
    std::vector<Entry> entries_;
};

}  // namespace print
