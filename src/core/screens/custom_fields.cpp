#include "core/screens/custom_fields.h"

#include "core/app/data_changes.h"
#include "core/app/error_report.h"
#include "core/app/options.h"
#include "core/db/database.h"

namespace sk {

bool SaveCustomFieldCaptions(Database& db, const std::array<std::string, 8>& captions) {
    return runProcedure("frmCustomFields.SaveCaptions", [&] {
               auto update = db.prepare(
                   "UPDATE OPTIONS SET CusPrompt1 = ?, CusPrompt2 = ?, CusPrompt3 = ?, CusPrompt4 = ?, CusPrompt5 = ?, "
                   "CusPrompt6 = ?, CusPrompt7 = ?, CusPrompt8 = ?");
               for (std::size_t i = 0; i < captions.size(); ++i) update.bind(static_cast<int>(i) + 1, captions[i]);
               update.execute();
               return true;
           }) &&
           announceIf(GetOptions(db), "OPTIONS");
}

}  // namespace sk
