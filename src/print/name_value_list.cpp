/*
 * Stores the pairs in a vector and finds a name by a linear SameText scan, so the first matching
 * entry is the one read or replaced.
 */
#include "name_value_list.h"

#include "print_values.h"

namespace print {

int TNameValueList::indexOf(std::string_view name) const {
    for (std::size_t i = 0; i < entries_.size(); ++i)
        if (SameText(entries_[i].first, name))
            return static_cast<int>(i);
    return -1;
}

std::string TNameValueList::Value(std::string_view name) const {
    const int i = indexOf(name);
    return i < 0 ? std::string() : entries_[static_cast<std::size_t>(i)].second;
}

void TNameValueList::SetValue(std::string_view name, std::string_view value) {
    // An existing entry keeps its own spelling of the name; only its value changes.
    const int i = indexOf(name);
    if (i < 0)
        entries_.emplace_back(std::string(name), std::string(value));
    else
        entries_[static_cast<std::size_t>(i)].second = std::string(value);
}

}  // namespace print
