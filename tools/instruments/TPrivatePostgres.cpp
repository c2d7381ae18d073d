/*
 * Brings a server up in three steps, each tried only when the one before succeeded: prepare()
 * fills a new folder under /tmp, startKeeper() forks the process that holds the server, and
 * waitUntilReady() polls until it answers. Owner, keeper and server are separate processes that
 * speak through signals and through the folder: the file server-ended reports a server that ended
 * early, and the folder's disappearance reports that the keeper is done. Another process can
 * attach through the state file from writeState(). A failed start leaves its reason in why_.
 */
#include "tools/instruments/TPrivatePostgres.h"

#include <arpa/inet.h>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <grp.h>
#include <iterator>
#include <libpq-fe.h>
#include <netinet/in.h>
#include <poll.h>
#include <pwd.h>
#include <sstream>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

// The limit of waitUntilReady(), counted from the first probe.
constexpr auto startTime = std::chrono::seconds(30);
// What the keeper grants a fast shutdown before it kills the server. stop() waits 5 s longer, 25 s
// in all, which leaves time for the kill and for removing the folder.
constexpr auto stopTime = std::chrono::seconds(20);
constexpr int keeperLook = 100; // ms between the keeper's looks at its owner

// A file that cannot be opened reads as an empty string, so a missing state file ends in the parse
// error of the constructor that reads it.
std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// The newest server binaries: VP_PG_BINDIR as CMake found them, else Debian's folders.
fs::path serverBinaries() {
#ifdef VP_PG_BINDIR
    if (fs::exists(fs::path(VP_PG_BINDIR) / "initdb")) {
        return VP_PG_BINDIR;
    }
#endif
    fs::path best;
    int bestVersion = 0;
    std::error_code error;
    // With the error code, a missing folder gives an empty loop instead of an exception; best
    // stays empty and prepare() reports it.
    for (const auto& entry : fs::directory_iterator("/usr/lib/postgresql", error)) {
        // Versions are compared as numbers: 15 beats 9, which text order would put last. A name
        // without leading digits gives 0 and cannot beat the starting value.
        const int version = std::atoi(entry.path().filename().c_str());
        if (version > bestVersion && fs::exists(entry.path() / "bin" / "initdb")) {
            best = entry.path() / "bin";
            bestVersion = version;
        }
    }
    return best;
}

// Who runs the server: the postgres user for root, else this user.
struct TServerUser {
    uid_t uid = ::getuid();
    gid_t gid = ::getgid();
    std::string name;
    // Set only when root switches to the postgres user. While it is false, chownTo() and
    // becomeServer() leave owner and ids alone.
    bool other = false;
};

// A failure shows only in `why`; the user returned with it is still the calling one, so the text
// must be checked before the result is used.
TServerUser serverUser(std::string& why) {
    TServerUser user;
    if (::geteuid() != 0) {
        return user;
    }
    const passwd* entry = ::getpwnam("postgres");
    if (entry == nullptr) {
        why = "running as root, and there is no postgres user to run the server as (Debian's "
              "postgresql package makes it)";
        return user;
    }
    user.uid = entry->pw_uid;
    user.gid = entry->pw_gid;
    user.name = entry->pw_name;
    user.other = true;
    return user;
}

