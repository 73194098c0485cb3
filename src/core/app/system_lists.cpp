#include "core/app/system_lists.h"

#include "core/app/error_report.h"
#include "core/app/session.h"

namespace sk {
namespace {

std::vector<CodeAndName> readList(std::string_view sql) {
    std::vector<CodeAndName> list;
    Database* systemDb = session().systemDb();
    if (!systemDb) return list;
    runStep("basUtil.LoadReferenceList", [&] {
        list.clear();
        auto st = systemDb->query(sql);
        while (st.step()) list.push_back({st.text(0), st.text(1)});
    });
    return list;
}

}  // namespace

std::vector<CodeAndName> countryList() { return readList("SELECT Code, Name FROM Country ORDER BY Name"); }

std::vector<CodeAndName> stateList() { return readList("SELECT Code, Name FROM States ORDER BY Name"); }

}  // namespace sk
