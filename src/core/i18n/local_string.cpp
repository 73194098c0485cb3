#include "core/i18n/local_string.h"

namespace sk {

std::string GetLocalString(int, std::string_view englishDefault) { return std::string(englishDefault); }

}  // namespace sk