// In a child: becomes the server's user, with stdin from /dev/null and both outputs to `log`.
void becomeServer(const TServerUser& user, const fs::path& log) {
    const int in = ::open("/dev/null", O_RDONLY);
    // Opened before the user changes, so the server's user needs no right to the file itself: it
    // writes through the descriptor it already has.
    const int out = ::open(log.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
    if (in < 0 || out < 0) {
        ::_exit(126);
    }
    ::dup2(in, STDIN_FILENO);
    ::dup2(out, STDOUT_FILENO);
    ::dup2(out, STDERR_FILENO);
    // The order matters: dropping the groups and setting the group need root's rights, which
    // setuid gives up, so setuid comes last.
    if (user.other &&
        (::setgroups(0, nullptr) != 0 || ::setgid(user.gid) != 0 || ::setuid(user.uid) != 0)) {
        ::_exit(126);
    }
}

void chownTo(const TServerUser& user, const fs::path& path) {
    if (user.other) {
        // A folder left root's makes the server refuse to start, which the caller reports.
        [[maybe_unused]] const int changed = ::chown(path.c_str(), user.uid, user.gid);
    }
}

// The pointers lead into `args`, which must stay alive and unchanged until execv has used them.
// The null at the end is how execv finds the end of the list.
std::vector<char*> argvOf(std::vector<std::string>& args) {
    std::vector<char*> argv;
    for (std::string& a : args) {
        argv.push_back(a.data());
    }
    argv.push_back(nullptr);
    return argv;
}

// Runs a program as the server's user to its end; its exit status, or -1.
int runAs(const TServerUser& user, std::vector<std::string> args, const fs::path& log) {
    std::vector<char*> argv = argvOf(args);
    const pid_t child = ::fork();
    if (child < 0) {
        return -1;
    }
    if (child == 0) {
        becomeServer(user, log);
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    int status = 0;
    // A signal can interrupt the wait. Without the repeat, status would still be 0 and would read
    // as a successful exit.
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    // A program ended by a signal has no exit status; -1 makes it a failure for callers that
    // compare with 0.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// A port of 127.0.0.1 that no one listens on now.
int freePort() {
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) {
        return 0;
    }
    // The port stays 0 here, which asks bind to let the kernel choose; getsockname then tells
    // which one it took. Closing the socket gives the port up for the server. A result of 0 means
    // that no port was found.
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    int port = 0;
    if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) == 0) {
        port = ntohs(address.sin_port);
    }
    ::close(fd);
    return port;
}

// Signal 0 is not delivered, it only tests whether the process exists. EPERM means that it exists
// but belongs to another user, so it counts as alive.
bool alive(pid_t pid) {
    return ::kill(pid, 0) == 0 || errno == EPERM;
}

// Written by the signal handler and read by the keeper's loop, hence the type. The handler is
// installed after the fork, so only the keeper's copy is ever set.
volatile sig_atomic_t stopAsked = 0;

void askStop(int /*signal*/) {
    stopAsked = 1;
}

