/*
 * Creates a database per object on one shared server and drops it on destruction. An unready
 * server or a failed CREATE leaves its message in why_ and ready_ false, so nothing is dropped.
 */
#include "tests/support/TTestDatabase.h"

#include <atomic>
#include <cstdlib>
#include <memory>
#include <unistd.h>

TPrivatePostgres& testServer() {
    static const std::unique_ptr<TPrivatePostgres> server = [] {
        const char* state = std::getenv("VP_POSTGRES_STATE");
        return state != nullptr && state[0] != '\0'
                   ? std::make_unique<TPrivatePostgres>(std::filesystem::path(state))
                   : std::make_unique<TPrivatePostgres>();
    }();
    return *server;
}

TTestDatabase::TTestDatabase() {
    static std::atomic<int> count{0};
    // The process id separates test programs sharing a server, the counter the databases within
    // one: process 4321 makes t4321_1, then t4321_2.
    name_ = "t" + std::to_string(::getpid()) + "_" + std::to_string(++count);
    if (!testServer().ready()) {
        why_ = testServer().why();
        return;
    }
    why_ = testServer().admin("CREATE DATABASE " + name_);
    ready_ = why_.empty();
}

TTestDatabase::~TTestDatabase() {
    if (ready_) {
        // FORCE ends sessions still connected, which would otherwise make the drop fail.
        testServer().admin("DROP DATABASE " + name_ + " WITH (FORCE)");
    }
}

std::string TTestDatabase::conninfo(const std::string& user) const {
    return testServer().conninfo(name_, user);
}

std::string TTestDatabase::tcpConninfo(const std::string& user) const {
    return testServer().tcpConninfo(name_, user);
}

std::string TTestDatabase::admin(const std::string& sql) const {
    return testServer().admin(sql, name_);
}
