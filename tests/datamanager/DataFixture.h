// Test fixture for the data manager: a temporary resources folder (strength table and
// a small puzzle database) and a temporary writable directory, wired in through the
// path overrides. Each test starts and stops the manager as the game would.
#pragma once

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "Data/DataManager.h"
#include "Util/AppPaths.h"
#include "Util/Tool.h"

namespace testdata {

namespace fs = std::filesystem;

inline const char* kStrengthXml =
    "<?xml version=\"1.0\" encoding=\"utf-8\" ?>\n<xml><server host=\"h\"/><client value=\"c\"/>"
    "<ai_level_1 value=\"1\"/><ai_level_2 value=\"2\"/><ai_level_3 value=\"3\"/><ai_level_4 value=\"4\"/>"
    "<ai_level_5 value=\"5\"/><ai_level_6 value=\"6\"/><ai_level_7 value=\"7\"/><ai_level_8 value=\"8\"/>"
    "<ai_level_9 value=\"10\"/></xml>";

// Runs SQL on a database file, failing the test on an error.
inline void Exec(const std::string& path, const std::string& sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(SQLITE_OK, sqlite3_open(path.c_str(), &db));
    char* error = nullptr;
    const int code = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error);
    EXPECT_EQ(SQLITE_OK, code) << (error ? error : "") << " in " << sql;
    sqlite3_free(error);
    sqlite3_close(db);
}

inline int QueryInt(const std::string& path, const std::string& sql) {
    sqlite3* db = nullptr;
    sqlite3_open(path.c_str(), &db);
    sqlite3_stmt* stmt = nullptr;
    int value = -1;
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt, nullptr) == SQLITE_OK &&
        sqlite3_step(stmt) == SQLITE_ROW) {
        value = sqlite3_column_int(stmt, 0);
    }
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    return value;
}

// A puzzle database with the given number of levels in each of the three tables.
inline void MakePuzzleDb(const std::string& path, int levels1, int levels2, int levels3) {
    std::string sql = "begin;";
    const int counts[3] = {levels1, levels2, levels3};
    for (int t = 1; t <= 3; ++t) {
        sql += "create table tablefen" + std::to_string(t) +
               "(_id integer primary key, fen text, title text, level text, flag integer);";
        for (int id = 1; id <= counts[t - 1]; ++id) {
            sql += "insert into tablefen" + std::to_string(t) + " values(" + std::to_string(id) + ",'fen " +
                   std::to_string(t) + "-" + std::to_string(id) + " w','题" + std::to_string(id) +
                   "','初级',0);";
        }
    }
    Exec(path, sql + "commit;");
}

class DataManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/zeroduz-data-XXXXXX";
        ASSERT_NE(nullptr, mkdtemp(pattern));
        base = pattern;
        resources = base + "/res/";
        home = base + "/home/zeroduz/";
        fs::create_directories(resources + "db");
        ASSERT_TRUE(Tool::WriteFileAtomic(resources + "original.xml", kStrengthXml));
        MakePuzzleDb(resources + "db/chess.db", 30, 5, 0);
        util::SetResourcesDirOverride(resources);
        util::SetDataDirOverride(home);
    }
    void TearDown() override {
        datamanager::CDataManager::Release();
        util::SetResourcesDirOverride("");
        util::SetDataDirOverride("");
        fs::remove_all(base);
    }

    // One start of the game: the previous instance (if any) goes first.
    datamanager::CDataManager* Start() {
        datamanager::CDataManager::Release();
        return datamanager::CDataManager::ShareDataManager();
    }
    datamanager::CDataManager* Manager() { return datamanager::CDataManager::m_pDataManager; }
    std::string Config() const { return home + "ZERoduzConfig.xml"; }
    std::string Database() const { return home + "chess.db"; }
    std::string Read(const std::string& path) const {
        std::string bytes;
        Tool::ReadFile(path, bytes);
        return bytes;
    }
    void Write(const std::string& path, const std::string& bytes) const {
        fs::create_directories(fs::path(path).parent_path());
        ASSERT_TRUE(Tool::WriteFileAtomic(path, bytes));
    }

    std::string base, resources, home;
};

}  // namespace testdata
