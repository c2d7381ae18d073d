// The CTest fixture "postgres": one private PostgreSQL server for every test labelled postgres,
// started before the first of them and stopped after the last, whatever their results.
//
//     postgres_fixture start STATE-FILE    starts it and describes it in STATE-FILE
//     postgres_fixture stop STATE-FILE     stops it, removes its folder and STATE-FILE
//
// The server lives no longer than the CTest run that started it: its keeper watches CTest's
// process (this program's parent) and stops it when CTest is gone, stop or no stop.
#include "tools/instruments/TPrivatePostgres.h"

#include <filesystem>
#include <iostream>
#include <string>
#include <unistd.h>

int main(int argc, char** argv) {
    const std::string what = argc == 3 ? argv[1] : "";
    if (what != "start" && what != "stop") {
        std::cerr << "usage: postgres_fixture start|stop STATE-FILE\n";
        return 2;
    }
    const std::filesystem::path state = argv[2];
    std::error_code error;
    if (what == "start") {
        TPrivatePostgres server(TPrivatePostgres::TOptions{false, ::getppid()});
        if (!server.ready()) {
            std::cerr << "postgres_fixture: " << server.why() << "\n";
            return 1;
        }
        if (!server.writeState(state)) {
            std::cerr << "postgres_fixture: cannot write " << state << "\n";
            return 1;
        }
        std::cout << "PostgreSQL on " << server.folder().string() << ", port " << server.port()
                  << (server.certificate().empty() ? ", no TLS" : ", TLS") << "\n";
        return 0;
    }
    if (!std::filesystem::exists(state, error)) {
        return 0; // nothing was started
    }
    bool stopped = true;
    {
        TPrivatePostgres server(state);
        stopped = server.stop();
        if (!stopped) {
            std::cerr << "postgres_fixture: " << server.folder() << " is still there\n";
        }
    }
    std::filesystem::remove(state, error);
    return stopped ? 0 : 1;
}
