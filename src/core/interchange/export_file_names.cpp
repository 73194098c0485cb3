#include "core/interchange/export_file_names.h"

#include <unistd.h>

#include <array>
#include <filesystem>

#include "core/app/ui.h"
#include "core/i18n/local_string.h"
#include "core/util/text.h"
#include "core/util/trim.h"

namespace sk {

bool exportFolderReady(const std::filesystem::path& folder) {
    std::error_code ec;
    const bool ready = std::filesystem::is_directory(folder, ec) && ::access(folder.c_str(), W_OK) == 0;
    if (!ready) showMessage(GetLocalString(14040, "Drive ") + folder.string() + GetLocalString(14041, ": is not ready."));
    return ready;
}

std::string GetFileName(std::string_view folder, std::string_view prefix, std::string_view suffix, bool twoDigits) {
    const int digits = twoDigits ? 2 : 3;
    const int last = twoDigits ? 99 : 999;
    std::string stem(folder);
    if (!stem.empty() && stem.back() != '/') stem += '/';
    stem += prefix;
    const auto numbered = [&](int n) { return stem + zeroPadded(n, digits) + std::string(suffix); };
    for (int n = 1; n <= last; ++n) {
        std::error_code ec;
        const std::string name = numbered(n);
        if (!std::filesystem::exists(name, ec)) return name;
    }
    const std::string first = numbered(1);
    const std::string question = GetLocalString(14020, "All ") + std::to_string(last) +
                                 GetLocalString(14021, " file names have been used.") + "\r\n" +
                                 GetLocalString(14022, "Do you wish to overwrite the first one, ") + first + "?";
    if (ui().ask(question, GetLocalString(14023, "Overwrite?"), Buttons::YesNo, Icon::Question) == Answer::Yes)
        return first;
    return {};
}

std::string entriesFileName(std::string_view meetName, Date start) {
    static constexpr std::array<const char*, 12> kMonths{"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                         "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    std::string name;
    for (const char c : meetName) {
        if (c == '.' || c == '"') continue;
        const bool replaced = c == '\\' || c == '/' || c == '\'' || c == ':' || c == '|' || c == '&';
        name += replaced ? '-' : c;
    }
    const unsigned month = static_cast<unsigned>(start.month());
    return std::string(trimmed(name)) + "-" + zeroPadded(static_cast<unsigned>(start.day()), 2) +
           kMonths.at(month - 1) + std::to_string(static_cast<int>(start.year())) + "-Entries.tcl";
}

}  // namespace sk