// The keeper's life: the server as its child, until a stop is asked or the owner is gone;
// then the server is stopped (fast, then at once) and the folder removed.
[[noreturn]] void keep(const TServerUser& user, const fs::path& folder,
                       std::vector<std::string> server, pid_t owner) {
    ::setsid();
    std::signal(SIGTERM, askStop);
    sigset_t none;
    sigemptyset(&none);
    ::sigprocmask(SIG_SETMASK, &none, nullptr);
    std::signal(SIGINT, SIG_IGN);
    std::signal(SIGPIPE, SIG_IGN);
    // Nothing of the owner's: a pipe held open here would keep CTest waiting for its end.
    const int null = ::open("/dev/null", O_RDWR);
    // The second loop also closes the descriptor of /dev/null itself when it is 3 or higher; by
    // then the three standard ones are copies of it.
    for (int fd = 0; fd < 3; ++fd) {
        ::dup2(null, fd);
    }
    for (int fd = 3; fd < 1024; ++fd) {
        ::close(fd);
    }
    std::vector<char*> argv = argvOf(server);
    // Taken before the fork, so that the child can tell whether its parent is still this keeper.
    const pid_t keeper = ::getpid();
    const pid_t postgres = ::fork();
    if (postgres == 0) {
        // Until execv replaces the program, the inherited handler would only set the child's own
        // stopAsked, and a SIGTERM would be lost.
        std::signal(SIGTERM, SIG_DFL);
        // Has to come before the prctl: Linux clears the parent-death signal when a process
        // changes its user.
        becomeServer(user, folder / "server.log");
        // Should the keeper itself be killed, the server goes with it (immediate shutdown).
        ::prctl(PR_SET_PDEATHSIG, SIGQUIT);
        // If the keeper died before the prctl took effect, its death signal will never come. The
        // parent is then another process, and the child ends itself.
        if (::getppid() != keeper) {
            ::_exit(1);
        }
        sigset_t none;
        sigemptyset(&none);
        ::sigprocmask(SIG_SETMASK, &none, nullptr);
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    // After a failed fork there is no server to watch or to stop; the keeper still waits for the
    // stop or the owner's end and removes the folder.
    bool running = postgres > 0;
    while (stopAsked == 0 && alive(owner)) {
        int status = 0;
        // Once waitpid has collected the server, its id may be given to another process, so
        // running is cleared and no signal goes to it later.
        if (running && ::waitpid(postgres, &status, WNOHANG) == postgres) {
            running = false;
            // Lets waitUntilReady() give up early. The keeper stays, and with it the folder, so
            // the server's log can still be read.
            std::ofstream(folder / "server-ended") << status << "\n";
        }
        ::poll(nullptr, 0, keeperLook);
    }
    if (running) {
        ::kill(postgres, SIGINT); // fast shutdown
        const auto deadline = std::chrono::steady_clock::now() + stopTime;
        int status = 0;
        // waitpid returns 0 only while the server is still running, so the loop ends with its exit
        // or, past the deadline, with the kill.
        while (::waitpid(postgres, &status, WNOHANG) == 0) {
            if (std::chrono::steady_clock::now() > deadline) {
                ::kill(postgres, SIGKILL);
                ::waitpid(postgres, &status, 0);
                break;
            }
            ::poll(nullptr, 0, 20);
        }
    }
    std::error_code error;
    // Done only after the server has ended, so that it cannot write into a folder being removed.
    // stop() takes the missing folder as the sign that all is over.
    fs::remove_all(folder, error);
    ::_exit(0);
}

// For values in connection strings and in postgresql.conf, which both take backslash escapes
// inside single quotes: it's becomes 'it\'s'.
std::string quoted(const std::string& value) {
    std::string out = "'";
    for (const char c : value) {
        if (c == '\'' || c == '\\') {
            out += '\\';
        }
        out += c;
    }
    return out + "'";
}

} // namespace

TPrivatePostgres::TPrivatePostgres(TOptions options) {
    // A writable array, because mkdtemp puts the name it chose in place of the six X.
    char name[] = "/tmp/vp-pg-XXXXXX";
    if (::mkdtemp(name) == nullptr) {
        why_ = std::string("no temporary folder: ") + std::strerror(errno);
        return;
    }
    folder_ = name;
    ready_ = prepare(options.durable) &&
             startKeeper(options.owner != 0 ? options.owner : ::getpid()) && waitUntilReady();
    // Without a keeper no one else would remove the folder. Once one runs, the folder is its to
    // remove, and the destructor's stop() asks for that.
    if (!ready_ && keeper_ < 0) {
        std::error_code error;
        fs::remove_all(folder_, error);
    }
}

TPrivatePostgres::TPrivatePostgres(const fs::path& stateFile) {
    std::istringstream state(readFile(stateFile));
    std::string folder;
    std::string certificate;
    // Read in the order writeState() writes: folder, port, keeper, certificate. The reads stop at
    // white space, which the folder's name does not contain.
    if (!(state >> folder >> port_ >> keeper_)) {
        why_ = "no server described in " + stateFile.string() +
               " (the CTest fixture postgres.start did not run, or failed)";
        return;
    }
    state >> certificate;
    folder_ = folder;
    certificate_ = certificate == "-" ? fs::path() : fs::path(certificate);
    // This handle did not start the server, so its destructor must not stop it; an explicit stop()
    // still does.
    leave_ = true;
    ready_ = PQping(conninfo("postgres").c_str()) == PQPING_OK;
    if (!ready_) {
        why_ = "the server of " + stateFile.string() + " does not answer on " + folder;
    }
}

TPrivatePostgres::~TPrivatePostgres() {
    if (!leave_) {
        stop();
    }
}

