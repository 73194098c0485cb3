#pragma once
// A transaction that rolls back unless committed.

#include "core/db/database.h"
#include "core/db/unit_of_work.h"

namespace sk {

class Transaction {
public:
    explicit Transaction(Database& db) : db_(&db) { db_->exec("BEGIN IMMEDIATE"); }
    ~Transaction() {
        open_.end();
        if (db_) {
            try {
                db_->exec("ROLLBACK");
            } catch (...) {
                // The engine already rolled back (for example after a full disk); nothing is left to undo.
            }
        }
    }
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    void commit() {
        db_->exec("COMMIT");
        db_ = nullptr;
        open_.end();
    }

private:
    Database* db_;
    OpenUnitOfWork open_;
};

}  // namespace sk
