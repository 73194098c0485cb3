#include "core/app/conversion_offer.h"

#include <exception>

#include "core/app/open_database.h"
#include "core/app/session.h"
#include "core/app/ui.h"
#include "core/i18n/local_string.h"
#include "core/schema/convert_database.h"
#include "core/schema/layout_version.h"

namespace sk {
namespace {

// A Team database of an earlier release. A file that cannot be read here is left to the open,
// which says why.
bool needsConversion(const std::filesystem::path& file) {
    Session& s = session();
    if (s.hasDatabase() && s.path() == file) return false;  // open already, so current
    try {
        auto db = Database::open(file, s.password(), OpenMode::Shared);
        return isTeamDatabase(db) && NeedsConversion(db);
    } catch (const std::exception&) {
        return false;
    }
}

}  // namespace

std::optional<std::filesystem::path> offerConversion(const std::filesystem::path& file) {
    if (!needsConversion(file)) return file;
    if (!askYesNo(GetLocalString(7460, "This database was written by an earlier release of STRIDEKEEPER.") + "\r\n" +
                  GetLocalString(7462, "Do you want to convert it to the STRIDEKEEPER 4.1 format now?")))
        return std::nullopt;
    return ConvertDatabase(file);
}

}  // namespace sk