bool TPrivatePostgres::prepare(bool durable) {
    bin_ = serverBinaries();
    if (bin_.empty()) {
        why_ = "no PostgreSQL server binaries in /usr/lib/postgresql/*/bin (Debian's postgresql; "
               "scripts/setup-debian installs it)";
        return false;
    }
    const TServerUser user = serverUser(why_);
    if (!why_.empty()) {
        return false;
    }
    ::chmod(folder_.c_str(), 0700);
    // initdb runs as the server's user and creates the data folder in here, so the owner has to
    // change first.
    chownTo(user, folder_);
    const fs::path data = folder_ / "data";
    const fs::path log = folder_ / "initdb.log";
    if (runAs(user,
              {(bin_ / "initdb").string(), "-D", data.string(), "-U", superuser, "-A", "trust",
               "-E", "UTF8", "--locale=C", "--no-instructions", "--no-sync"},
              log) != 0) {
        why_ = "initdb failed:\n" + readFile(log);
        return false;
    }
    // The server uses the first line that matches, so the password lines must stand before the
    // trust lines. A member of the group stops at the first or second line; postgres, which is not
    // in it, falls through to trust.
    std::ofstream(data / "pg_hba.conf", std::ios::trunc)
        << "local all +" << passwordGroup << " scram-sha-256\n"
        << "host all +" << passwordGroup << " 127.0.0.1/32 scram-sha-256\n"
        << "local all all trust\n"
        << "host all all 127.0.0.1/32 trust\n";
    // Appended after initdb's own settings: where a name occurs twice, the later line counts.
    std::ofstream conf(data / "postgresql.conf", std::ios::app);
    conf << "listen_addresses = '127.0.0.1'\n"
         << "unix_socket_directories = " << quoted(folder_.string()) << "\n"
         << "max_connections = 100\nshared_buffers = 32MB\n"
         << "log_min_messages = warning\nlog_min_error_statement = panic\n";
    if (!durable) {
        // A test server: losing it in a crash costs nothing.
        conf << "fsync = off\nsynchronous_commit = off\nfull_page_writes = off\n";
    }
    // TLS is optional: without openssl, or when it fails, no ssl line is written and certificate_
    // stays empty. conf may hold unwritten text across this fork; the child leaves by execv or
    // _exit, neither of which flushes it, so no line appears twice.
    if (fs::exists("/usr/bin/openssl") &&
        runAs(user,
              {"/usr/bin/openssl", "req", "-x509", "-newkey", "ec", "-pkeyopt",
               "ec_paramgen_curve:prime256v1", "-nodes", "-subj", "/CN=localhost", "-days", "2",
               "-addext", "subjectAltName=DNS:localhost,IP:127.0.0.1", "-keyout",
               (data / "server.key").string(), "-out", (data / "server.crt").string()},
              folder_ / "openssl.log") == 0) {
        ::chmod((data / "server.key").c_str(), 0600);
        // The names are relative to the data folder. The server refuses a key that others can
        // read, hence the mode set above.
        conf << "ssl = on\nssl_cert_file = 'server.crt'\nssl_key_file = 'server.key'\n";
        certificate_ = data / "server.crt";
    }
    return true;
}

bool TPrivatePostgres::startKeeper(pid_t owner) {
    const TServerUser user = serverUser(why_);
    port_ = freePort();
    if (port_ == 0) {
        why_ = "no free TCP port on 127.0.0.1";
        return false;
    }
    // The port is given here and not in postgresql.conf, as it is chosen only now.
    std::vector<std::string> server = {(bin_ / "postgres").string(), "-D",
                                       (folder_ / "data").string(), "-p", std::to_string(port_)};
    // SIGTERM stays blocked until the keeper has its handler: a stop asked at once is kept.
    sigset_t term;
    sigset_t before;
    sigemptyset(&term);
    sigaddset(&term, SIGTERM);
    ::sigprocmask(SIG_BLOCK, &term, &before);
    const pid_t keeper = ::fork();
    if (keeper == 0) {
        // Does not return, so the child never reaches the owner's code below.
        keep(user, folder_, server, owner);
    }
    ::sigprocmask(SIG_SETMASK, &before, nullptr);
    if (keeper < 0) {
        why_ = std::string("fork: ") + std::strerror(errno);
        return false;
    }
    keeper_ = keeper;
    ownKeeper_ = true;
    return true;
}

