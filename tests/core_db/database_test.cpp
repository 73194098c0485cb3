#include <gtest/gtest.h>

#include "core/db/database.h"
#include "core/db/table_rebuild.h"
#include "core/db/transaction.h"
#include "support/temp_home.h"

namespace sk {
namespace {

const TableDef kSample = withFieldRule({
    "SAMPLE",
    {autoNumber("Sample"), text("Last", 20), byteField("Lane"), integer("Age"), longField("Comp_No"), single("Wind"),
     boolean("Inactive"), date("Birth")},
    {{"ZID", {"Sample"}, true, true}, {"Comp", {"Comp_No"}, false, true}, {"LastName", {"Last", "Age"}}},
});

class DatabaseTest : public ::testing::Test {
protected:
    test::TempHome home;
    std::filesystem::path file = home / "team.mdb";

    Database makeSample(std::string_view password = "8qW-zor") {
        auto db = Database::create(file);
        db.createTable(kSample);
        db.changePassword("", password);
        return db;
    }
};

DbErrorKind kindOf(const std::function<void()>& action) {
    try {
        action();
    } catch (const DbError& e) {
        return e.kind();
    }
    ADD_FAILURE() << "no DbError thrown";
    return DbErrorKind::Other;
}

TEST_F(DatabaseTest, CreateOpenCloseKeepsRowsAndTypes) {
    {
        auto db = makeSample();
        db.exec("INSERT INTO SAMPLE (Last, Birth, Wind) VALUES (?, ?, ?)", "O'Brien", Date{std::chrono::year{2008} / 2 / 29}, 1.5);
        EXPECT_EQ(db.lastInsertId(), 1);
    }
    auto db = Database::open(file, "8qW-zor");
    auto st = db.query("SELECT Last, Birth, Lane, Age, Comp_No, Wind, Inactive FROM SAMPLE");
    ASSERT_TRUE(st.step());
    EXPECT_EQ(st.text(0), "O'Brien");
    EXPECT_EQ(st.date(1), (Date{std::chrono::year{2008} / 2 / 29}));
    // New rows get 0 in Byte and Integer fields (the field rule) and nothing in Long fields.
    EXPECT_EQ(st.optInt(2), 0);
    EXPECT_EQ(st.optInt(3), 0);
    EXPECT_EQ(st.optInt(4), std::nullopt);
    EXPECT_DOUBLE_EQ(st.real(5), 1.5);
    EXPECT_TRUE(st.isNull(6));
    EXPECT_FALSE(st.step());
    EXPECT_EQ(db.tables(), std::vector<std::string>{"SAMPLE"});
}

TEST_F(DatabaseTest, OpenRefusals) {
    makeSample();
    EXPECT_EQ(kindOf([&] { Database::open(file, "wrong"); }), DbErrorKind::WrongPassword);
    EXPECT_EQ(kindOf([&] { Database::open(home / "missing.mdb", "8qW-zor"); }), DbErrorKind::NotFound);

    test::writeFile(home / "noise.mdb", std::string(4096, '\x5a') + "not a database at all");
    EXPECT_EQ(kindOf([&] { Database::open(home / "noise.mdb", ""); }), DbErrorKind::Damaged);
}

TEST_F(DatabaseTest, ExclusiveOpenShutsOutOthers) {
    makeSample();
    {
        auto first = Database::open(file, "8qW-zor", OpenMode::Exclusive);
        EXPECT_EQ(kindOf([&] { Database::open(file, "8qW-zor", OpenMode::Exclusive); }), DbErrorKind::InUse);
        EXPECT_EQ(kindOf([&] { Database::open(file, "8qW-zor", OpenMode::Shared); }), DbErrorKind::InUse);
    }
    // Shared opens live side by side, and the file is free again once the exclusive one closed.
    auto a = Database::open(file, "8qW-zor", OpenMode::Shared);
    auto b = Database::open(file, "8qW-zor", OpenMode::Shared);
    a.exec("INSERT INTO SAMPLE (Last) VALUES ('Ames')");
    EXPECT_EQ(b.scalarInt("SELECT count(*) FROM SAMPLE"), 1);
}

TEST_F(DatabaseTest, PasswordChangeNeedsTheOldOneAndIsNotStoredInTheClear) {
    {
        auto db = makeSample();
        EXPECT_EQ(kindOf([&] { db.changePassword("nope", "other"); }), DbErrorKind::WrongPassword);
        db.changePassword("8qW-zor", "");
        EXPECT_FALSE(db.hasPassword());
        db.changePassword("", "s3cret");
    }
    EXPECT_EQ(test::readFile(file).find("s3cret"), std::string::npos);
    EXPECT_NO_THROW(Database::open(file, "s3cret"));
}

TEST_F(DatabaseTest, WritesRespectDeclaredTypes) {
    auto db = makeSample();
    struct Case {
        const char* sql;
        Value value;
        DbErrorKind refusedAs;  // Other means accepted
    };
    const Case cases[] = {
        {"INSERT INTO SAMPLE (Last) VALUES (?)", std::string(20, 'x'), DbErrorKind::Other},
        {"INSERT INTO SAMPLE (Last) VALUES (?)", std::string(21, 'x'), DbErrorKind::TooLong},
        // Sizes count characters, not bytes.
        {"INSERT INTO SAMPLE (Last) VALUES (?)", std::string("\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9"
                                                             "\u00f1\u00f1\u00f1\u00f1\u00f1\u00f1\u00f1\u00f1\u00f1\u00f1"),
         DbErrorKind::Other},
        {"INSERT INTO SAMPLE (Lane) VALUES (?)", std::int64_t{255}, DbErrorKind::Other},
        {"INSERT INTO SAMPLE (Lane) VALUES (?)", std::int64_t{256}, DbErrorKind::OutOfRange},
        {"INSERT INTO SAMPLE (Lane) VALUES (?)", std::int64_t{-1}, DbErrorKind::OutOfRange},
        {"INSERT INTO SAMPLE (Age) VALUES (?)", std::int64_t{-32768}, DbErrorKind::Other},
        {"INSERT INTO SAMPLE (Age) VALUES (?)", std::int64_t{32768}, DbErrorKind::OutOfRange},
        {"INSERT INTO SAMPLE (Age) VALUES (?)", std::string("twelve"), DbErrorKind::OutOfRange},
        {"INSERT INTO SAMPLE (Comp_No) VALUES (?)", std::int64_t{2147483647}, DbErrorKind::Other},
        {"INSERT INTO SAMPLE (Comp_No) VALUES (?)", std::int64_t{2147483648}, DbErrorKind::OutOfRange},
        {"INSERT INTO SAMPLE (Inactive) VALUES (?)", std::int64_t{-1}, DbErrorKind::OutOfRange},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.sql << " with " << (c.value.index() == 3 ? std::get<std::string>(c.value) : std::to_string(std::get<std::int64_t>(c.value))));
        DbErrorKind got = DbErrorKind::Other;
        try {
            db.exec(c.sql, c.value);
        } catch (const DbError& e) {
            got = e.kind();
            EXPECT_NE(std::string(e.what()).find("SAMPLE."), std::string::npos) << e.what();
        }
        EXPECT_EQ(got, c.refusedAs);
    }
}

TEST_F(DatabaseTest, UniqueIndexRefusesDuplicatesButNotNulls) {
    auto db = makeSample();
    db.exec("INSERT INTO SAMPLE (Comp_No) VALUES (7)");
    EXPECT_EQ(kindOf([&] { db.exec("INSERT INTO SAMPLE (Comp_No) VALUES (7)"); }), DbErrorKind::Duplicate);
    db.exec("INSERT INTO SAMPLE (Comp_No) VALUES (NULL)");
    EXPECT_NO_THROW(db.exec("INSERT INTO SAMPLE (Comp_No) VALUES (NULL)"));
}

TEST_F(DatabaseTest, TextComparesWithoutRegardToCase) {
    auto db = makeSample();
    db.exec("INSERT INTO SAMPLE (Last) VALUES ('McDonald')");
    EXPECT_EQ(db.scalarInt("SELECT count(*) FROM SAMPLE WHERE Last = ?", "MCDONALD"), 1);
}

TEST_F(DatabaseTest, SchemaOperations) {
    auto db = makeSample();
    EXPECT_TRUE(db.tableExists("sample"));
    EXPECT_FALSE(db.tableExists("SAMPLES"));
    EXPECT_TRUE(db.addField("SAMPLE", withFieldRule({"Extra", {text("Email", 50)}, {}}).fields[0]));
    // The second add, and one in another letter case, change nothing.
    EXPECT_FALSE(db.addField("SAMPLE", text("Email", 50)));
    EXPECT_FALSE(db.addField("sample", text("EMAIL", 80)));
    EXPECT_TRUE(db.hasField("SAMPLE", "email"));

    FieldDef region = text("Region", 10);
    region.defaultValue = std::string("HS");
    db.exec("INSERT INTO SAMPLE (Last) VALUES ('Ames')");
    db.addField("SAMPLE", region);
    {
        auto st = db.query("SELECT Region FROM SAMPLE");
        ASSERT_TRUE(st.step());
        EXPECT_EQ(st.text(0), "HS");
    }

    EXPECT_EQ(db.indexes("SAMPLE"), (std::vector<std::string>{"Comp", "LastName"}));
    db.dropIndex("SAMPLE", "lastname");
    EXPECT_FALSE(db.indexExists("SAMPLE", "LastName"));
    db.createIndex("SAMPLE", {"LastName", {"Last", "-Age"}});
    EXPECT_TRUE(db.indexExists("SAMPLE", "LASTNAME"));
}

// A whole-number field widened to Long keeps its rows, defaults and indexes, and then holds what
// only the wider type holds; the narrower check is gone, so a second widening changes nothing.
TEST_F(DatabaseTest, WidenedIntegerFieldKeepsRowsAndIndexes) {
    auto db = makeSample();
    db.exec("INSERT INTO SAMPLE (Last, Age, Comp_No) VALUES ('Ames', 12, 7)");
    EXPECT_EQ(kindOf([&] { db.exec("UPDATE SAMPLE SET Age = 40000"); }), DbErrorKind::OutOfRange);

    ASSERT_TRUE(widenIntegerField(db, "sample", "AGE", FieldType::Integer, FieldType::Long));
    db.exec("INSERT INTO SAMPLE (Last) VALUES ('Bell')");
    db.exec("UPDATE SAMPLE SET Age = 40000 WHERE Last = 'Ames'");
    EXPECT_EQ(db.scalarInt("SELECT Age FROM SAMPLE WHERE Last = 'Ames'"), 40000);
    EXPECT_EQ(db.scalarInt("SELECT Age FROM SAMPLE WHERE Last = 'Bell'"), 0);
    EXPECT_EQ(kindOf([&] { db.exec("UPDATE SAMPLE SET Age = 3000000000"); }), DbErrorKind::OutOfRange);
    EXPECT_EQ(db.indexes("SAMPLE"), (std::vector<std::string>{"Comp", "LastName"}));
    EXPECT_EQ(kindOf([&] { db.exec("INSERT INTO SAMPLE (Last, Comp_No) VALUES ('Cole', 7)"); }), DbErrorKind::Duplicate);
    EXPECT_EQ(db.fields("SAMPLE").at(3), "Age");

    EXPECT_FALSE(widenIntegerField(db, "SAMPLE", "Age", FieldType::Integer, FieldType::Long));
    EXPECT_FALSE(widenIntegerField(db, "SAMPLE", "Last", FieldType::Integer, FieldType::Long));
}

// Finished statements are kept for the next prepare of the same text.
TEST_F(DatabaseTest, ReusedStatementsStartAfreshAndFollowTheSchema) {
    auto db = makeSample();
    db.exec("INSERT INTO SAMPLE (Last) VALUES ('Ames'), ('Bell')");
    const std::string_view byName = "SELECT count(*) FROM SAMPLE WHERE Last = ?";
    EXPECT_EQ(db.prepare(byName).bindAll("Ames").step(), true);
    {
        // A statement taken again has no binding left from its last use.
        auto again = db.prepare(byName);
        ASSERT_TRUE(again.step());
        EXPECT_EQ(again.int64(0), 0);
    }
    {
        // Two users of one text at once each have their own statement.
        const std::string_view names = "SELECT Last FROM SAMPLE ORDER BY Last";
        auto outer = db.prepare(names);
        std::vector<std::string> pairs;
        while (outer.step())
            for (auto inner = db.prepare(names); inner.step();) pairs.push_back(outer.text(0) + inner.text(0));
        EXPECT_EQ(pairs, (std::vector<std::string>{"AmesAmes", "AmesBell", "BellAmes", "BellBell"}));
    }
    const std::string_view all = "SELECT * FROM SAMPLE";
    const int before = db.prepare(all).columnCount();
    db.addField("SAMPLE", text("Email", 50));
    EXPECT_EQ(db.prepare(all).columnCount(), before + 1);
    EXPECT_TRUE(db.hasField("SAMPLE", "Email"));

    // A statement still held when its database closes is finalized when it goes.
    auto held = db.prepare(all);
    db.close();
}

TEST_F(DatabaseTest, CompactKeepsEveryRowAndThePassword) {
    auto db = makeSample();
    {
        Transaction tx(db);
        auto insert = db.prepare("INSERT INTO SAMPLE (Last, Comp_No) VALUES (?, ?)");
        for (int i = 0; i < 500; ++i) insert.bindAll("Runner" + std::to_string(i), i).execute();
        tx.commit();
    }
    db.exec("DELETE FROM SAMPLE WHERE Comp_No % 2 = 0");
    db.compactInto(home / "compact.mdb");
    db.close();
    auto copy = Database::open(home / "compact.mdb", "8qW-zor");
    EXPECT_EQ(copy.scalarInt("SELECT count(*) FROM SAMPLE"), 250);
    EXPECT_TRUE(copy.indexExists("SAMPLE", "Comp"));
    EXPECT_TRUE(copy.integrityCheck().empty());
}

TEST_F(DatabaseTest, TransactionRollsBackUnlessCommitted) {
    auto db = makeSample();
    {
        Transaction tx(db);
        db.exec("INSERT INTO SAMPLE (Last) VALUES ('Gone')");
    }
    EXPECT_EQ(db.scalarInt("SELECT count(*) FROM SAMPLE"), 0);
    try {
        Transaction tx(db);
        db.exec("INSERT INTO SAMPLE (Comp_No) VALUES (1)");
        db.exec("INSERT INTO SAMPLE (Comp_No) VALUES (1)");
        tx.commit();
    } catch (const DbError&) {
    }
    EXPECT_EQ(db.scalarInt("SELECT count(*) FROM SAMPLE"), 0);
}

}  // namespace
}  // namespace sk
