#pragma once

#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

// A program that /proc names as the test wants (brltty, ModemManager): a copy of sleep under
// that name in the test's folder, holding `device` open as its standard input when one is
// given, until it is ended.
class TNamedProgram {
public:
    TNamedProgram(const std::string& name, const std::filesystem::path& folder,
                  const std::string& device = "") {
        namespace fs = std::filesystem;
        const fs::path program = folder / name;
        std::error_code error;
        fs::copy_file("/bin/sleep", program, fs::copy_options::overwrite_existing, error);
        if (error) {
            return;
        }
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        if (!device.empty()) {
            posix_spawn_file_actions_addopen(&actions, 0, device.c_str(), O_RDWR | O_NOCTTY, 0);
        }
        std::string argument0 = name;
        char forever[] = "600";
        char* argv[] = {argument0.data(), forever, nullptr};
        // posix_spawn returns once the new program has replaced the child's memory, which is
        // a moment before the kernel gives it its name: the name is waited for.
        if (::posix_spawn(&pid_, program.c_str(), &actions, nullptr, argv, environ) != 0) {
            pid_ = -1;
        }
        posix_spawn_file_actions_destroy(&actions);
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (pid_ > 0 && nameInProc() != name) {
            if (std::chrono::steady_clock::now() > deadline) {
                end();
                break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    ~TNamedProgram() { end(); }
    TNamedProgram(const TNamedProgram&) = delete;
    TNamedProgram& operator=(const TNamedProgram&) = delete;

    bool ok() const { return pid_ > 0; }
    pid_t pid() const { return pid_; }
    void end() {
        if (pid_ > 0) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
            pid_ = -1;
        }
    }

private:
    std::string nameInProc() const {
        std::ifstream comm("/proc/" + std::to_string(pid_) + "/comm");
        std::string name;
        std::getline(comm, name);
        return name;
    }

    pid_t pid_ = -1;
};
