/*
 * Runs a cupsd of the test's own and reads back what its backend wrote. The constructor makes a
 * temporary folder, prepare() fills it with configuration and a tree of programs, and start()
 * spawns the server and polls its socket; a step that returns false leaves its reason in why_.
 * Once the server answers, CUPS_SERVER names the private socket for the whole process. printed()
 * and titles() read the files as they are at that moment, so waitForJob() has to come first.
 */
#include "tests/support/TPrivateCups.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <grp.h>
#include <iterator>
#include <poll.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace fs = std::filesystem;

namespace {

constexpr const char* systemServerBin = "/usr/lib/cups";
constexpr auto startTime = std::chrono::seconds(20);
constexpr auto jobTime = std::chrono::seconds(20);

std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// A socket file can exist before its server listens, so only a successful connect counts.
bool canConnect(const std::string& path) {
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) {
        return false;
    }
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
    const bool ok = ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    ::close(fd);
    return ok;
}

// One look every few milliseconds until the condition holds or the time is up.
template <class Condition>
bool pollUntil(std::chrono::steady_clock::duration limit, Condition&& condition) {
    // The condition is tested before the clock, so it gets one look even with a limit of zero.
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (!condition()) {
        if (std::chrono::steady_clock::now() >= deadline) {
            return false;
        }
        ::poll(nullptr, 0, 5);
    }
    return true;
}

} // namespace

TPrivateCups::TPrivateCups(bool queueIsDefault) {
    // Saved before the first early return, because the destructor restores the variable however
    // far construction got.
    if (const char* server = std::getenv("CUPS_SERVER")) {
        hadServer_ = true;
        savedServer_ = server;
    }
    char name[] = "/tmp/vp-cups-XXXXXX";
    if (mkdtemp(name) == nullptr) {
        why_ = std::string("no temporary folder: ") + std::strerror(errno);
        return;
    }
    // Set only once the folder exists: an empty dir_ tells the destructor that there is nothing to
    // delete.
    dir_ = name;
    ready_ = prepare(queueIsDefault) && start();
}

TPrivateCups::~TPrivateCups() {
    // pid_ is -1 when nothing was spawned or start() has already reaped the child. Waiting lets
    // the server exit before its folder is removed.
    if (pid_ > 0) {
        ::kill(pid_, SIGTERM);
        int status = 0;
        waitpid(pid_, &status, 0);
    }
    if (hadServer_) {
        setenv("CUPS_SERVER", savedServer_.c_str(), 1);
    } else {
        unsetenv("CUPS_SERVER");
    }
    std::error_code ignored;
    if (!dir_.empty()) {
        fs::remove_all(dir_, ignored);
    }
}

bool TPrivateCups::prepare(bool queueIsDefault) {
    const fs::path cupsd = "/usr/sbin/cupsd";
    if (!fs::exists(cupsd)) {
        why_ = "no /usr/sbin/cupsd (Debian cups-daemon; scripts/setup-debian installs it)";
        return false;
    }
    if (!fs::exists(fs::path(systemServerBin) / "daemon" / "cups-exec")) {
        why_ = std::string("no ") + systemServerBin + "/daemon/cups-exec";
        return false;
    }
    std::error_code error;
    // mkdtemp creates the folder with mode 0700; 0755 lets the lp user of a root run pass through
    // it.
    fs::permissions(dir_,
                    fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                        fs::perms::others_read | fs::perms::others_exec,
                    error);
    for (const char* sub : {"conf", "spool", "cache", "state", "log", "tmp", "bin/backend"}) {
        fs::create_directories(dir_ / sub, error);
    }
    // The private ServerBin: the system's programs beside the tests' backend.
    for (const auto& entry : fs::directory_iterator(systemServerBin, error)) {
        const std::string name = entry.path().filename().string();
        // bin/backend is a real folder made above, so its entries are linked one by one below,
        // beside the tests' own backend.
        if (name != "backend") {
            fs::create_directory_symlink(entry.path(), dir_ / "bin" / name, error);
        }
    }
    for (const auto& entry : fs::directory_iterator(fs::path(systemServerBin) / "backend", error)) {
        fs::create_symlink(entry.path(), dir_ / "bin" / "backend" / entry.path().filename(), error);
    }
    // The file name has to equal the scheme of DeviceURI in printers.conf, since CUPS picks the
    // backend by it.
    const fs::path backend = dir_ / "bin" / "backend" / "sheetfile";
    // A copy, not a link, so that the mode set below changes this file and not the built one.
    fs::copy_file(VP_CUPS_BACKEND, backend, error);
    if (error) {
        why_ =
            "cannot copy the test backend " + std::string(VP_CUPS_BACKEND) + ": " + error.message();
        return false;
    }
    // Mode 0700: CUPS runs such a backend as root, so that it may write into this folder.
    fs::permissions(backend, fs::perms::owner_all, error);

    output_ = dir_ / "printed.prn";
    const std::string d = dir_.string();
    std::ofstream(dir_ / "conf" / "cupsd.conf")
        << "Listen " << socket() << "\n"
        << "LogLevel info\nBrowsing Off\nWebInterface No\nDefaultAuthType None\n"
        << "<Location />\nOrder allow,deny\nAllow all\n</Location>\n"
        << "<Policy default>\n<Limit All>\nOrder deny,allow\n</Limit>\n</Policy>\n";
    std::ofstream files(dir_ / "conf" / "cups-files.conf");
    // Only root can switch to another account, so User and Group are written just for a root run.
    if (geteuid() == 0) {
        files << "User lp\nGroup lp\nSystemGroup root\n";
    } else if (const group* g = getgrgid(getgid())) {
        files << "SystemGroup " << g->gr_name << "\n";
    }
    files << "ServerRoot " << d << "/conf\nServerBin " << d << "/bin\nRequestRoot " << d
          << "/spool\nCacheDir " << d << "/cache\nStateDir " << d << "/state\nTempDir " << d
          << "/tmp\nAccessLog " << d << "/log/access_log\nErrorLog " << d
          << "/log/error_log\nPageLog " << d << "/log/page_log\n";
    files.close();
    const char* tag = queueIsDefault ? "DefaultPrinter" : "Printer";
    std::ofstream(dir_ / "conf" / "printers.conf")
        << "<" << tag << " " << queue
        << ">\nInfo VORPAGER test queue\nDeviceURI sheetfile:" << output_.string()
        << "\nState Idle\nStateTime 0\nType 4\nAccepting Yes\nShared No\n"
        << "</Printer>\n";
    fs::permissions(dir_ / "conf" / "printers.conf", fs::perms::owner_read | fs::perms::owner_write,
                    error);
    return true;
}

