// The checks of the Install Parameters without a screen (their one notice, message 5, has
// no desktop to go to): the path corrections, the drives, the folders made.
#include "install/InstallCheck.h"
#include "install/InstallCodes.h"
#include "install/TInstallParameters.h"
#include "platform/dos/TDriveTable.h"
#include "tests/support/TParamName.h"

#include <gtest/gtest.h>

#include <fstream>
#include <ostream>
#include <string>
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

// Each case gets its own folders: A is the diskette, C the home directory, and D is mapped to a
// folder that is not made. B and Q stay unmapped.
class InstallCheck : public testing::TestWithParam<CheckCase> {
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

} // namespace
