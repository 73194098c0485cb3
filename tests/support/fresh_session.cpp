#include "support/fresh_session.h"

#include "core/app/database_commands.h"
#include "core/app/login.h"
#include "core/app/session.h"

namespace sk::test {

void resetSession() {
    session().reset();
    resetLogin();
    resetReportRun();
}

}  // namespace sk::test
