#include "core/db/savepoint.h"

#include <sqlite3.h>

namespace sk {

Savepoint::Savepoint(Database& db) : db_(&db), nested_(sqlite3_get_autocommit(db.handle()) == 0) {
    db_->exec(nested_ ? "SAVEPOINT sk_work" : "BEGIN IMMEDIATE");
}

Savepoint::~Savepoint() {
    open_.end();
    if (!db_) return;
    try {
        db_->exec(nested_ ? "ROLLBACK TO sk_work; RELEASE sk_work" : "ROLLBACK");
    } catch (...) {
        // The engine already rolled back (for example after a full disk); nothing is left to undo.
    }
}

void Savepoint::commit() {
    db_->exec(nested_ ? "RELEASE sk_work" : "COMMIT");
    db_ = nullptr;
    open_.end();
}

}  // namespace sk
