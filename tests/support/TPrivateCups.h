#pragma once

#include <filesystem>
#include <string>
#include <sys/types.h>

// A CUPS server of the test's own: cupsd on a local socket in a temporary folder, with one
// raw queue "vpsheet" (the default destination unless told otherwise) whose device is a file,
// written by the tests' backend (tests/support/cups/sheetfile) from a private ServerBin that
// links the system's filters and backends beside it. As root it runs with User lp.
// CUPS_SERVER points at it while it lives.
//
//     TPrivateCups cups;
//     ASSERT_TRUE(cups.ready()) << cups.why();          // never passes silently
//     ... print to LPT1 ...
//     EXPECT_TRUE(cups.waitForJob(expectedBytes.size()));
//     EXPECT_EQ(cups.printed(), expectedBytes);
class TPrivateCups {
public:
    static constexpr const char* queue = "vpsheet";

    explicit TPrivateCups(bool queueIsDefault = true);
    ~TPrivateCups();
    TPrivateCups(const TPrivateCups&) = delete;
    TPrivateCups& operator=(const TPrivateCups&) = delete;

    bool ready() const { return ready_; }
    // Why it could not be started.
    const std::string& why() const { return why_; }
    const std::filesystem::path& folder() const { return dir_; }
    std::string socket() const { return (dir_ / "cups.sock").string(); }
    const std::filesystem::path& output() const { return output_; }

    // Waits (polling, with a deadline) until the queue's file holds at least that many bytes
    // and the backend has noted the job's title.
    bool waitForJob(std::size_t bytes, int jobs = 1) const;
    std::string printed() const;
    std::string titles() const;

private:
    bool prepare(bool queueIsDefault);
    bool start();
    std::string errorLog() const;

    std::filesystem::path dir_;
    std::filesystem::path output_;
    pid_t pid_ = -1;
    bool ready_ = false;
    std::string why_;
    std::string savedServer_;
    bool hadServer_ = false;
};
