#pragma once
// Reads just the root components of a template file, without building the whole tree: the
// catalogues need only each template's type and price, and the level and character
// templates are large.
#include <optional>
#include <string>

#include "engine/core/FieldTraits.h"

namespace zorvane::TemplatePeek {

// The root node's "components" array (an empty array when the root has none), or nothing
// when the file cannot be read or is not a JSON object up to that point.
std::optional<zv::Json> RootComponents(const std::string& file);

}  // namespace zorvane::TemplatePeek