bool TPrivateCups::start() {
    const std::string conf = (dir_ / "conf" / "cupsd.conf").string();
    const std::string files = (dir_ / "conf" / "cups-files.conf").string();
    const std::string log = (dir_ / "log" / "cupsd.out").string();
    // -f keeps cupsd in the foreground, so pid_ is the server itself and can be signalled and
    // waited for.
    const char* argv[] = {"cupsd", "-f", "-c", conf.c_str(), "-s", files.c_str(), nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, log.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // File actions run in the order added: stdout must be open on the log before stderr is
    // duplicated from it.
    posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
    const int spawned = posix_spawn(&pid_, "/usr/sbin/cupsd", &actions, nullptr,
                                    const_cast<char* const*>(argv), environ);
    posix_spawn_file_actions_destroy(&actions);
    // posix_spawn returns the error number, so strerror is given that and not errno.
    if (spawned != 0) {
        pid_ = -1;
        why_ = std::string("cupsd could not be started: ") + std::strerror(spawned);
        return false;
    }
    bool ended = false;
    const bool up = pollUntil(startTime, [&] {
        int status = 0;
        // WNOHANG gives 0 while the server runs. If it has exited, this call reaps it, pid_
        // returns to -1 so that the destructor signals no stale process, and true ends the polling
        // early; ended then turns that into a failure.
        if (waitpid(pid_, &status, WNOHANG) == pid_) {
            ended = true;
            pid_ = -1;
            return true;
        }
        return canConnect(socket());
    });
    if (!up || ended) {
        why_ = std::string(ended ? "cupsd ended at once" : "cupsd did not listen in time") +
               "; its output:\n" + readFile(log) + "\nits error log:\n" + errorLog();
        return false;
    }
    setenv("CUPS_SERVER", socket().c_str(), 1);
    return true;
}

bool TPrivateCups::waitForJob(std::size_t bytes, int jobs) const {
    return pollUntil(jobTime, [&] {
        std::error_code error;
        // Newlines are counted over the whole file, so a second job on the same server needs jobs
        // = 2; with 1 the first job's line already satisfies it.
        const std::string titles = readFile(output_.string() + ".titles");
        const auto lines = std::count(titles.begin(), titles.end(), '\n');
        // exists comes first because file_size reports an error as the largest possible value,
        // which would pass the comparison.
        return fs::exists(output_, error) && fs::file_size(output_, error) >= bytes &&
               lines >= jobs;
    });
}

std::string TPrivateCups::printed() const {
    return readFile(output_);
}

std::string TPrivateCups::titles() const {
    return readFile(output_.string() + ".titles");
}

std::string TPrivateCups::errorLog() const {
    return readFile(dir_ / "log" / "error_log");
}