bool TPrivatePostgres::waitUntilReady() {
    const std::string probe = conninfo("postgres");
    const auto deadline = std::chrono::steady_clock::now() + startTime;
    while (PQping(probe.c_str()) != PQPING_OK) {
        if (fs::exists(folder_ / "server-ended") || std::chrono::steady_clock::now() > deadline) {
            why_ = std::string(fs::exists(folder_ / "server-ended") ? "the server ended at once"
                                                                    : "the server did not "
                                                                      "answer in time") +
                   "; its log:\n" + readFile(folder_ / "server.log");
            return false;
        }
        ::poll(nullptr, 0, 20);
    }
    // pg_hba.conf already names this role, but only a running server can create it.
    const std::string made = admin(std::string("CREATE ROLE ") + passwordGroup + " NOLOGIN");
    if (!made.empty()) {
        why_ = "the server's roles could not be made: " + made;
        return false;
    }
    return true;
}

// libpq takes a host that begins with a slash as the folder of a Unix socket. The port still
// matters, as it is part of the socket's file name.
std::string TPrivatePostgres::conninfo(const std::string& database, const std::string& user) const {
    return "host=" + quoted(folder_.string()) + " port=" + std::to_string(port_) +
           " dbname=" + quoted(database) + " user=" + quoted(user);
}

std::string TPrivatePostgres::tcpConninfo(const std::string& database,
                                          const std::string& user) const {
    return "host=127.0.0.1 port=" + std::to_string(port_) + " dbname=" + quoted(database) +
           " user=" + quoted(user);
}

std::string TPrivatePostgres::admin(const std::string& sql, const std::string& database) const {
    PGconn* conn = PQconnectdb(conninfo(database).c_str());
    std::string error;
    if (PQstatus(conn) != CONNECTION_OK) {
        error = PQerrorMessage(conn);
    } else {
        // By default libpq prints notices to stderr, where they would mix with the test's output.
        PQsetNoticeProcessor(
            conn, [](void*, const char*) {}, nullptr);
        PGresult* result = PQexec(conn, sql.c_str());
        const ExecStatusType status = PQresultStatus(result);
        if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK) {
            error = PQresultErrorMessage(result);
            // An empty string means success to the callers, so a failure without a message needs
            // some text.
            if (error.empty()) {
                error = "failed";
            }
        }
        PQclear(result);
    }
    PQfinish(conn);
    return error;
}

bool TPrivatePostgres::writeState(const fs::path& stateFile) {
    std::ofstream out(stateFile, std::ios::trunc);
    out << folder_.string() << "\n"
        << port_ << "\n"
        << keeper_ << "\n"
        << (certificate_.empty() ? std::string("-") : certificate_.string()) << "\n";
    // Closing first brings out an error of the last write. Only a complete file hands the server
    // over; otherwise this object's destructor still stops it.
    out.close();
    leave_ = out.good();
    return leave_;
}

bool TPrivatePostgres::stop() {
    // No folder, no keeper: a state file left by an interrupted run names a process that
    // ended, whose id may be another's by now.
    if (keeper_ <= 0 || !fs::exists(folder_)) {
        keeper_ = -1;
        return true;
    }
    ::kill(keeper_, SIGTERM);
    const auto deadline = std::chrono::steady_clock::now() + stopTime + std::chrono::seconds(5);
    // Only a parent can wait for the keeper, and must, or it would remain as a zombie. Other
    // handles have just the folder to watch.
    if (ownKeeper_) {
        int status = 0;
        while (::waitpid(keeper_, &status, 0) < 0 && errno == EINTR) {
        }
    }
    // The keeper's last act is removing the folder (it may be another process's child).
    while (fs::exists(folder_) && std::chrono::steady_clock::now() < deadline) {
        ::poll(nullptr, 0, 20);
    }
    // Makes a second call, such as the destructor's after an explicit stop(), return at once
    // instead of signalling an id that may be another's.
    keeper_ = -1;
    ready_ = false;
    return !fs::exists(folder_);
}
