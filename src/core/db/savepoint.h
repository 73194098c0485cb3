#pragma once
// A unit of work that commits as a whole or not at all, whether or not the caller already holds a
// transaction: outside one it is a transaction of its own (taken for writing at once, as
// Transaction is), inside one it is a savepoint that the caller's transaction commits.
//
//   Savepoint work(db);
//   db.exec(...); db.exec(...);
//   work.commit();   // without it, everything since the constructor is undone

#include "core/db/database.h"
#include "core/db/unit_of_work.h"

namespace sk {

class Savepoint {
public:
    explicit Savepoint(Database& db);
    ~Savepoint();
    Savepoint(const Savepoint&) = delete;
    Savepoint& operator=(const Savepoint&) = delete;

    void commit();

private:
    Database* db_;
    bool nested_;
    OpenUnitOfWork open_;
};

}  // namespace sk
