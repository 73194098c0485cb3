#include "core/interchange/import_zip.h"

#include <algorithm>

#include "core/app/paths.h"
#include "core/app/ui.h"
#include "core/backup/zip_archive.h"
#include "core/i18n/local_string.h"
#include "core/interchange/meet_event_file.h"
#include "core/util/text.h"

namespace sk {
namespace fs = std::filesystem;

namespace {

std::string fileNameOf(const std::string& member) { return member.substr(member.find_last_of('/') + 1); }

}  // namespace

std::optional<std::vector<fs::path>> unpackInterchangeFiles(const fs::path& zip) {
    const auto failed = [](const backup::ZipError& error) -> std::optional<std::vector<fs::path>> {
        showMessage(GetLocalString(14067, "There was an error extracting from your ZIP file.  Error: ") +
                    backup::describe(error));
        return std::nullopt;
    };
    auto reader = backup::ZipReader::open(zip);
    if (!reader) return failed(reader.error());
    reader->setUnpackLimit(kImportUnpackLimit);
    const fs::path folder = importWorkFolder();
    if (!paths::ensureFolder(folder)) return failed({backup::ZipErrorKind::CannotWrite, folder, {}, {}});
    std::vector<fs::path> files;
    for (const backup::ZipEntry& entry : reader->entries()) {
        if (!lowerCased(entry.name).ends_with(".tcl")) continue;
        auto file = reader->extract(entry.name, folder);
        if (!file) return failed(file.error());
        files.push_back(std::move(file.value()));
    }
    if (files.empty()) {
        showMessage(GetLocalString(15864, "No interchange files (.tcl) were found in the selected Zip file."));
        return std::nullopt;
    }
    return files;
}

std::optional<fs::path> interchangeFileToImport(const fs::path& source, std::string_view member) {
    if (lowerCased(source.extension().string()) != ".zip") return source;
    const auto files = unpackInterchangeFiles(source);
    if (!files) return std::nullopt;
    if (member.empty() && files->size() == 1) return files->front();
    const auto chosen = std::find_if(files->begin(), files->end(), [&](const fs::path& file) {
        return sameName(file.filename().string(), fileNameOf(std::string(member)));
    });
    if (member.empty() || chosen == files->end()) {
        std::string names;
        for (const fs::path& file : *files) names += "\r\n" + file.filename().string();
        showMessage(GetLocalString(15865, "Choose one of the files of the zip:") + names);
        return std::nullopt;
    }
    return *chosen;
}

}  // namespace sk
