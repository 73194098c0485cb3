#include "core/interchange/import_log.h"

#include <string>

#include "core/app/ui.h"
#include "core/i18n/local_string.h"
#include "core/util/windows1252.h"

namespace sk::vn3 {

ImportLog::ImportLog(const std::filesystem::path& file) : out_(file, std::ios::binary | std::ios::trunc) {
    if (!out_)
        showMessage(GetLocalString(15800, "The import's exception log cannot be written: ") + file.string());
}

void ImportLog::add(std::size_t lineNumber, std::string_view line, std::string_view reason) {
    ++count_;
    if (!out_) return;
    out_ << GetLocalString(15801, "Line ") << lineNumber << ": " << reason << '\n' << fromWindows1252(line) << '\n';
}

}  // namespace sk::vn3
