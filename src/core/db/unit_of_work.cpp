#include "core/db/unit_of_work.h"

namespace sk {
namespace {

int openUnits = 0;

}  // namespace

OpenUnitOfWork::OpenUnitOfWork() { ++openUnits; }

void OpenUnitOfWork::end() {
    if (!open_) return;
    open_ = false;
    --openUnits;
}

bool insideUnitOfWork() { return openUnits > 0; }

}  // namespace sk
