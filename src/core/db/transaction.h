#pragma once
// A transaction that rolls back unless committed.

#include "core/db/database.h"

namespace sk {

class Transaction {
public:
    explicit Transaction(Database& db) : db_(&db) { db_->exec("BEGIN IMMEDIATE"); }
    ~Transaction() {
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
    }

private:
    Database* db_;
};

}  // namespace sk
