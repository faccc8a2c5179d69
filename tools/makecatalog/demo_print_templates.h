// The print templates every demo catalog ships: envelopes and address label
// sheets, kept as UTF-8 sources in data/print-templates/<Language>/ and
// compiled into the builder.
#pragma once

#include <map>
#include <string>
#include <string_view>

namespace makecatalog::demo {

// "PrintTemplates/Envelopes/DL.ptp" -> the file in code page 1251, for the
// catalog of one language. Throws std::runtime_error naming the file and
// line when a template holds a character code page 1251 cannot hold.
std::map<std::string, std::string> printTemplateFiles(bool english);

// One template source in code page 1251; Name is used in the error message.
std::string encodeTemplate(std::string_view name, std::string_view utf8);

}  // namespace makecatalog::demo
