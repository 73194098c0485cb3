#include "core/schema/layout_version.h"

#include <charconv>

#include "core/db/database.h"

namespace sk {
namespace {

// The decimal value of the number part in tenths ("2.0" -> 20, "4.1" -> 41). Text that is not a
// number counts as 0, the oldest.
int numberInTenths(std::string_view version) {
    const std::string_view number = version.substr(0, 3);
    const auto dot = number.find('.');
    const std::string_view whole = number.substr(0, dot);
    const std::string_view fraction = dot == std::string_view::npos ? std::string_view{} : number.substr(dot + 1);
    int w = 0, f = 0;
    std::from_chars(whole.data(), whole.data() + whole.size(), w);
    std::from_chars(fraction.data(), fraction.data() + fraction.size(), f);
    return w * 10 + (fraction.empty() ? 0 : f);
}

}  // namespace

bool VersionOlder(std::string_view current, std::string_view step) {
    if (current.empty() || current == step) return false;
    const int a = numberInTenths(current), b = numberInTenths(step);
    if (a != b) return a < b;
    const std::string_view lettersA = current.size() > 3 ? current.substr(3) : std::string_view{};
    const std::string_view lettersB = step.size() > 3 ? step.substr(3) : std::string_view{};
    // A version without letters comes before the same number with letters.
    const auto first = [](std::string_view s) { return s.empty() ? 0 : static_cast<unsigned char>(s[0]); };
    if (first(lettersA) != first(lettersB)) return first(lettersA) < first(lettersB);
    if (lettersA.size() < 2 || lettersB.size() < 2) return false;
    return static_cast<unsigned char>(lettersA[1]) < static_cast<unsigned char>(lettersB[1]);
}

std::string ReadLayoutVersion(Database& db) {
    if (!db.tableExists("OPTIONS") || !db.hasField("OPTIONS", "DbVersion")) return {};
    auto st = db.query("SELECT DbVersion FROM OPTIONS");
    return st.step() ? st.text(0) : std::string{};
}

bool NeedsConversion(Database& db) {
    if (!db.tableExists("OPTIONS") || !db.hasField("OPTIONS", "DbVersion")) return true;
    return VersionOlder(ReadLayoutVersion(db), kCurrentLayout);
}

}  // namespace sk
