// The document of one company as envelopes and labels print it: the record
// with the formatted address (fullAddress0) and full name (fullName0)
// appended under its company element, so that templates can read them with
// "/company/fullAddress0" and "/company/fullName0".
#pragma once

#include "platform/xml/xml.h"

#include <memory>
#include <string_view>

namespace print {

// Record is the company record as the catalog stores it (code page 1251,
// without a declaration). English chooses the English address form.
// Throws xml::XmlError for a record that is not well-formed.
std::shared_ptr<xml::XmlDocument> MakePrintDocument(std::string_view record, bool english);

}  // namespace print
