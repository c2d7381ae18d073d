#pragma once

#include <sqlite3.h>

#include <filesystem>
#include <string>

// The registry file opened with SQLite directly, past every check of the program, as another
// program (or a person with the sqlite3 shell) would write it.
class TRawDatabase {
public:
    explicit TRawDatabase(const std::filesystem::path& file, bool create = false) {
        sqlite3_open_v2(file.c_str(), &db_,
                        SQLITE_OPEN_READWRITE | (create ? SQLITE_OPEN_CREATE : 0), nullptr);
        sqlite3_extended_result_codes(db_, 1);
    }
    ~TRawDatabase() { sqlite3_close_v2(db_); }
    TRawDatabase(const TRawDatabase&) = delete;
    TRawDatabase& operator=(const TRawDatabase&) = delete;

    // The result code of the statements; the message of a failure in error().
    int exec(const std::string& sql) {
        char* message = nullptr;
        const int code = sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &message);
        error_ = message != nullptr ? message : "";
        sqlite3_free(message);
        return code;
    }
    // The first column of the first row, or "" for none (and for a failure).
    std::string single(const std::string& sql) {
        sqlite3_stmt* statement = nullptr;
        std::string value;
        if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &statement, nullptr) == SQLITE_OK &&
            sqlite3_step(statement) == SQLITE_ROW && sqlite3_column_text(statement, 0)) {
            value = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
        }
        sqlite3_finalize(statement);
        return value;
    }
    const std::string& error() const { return error_; }

private:
    sqlite3* db_ = nullptr;
    std::string error_;
};
