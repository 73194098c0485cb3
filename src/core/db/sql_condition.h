#pragma once
// A piece of a WHERE clause with its bound values: " AND (Birth <= ?)" and the date. Conditions
// are appended to a statement's text and their values bound after the statement's own.
//
//   SqlCondition where = BirthRangeFilter(13, 14, ageUp);
//   auto st = db.prepare("SELECT Athlete FROM ATHLETE WHERE Team = ?" + where.sql);
//   st.bind(1, team);
//   where.bindTo(st, 2);

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/db/statement.h"
#include "core/db/value.h"

namespace sk {

struct SqlCondition {
    std::string sql;
    std::vector<Value> args;

    bool empty() const { return sql.empty(); }

    SqlCondition& add(std::string_view text, Value arg) {
        sql += text;
        args.push_back(std::move(arg));
        return *this;
    }

    // Binds the values to parameters `first`, `first + 1`, ... and returns the next free number.
    int bindTo(Statement& statement, int first = 1) const {
        for (const auto& arg : args) statement.bind(first++, arg);
        return first;
    }
};

}  // namespace sk
