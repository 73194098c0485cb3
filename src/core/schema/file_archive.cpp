#include "core/schema/file_archive.h"

#include <stdexcept>

#include "core/backup/zip_archive.h"

namespace sk::schema {

void archiveFile(const std::filesystem::path& file, const std::filesystem::path& zip) {
    const auto written = backup::writeZip(zip, {backup::ZipMember::fromFile(file)});
    if (!written) throw std::runtime_error(backup::describe(written.error()));
}

}  // namespace sk::schema
