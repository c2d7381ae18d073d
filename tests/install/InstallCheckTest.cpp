// The checks of the Install Parameters without a screen (their one notice, message 5, has
// no desktop to go to): the path corrections, the drives, the folders made.
#include "install/InstallCheck.h"
#include "install/InstallCodes.h"
#include "install/TInstallParameters.h"
#include "platform/dos/TDriveTable.h"
#include "tests/support/TParamName.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <grp.h>
#include <ostream>
#include <pwd.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// One call of checkParameters: what goes in, the code it answers and the path it leaves behind.
// Only the first letter of each drive string is used.
struct CheckCase {
    const char* name;
    const char* origin;
    const char* destination;
    std::string typed; // the path as the dialog took it
    int expected;
    std::string corrected; // the path afterwards
    const char* made;      // a folder that exists afterwards, below home, or null
};

// Has to share the namespace of CheckCase for googletest to find it.
void PrintTo(const CheckCase& c, std::ostream* os) {
    *os << c.name;
}

class InstallCheckTest : public testing::Test {
protected:
    void SetUp() override {
        // mkdtemp writes the name it chose over the six X's, so this must be an array that can be
        // changed, not a pointer to a literal.
        char pattern[] = "/tmp/vpcheck.XXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        root = pattern;
        fs::create_directories(root / "diskette");
        fs::create_directories(root / "home" / "OLD");
        std::ofstream(root / "home" / "PLAIN") << "a file";
        drives = dos::TDriveTable(root / "diskette", root / "home",
                                  "D=" + (root / "not-mounted").string());
    }
    void TearDown() override { fs::remove_all(root); }

    fs::path root;
    dos::TDriveTable drives;
};

class InstallCheck : public InstallCheckTest, public testing::WithParamInterface<CheckCase> {};

TEST_P(InstallCheck, CorrectsThePathAndAnswersItsCode) {
    const CheckCase& c = GetParam();
    // The start path only supplies initial values; the drives and the path of the case are set
    // over them.
    TInstallParameters p = TInstallParameters::fromStartPath("A:\\");
    p.originDrive[0] = c.origin[0];
    p.destinationDrive[0] = c.destination[0];
    p.setPath(c.typed);
    // The check corrects the path inside p, so the path may be compared only after this call.
    EXPECT_EQ(checkParameters(p, drives), c.expected);
    EXPECT_EQ(p.path(), c.corrected);
    if (c.made != nullptr) {
        EXPECT_TRUE(fs::is_directory(root / "home" / c.made)) << c.made;
    }
}

// The limit is 80 characters with the leading backslash. 79 and the added one make 80 and pass; 80
// would become 81, and that path is refused and left unchanged.
const std::string eighty(80, 'P');
const std::string seventyNine(79, 'P');

INSTANTIATE_TEST_SUITE_P(
    Cases, InstallCheck,
    testing::Values(
        CheckCase{"default", "A", "C", "\\VORPAGER", icSuccess, "\\VORPAGER", "VORPAGER"},
        CheckCase{"leading backslash added trailing removed", "A", "C", "VORPAGER\\", icSuccess,
                  "\\VORPAGER", "VORPAGER"},
        CheckCase{"nested folders made", "A", "C", "\\TOOLS\\PAGER", icSuccess, "\\TOOLS\\PAGER",
                  "TOOLS/PAGER"},
        CheckCase{"existing directory", "A", "C", "\\OLD", icDirectoryExists, "\\OLD", nullptr},
        CheckCase{"root alone", "A", "C", "\\", icDirectoryExists, "", nullptr},
        CheckCase{"only one trailing backslash goes", "A", "C", "\\OLD\\\\", icDirectoryExists,
                  "\\OLD\\", nullptr},
        CheckCase{"80 characters with the backslash", "A", "C", "\\" + seventyNine, icSuccess,
                  "\\" + seventyNine, nullptr},
        CheckCase{"79 characters get the backslash", "A", "C", seventyNine, icSuccess,
                  "\\" + seventyNine, nullptr},
        CheckCase{"80 characters leave no room", "A", "C", eighty, icPathTooLong, eighty, nullptr},
        CheckCase{"unmapped origin", "B", "C", "\\VORPAGER", icInvalidOrigin, "\\VORPAGER",
                  nullptr},
        CheckCase{"origin wins over destination", "B", "Q", "\\VORPAGER", icInvalidOrigin,
                  "\\VORPAGER", nullptr},
        CheckCase{"unmapped destination", "A", "Q", "\\VORPAGER", icInvalidDestination,
                  "\\VORPAGER", nullptr},
        CheckCase{"destination not there", "A", "D", "\\VORPAGER", icInvalidDestination,
                  "\\VORPAGER", nullptr},
        CheckCase{"parent directory", "A", "C", "\\OLD\\..\\..\\X", icInvalidPath,
                  "\\OLD\\..\\..\\X", nullptr},
        CheckCase{"file in the way", "A", "C", "\\PLAIN\\SUB", icCreateDirectory, "\\PLAIN\\SUB",
                  nullptr}),
    TNamedParam());

// Runs `check` in a child process that has no root's rights (nobody, when the tests run as
// root, who may write anywhere); its answer, or -1.
int asAnotherUser(const std::function<int()>& check) {
    const pid_t pid = ::fork();
    if (pid == 0) {
        if (::geteuid() == 0 &&
            (::setgroups(0, nullptr) != 0 || ::setgid(65534) != 0 || ::setuid(65534) != 0)) {
            ::_exit(255);
        }
        ::_exit(check() & 0xFF);
    }
    int status = 0;
    if (pid < 0 || ::waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) {
        return -1;
    }
    return WEXITSTATUS(status) == 255 ? -1 : WEXITSTATUS(status);
}

// A destination folder the user may not write (another user's, 0755, or the user's own made
// 0555) is a directory problem with its cause; a writable one passes.
TEST_F(InstallCheckTest, TheDestinationMustBeWritableByTheUser) {
    const bool asRoot = ::geteuid() == 0;
    const fs::path folder = root / "home" / "OLD";
    // Everyone may reach the folder; only its own mode decides.
    fs::permissions(root, fs::perms(0755));
    fs::permissions(root / "home", fs::perms(0755));
    fs::permissions(folder, fs::perms(asRoot ? 0755 : 0555));
    const passwd* me = ::getpwuid(::geteuid());
    ASSERT_NE(me, nullptr);
    const std::string expected = std::string("Permission denied (owner ") + me->pw_name +
                                 (asRoot ? ", mode 0755)" : ", mode 0555)");
    TInstallParameters p = TInstallParameters::fromStartPath("A:\\");
    p.setPath("\\OLD");
    // 0: as expected; 1: passed; 2: another code; 3: another cause.
    const int answer = asAnotherUser([&] {
        std::string cause;
        const int code = checkDestinationWritable(p, drives, cause);
        if (code == icSuccess) {
            return 1;
        }
        if (code != icNotWritable) {
            return 2;
        }
        return cause == expected ? 0 : 3;
    });
    EXPECT_EQ(answer, 0) << "1: passed, 2: another code, 3: not \"" << expected << "\"";

    p.setPath("\\VORPAGER");
    fs::create_directory(root / "home" / "VORPAGER");
    std::string cause;
    EXPECT_EQ(checkDestinationWritable(p, drives, cause), icSuccess);
    EXPECT_EQ(cause, "");
}

} // namespace
