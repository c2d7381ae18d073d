#pragma once

#include <libpq-fe.h>

#include <string>

// A connection to the registry's database with libpq directly, past every check of the
// program, as another program (or a person with psql) would write it.
class TRawPostgres {
public:
    explicit TRawPostgres(const std::string& conninfo) : conn_(PQconnectdb(conninfo.c_str())) {
        PQsetNoticeProcessor(
            conn_, [](void*, const char*) {}, nullptr);
        if (PQstatus(conn_) != CONNECTION_OK) {
            error_ = PQerrorMessage(conn_);
        }
    }
    ~TRawPostgres() { PQfinish(conn_); }
    TRawPostgres(const TRawPostgres&) = delete;
    TRawPostgres& operator=(const TRawPostgres&) = delete;

    bool connected() const { return PQstatus(conn_) == CONNECTION_OK; }
    // The SQLSTATE of the statements: "" when they went well; the message in error().
    std::string exec(const std::string& sql) {
        PGresult* result = PQexec(conn_, sql.c_str());
        const ExecStatusType status = PQresultStatus(result);
        std::string state;
        error_.clear();
        if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK) {
            const char* code = PQresultErrorField(result, PG_DIAG_SQLSTATE);
            state = code != nullptr ? code : "?????";
            error_ = PQresultErrorMessage(result);
        }
        PQclear(result);
        return state;
    }
    // The first column of the first row, or "" for none (and for a failure).
    std::string single(const std::string& sql) {
        PGresult* result = PQexec(conn_, sql.c_str());
        std::string value;
        if (PQresultStatus(result) == PGRES_TUPLES_OK && PQntuples(result) > 0) {
            value = PQgetvalue(result, 0, 0);
        }
        PQclear(result);
        return value;
    }
    const std::string& error() const { return error_; }

private:
    PGconn* conn_;
    std::string error_;
};
