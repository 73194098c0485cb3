#include "core/interchange/list_transfer.h"

#include "core/app/ui.h"
#include "core/i18n/local_string.h"
#include "core/reports/output_file.h"
#include "core/screens/message_lines.h"

namespace sk::vn3 {

bool writeTransferFile(const std::filesystem::path& target, const std::function<bool(Output&)>& write) {
    std::error_code error;
    if (std::filesystem::exists(target, error) &&
        !askYesNo(target.filename().string() + GetLocalString(13600, " already exists.  Overwrite ?")))
        return false;
    const auto failure = reports::replaceFile(target, [&](const std::filesystem::path& temporary) {
        try {
            Output out(temporary);
            if (!write(out)) return false;
            out.close();
            return true;
        } catch (const std::exception&) {
            return false;
        }
    });
    if (failure) showMessage(*failure);
    return !failure;
}

bool confirmNameChange(std::string_view kindName, std::string_view fromName, std::string_view toName) {
    if (fromName == toName) return true;
    return askYesNo(joinLines({GetLocalString(13601, "You have changed the ") + std::string(kindName) +
                                   GetLocalString(13602, " name from ") + std::string(fromName) +
                                   GetLocalString(13603, " to ") + std::string(toName),
                               GetLocalString(13604, "Do you want to continue with this new name?")}));
}

bool confirmReplace(std::string_view name, std::string_view kindWord) {
    const bool yes = askYesNo(std::string(name) +
                              GetLocalString(13605, " already exists.  Do you want to replace the existing") +
                              std::string(kindWord) + std::string(name) +
                              GetLocalString(13606, " with the records in this import file ?"));
    if (!yes) showImportCanceled();
    return yes;
}

void showImportCanceled() { showMessage(GetLocalString(13607, "User canceled import.")); }

}  // namespace sk::vn3
