#pragma once
// A statement put together from fixed pieces of SQL, each optional condition with its values
// bound, never pasted into the text.
//
//   QueryBuilder q("SELECT RESULT FROM RESULT R JOIN MEET M ON M.MEET = R.MEET WHERE R.ATHLETE = ?", {athlete});
//   if (from) q.add(" AND M.START >= ?", {toIsoText(*from)});
//   auto st = q.prepare(db);

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "core/db/database.h"

namespace sk {

class QueryBuilder {
public:
    explicit QueryBuilder(std::string_view sql, std::initializer_list<Value> values = {}) { add(sql, values); }

    // Appends `piece`, whose "?" marks take `values` in order.
    QueryBuilder& add(std::string_view piece, std::initializer_list<Value> values = {}) {
        sql_ += piece;
        values_.insert(values_.end(), values);
        return *this;
    }

    const std::string& sql() const { return sql_; }

    Statement prepare(Database& db) const {
        auto st = db.prepare(sql_);
        for (std::size_t i = 0; i < values_.size(); ++i) st.bind(static_cast<int>(i + 1), values_[i]);
        return st;
    }

private:
    std::string sql_;
    std::vector<Value> values_;
};

}  // namespace sk
