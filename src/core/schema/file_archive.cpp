#include "core/schema/file_archive.h"

#include <zip.h>

#include <stdexcept>
#include <string>

namespace sk::schema {
namespace {

std::string openFailure(int code) {
    zip_error_t error;
    zip_error_init_with_code(&error, code);
    std::string text = zip_error_strerror(&error);
    zip_error_fini(&error);
    return text;
}

}  // namespace

void archiveFile(const std::filesystem::path& file, const std::filesystem::path& zip) {
    auto partial = zip;
    partial += ".partial";
    int code = 0;
    zip_t* archive = zip_open(partial.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &code);
    if (!archive) throw std::runtime_error(openFailure(code) + ": " + partial.string());

    zip_source_t* source = zip_source_file(archive, file.c_str(), 0, -1);
    if (!source || zip_file_add(archive, file.filename().c_str(), source, ZIP_FL_ENC_UTF_8) < 0) {
        const std::string reason = zip_strerror(archive);
        if (source) zip_source_free(source);
        zip_discard(archive);
        std::filesystem::remove(partial);
        throw std::runtime_error(reason + ": " + file.string());
    }
    if (zip_close(archive) < 0) {
        const std::string reason = zip_strerror(archive);
        zip_discard(archive);
        std::filesystem::remove(partial);
        throw std::runtime_error(reason + ": " + zip.string());
    }
    std::filesystem::rename(partial, zip);
}

}  // namespace sk::schema
