// The layering checker on small trees written for each test: a tree that keeps its table
// passes, and each kind of fault is found and named where it is.
#include "tools/layers/TLayerCheck.h"
#include "tools/layers/TLayerTable.h"
#include "tools/layers/TSourceTree.h"
#include "tools/layers/TTargetList.h"

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

namespace {

// Three layers as the real table has them: a model, views beside it, windows above both.
constexpr const char* table = R"(# a comment
scan lib app
part lib/base
  what  the bottom
part lib/model
  uses  lib/base
part lib/tables
  uses  lib/model lib/views
part lib/views
  uses  lib/base
part app
  uses  lib/tables
part app/later planned
  uses  app
)";

class LayerCheckTest : public testing::Test {
protected:
    LayerCheckTest() {
        // A writable array and not a pointer to a literal, because mkdtemp puts the name it chose
        // in place of the X's.
        char pattern[] = "/tmp/vplayers.XXXXXX";
        root = ::mkdtemp(pattern) != nullptr ? fs::path(pattern) : fs::path();
        write("lib/base/Base.h", "#pragma once\n");
        write("lib/model/Model.h", "#pragma once\n#include \"lib/base/Base.h\"\n");
        write("lib/model/Model.cpp", "#include \"lib/model/Model.h\"\n#include <vector>\n");
        write("lib/tables/Tables.cpp",
              "#include \"lib/model/Model.h\"\n#include \"lib/views/View.h\"\n");
        write("lib/views/View.h", "#pragma once\n#include \"lib/base/Base.h\"\n");
        write("app/Window.cpp", "#include \"lib/tables/Tables.cpp\"\n#include "
                                "\"lib/base/Base.h\"\n");
        // Builds one entry of the target list in the form TTargetList::parse reads: the target's
        // name, its folder as a full path, a source relative to that folder, then the link lines.
        // Links name targets, not folders, so "link base" stands for lib/base.
        const auto target = [&](const std::string& name, const std::string& dir,
                                const std::string& source, const std::string& links) {
            return "target " + name + "\ndir " + (root / dir).string() + "\nsource " + source +
                   "\n" + links;
        };
        allLinks = target("model", "lib/model", "Model.cpp", "link base\n") +
                   target("base", "lib/base", "Base.h", "") +
                   target("views", "lib/views", "View.h", "link base\n") +
                   target("tables", "lib/tables", "Tables.cpp", "link model\nlink views\n") +
                   target("app", "app", "Window.cpp", "link tables\n");
    }
    ~LayerCheckTest() override {
        // With an error code remove_all reports a failure there and does not throw for it, which a
        // destructor must not do.
        std::error_code error;
        fs::remove_all(root, error);
    }

    // Creates the folders on the way and replaces a file that is there already; the tests use this
    // to spoil a file of the tree and to mend it again. The file is closed when the statement
    // ends, so a check right after it sees the text.
    void write(const std::string& file, const std::string& text) const {
        fs::create_directories((root / file).parent_path());
        std::ofstream(root / file) << text;
    }

    // Gives the findings of the table's parser first and those of the tree after them, in one
    // list, so ElementsAre also proves that the parser found nothing. The table is parsed before
    // the scan because its scan line says which folders to read. Without a target list the checker
    // gets a null pointer and looks at includes alone.
    std::vector<std::string> check(const std::string& tableText = table,
                                   const std::string& targets = "") {
        std::vector<std::string> findings;
        const TLayerTable t = TLayerTable::parse(tableText, "layers.txt", findings);
        const TSourceTree tree = TSourceTree::scan(root, t.scanned());
        const TTargetList list = TTargetList::parse(targets, root);
        for (std::string& f :
             TLayerCheck::run(t, tree, targets.empty() ? nullptr : &list, "layers.txt")) {
            findings.push_back(std::move(f));
        }
        return findings;
    }

    fs::path root;
    // The targets of the tree, each linking what its row uses.
    std::string allLinks;
};

TEST_F(LayerCheckTest, ATreeThatKeepsItsTablePasses) {
    EXPECT_THAT(check(), IsEmpty());
    EXPECT_THAT(check(table, allLinks), IsEmpty());
}

// What the layering test guards against first: a model file that reaches for the views.
TEST_F(LayerCheckTest, AForbiddenIncludeIsNamedByFileAndLine) {
    write("lib/model/Model.cpp",
          "#include \"lib/model/Model.h\"\n\n#include \"lib/views/View.h\"\n");
    EXPECT_THAT(check(), ElementsAre("lib/model/Model.cpp:3: includes \"lib/views/View.h\": "
                                     "lib/model may not include lib/views (layers.txt; "
                                     "lib/model uses lib/base)"));
}

TEST_F(LayerCheckTest, APartMayIncludeWhatItsPartsUseButNothingAbove) {
    // app reaches lib/base through lib/tables and lib/model: allowed.
    EXPECT_THAT(check(), IsEmpty());
    write("lib/views/View.cpp", "#include \"app/Window.cpp\"\n");
    // Looks for one finding among others: app reaches lib/views through lib/tables, so this
    // include also closes a circle of folders.
    EXPECT_THAT(check(), testing::Contains(HasSubstr("lib/views/View.cpp:1: includes "
                                                     "\"app/Window.cpp\": lib/views may not "
                                                     "include app")));
}

// A part holds the folders below it that have no row: the table holds, yet those folders go
// round in a circle.
TEST_F(LayerCheckTest, FoldersThatIncludeEachOtherAreACircleEvenWhenEveryIncludeIsAllowed) {
    // lib/model/parts has no row and so belongs to lib/model, which makes includes in both
    // directions allowed by the table. Only the check on folders can find this fault.
    write("lib/model/parts/Part.h", "#pragma once\n#include \"lib/model/Model.h\"\n");
    // The new text drops the include of lib/base, so nothing in lib/model needs its uses entry any
    // more. That is not reported here, because no target list is given and a link might still need
    // it.
    write("lib/model/Model.h", "#pragma once\n#include \"lib/model/parts/Part.h\"\n");
    EXPECT_THAT(check(), ElementsAre("folders include each other: lib/model -> lib/model/parts "
                                     "(lib/model/Model.h:2) -> lib/model "
                                     "(lib/model/parts/Part.h:2)"));
}

TEST_F(LayerCheckTest, ACircleRoundThreeFoldersIsFound) {
    // One part holds all of lib, so no include among these folders breaks the table and the circle
    // is the only finding. It starts and ends at lib/a, and each step names the file and line of
    // the include that leads to that folder.
    const std::string flat = "scan lib app\npart lib\npart app\n  uses lib\n";
    write("lib/a/A.h", "#include \"lib/b/B.h\"\n");
    write("lib/b/B.h", "#include \"lib/c/C.h\"\n");
    write("lib/c/C.h", "#include \"lib/a/A.h\"\n");
    EXPECT_THAT(check(flat), ElementsAre("folders include each other: lib/a -> lib/b "
                                         "(lib/a/A.h:1) -> lib/c (lib/b/B.h:1) -> lib/a "
                                         "(lib/c/C.h:1)"));
}

TEST_F(LayerCheckTest, AnIncludeNotWrittenFromTheRootIsRefused) {
    // Model.h lies beside Model.cpp, so a compiler would find it. The checker looks names up from
    // the root only, where there is no Model.h.
    write("lib/model/Model.cpp", "#include \"Model.h\"\n");
    EXPECT_THAT(check(), ElementsAre("lib/model/Model.cpp:1: \"Model.h\" is no file of the "
                                     "repository named from its root"));
}

TEST_F(LayerCheckTest, AnAngleIncludeOfTheTreeCountsAndSystemHeadersDoNot) {
    // The angle brackets do not matter, only whether the name is a file of the tree: vector is
    // not, lib/views/View.h is. As lib/views includes lib/base in turn, there is a circle as well,
    // hence Contains.
    write("lib/base/Base.h", "#include <vector>\n#include <lib/views/View.h>\n");
    EXPECT_THAT(check(), testing::Contains(HasSubstr("lib/base/Base.h:2: includes "
                                                     "\"lib/views/View.h\": lib/base may not "
                                                     "include lib/views")));
}

TEST_F(LayerCheckTest, AFolderWithoutARowAndRowsThatDoNotMatchTheTreeAreNamed) {
    // The folder is under lib, which is scanned, but there is no row for lib itself that would
    // take it in.
    write("lib/extra/Extra.h", "#pragma once\n");
    // An empty folder is enough to end a row's planned state; no source file is needed.
    fs::create_directories(root / "app/later");
    fs::remove_all(root / "lib/views");
    const auto findings = check();
    EXPECT_THAT(findings, testing::Contains("layers.txt:13: app/later exists now: drop "
                                            "\"planned\" from its row"));
    EXPECT_THAT(findings, testing::Contains("layers.txt:9: there is no folder lib/views (a row "
                                            "for later code is marked planned)"));
    EXPECT_THAT(findings, testing::Contains(
                              "lib/extra: no part of layers.txt holds this folder; give it a row"));
}

TEST_F(LayerCheckTest, MistakesInTheTableAreNamedByLine) {
    const std::string bad = R"(scan lib app
part lib/base
  uses  lib/top
part lib/top
  uses  lib/base
  files Extra
part lib/model:tables
part app
  uses  nowhere
table lib
)";
    const auto findings = check(bad);
    EXPECT_THAT(findings, testing::Contains("layers.txt:6: a part is a whole folder: give the "
                                            "files a folder of their own instead of a files "
                                            "list"));
    EXPECT_THAT(findings, testing::Contains("layers.txt:10: expected \"part NAME [planned]\" or "
                                            "\"scan\""));
    EXPECT_THAT(findings, testing::Contains("layers.txt:8: app uses nowhere, which has no row"));
    EXPECT_THAT(findings, testing::Contains("layers.txt:7: \"lib/model:tables\" names no "
                                            "folder"));
    EXPECT_THAT(findings, testing::Contains(HasSubstr("the table goes round in a circle: "
                                                      "lib/base -> lib/top -> lib/base")));
}

// With the build's target list, the link lines are held to the table too.
TEST_F(LayerCheckTest, ALibraryThatLinksAbovePartsItsOwnMayUseIsNamed) {
    // The folder of target views is lib, yet it counts as lib/views: its part comes from where its
    // source lies. GTest::gtest is no target of the list, and the last link line has no name;
    // neither gives a finding.
    const std::string targets = "target model\ndir " + (root / "lib/model").string() +
                                "\nsource Model.cpp\nlink views\nlink GTest::gtest\n"
                                "target views\ndir " +
                                (root / "lib").string() + "\nsource views/View.h\nlink\n";
    EXPECT_THAT(check(table, targets),
                ElementsAre("target model links views: lib/model may not use lib/views "
                            "(layers.txt; lib/model uses lib/base)"));
}

TEST_F(LayerCheckTest, TargetSourcesAreTakenFromTheRootHoweverItIsNamed) {
    const std::string targets = "target model\ndir " + (root / "lib/model").string() +
                                "\nsource Model.cpp\nsource ../views/View.h\n";
    // The same folder as a full path, relative to the working directory, and with ".." in it. The
    // sources must come out alike each time, as they are matched with parts by their path from the
    // root; "../views/View.h" is resolved against the target's own folder.
    for (const fs::path& named : {root, fs::relative(root), root / "lib/.."}) {
        const TTargetList list = TTargetList::parse(targets, named);
        ASSERT_NE(list.find("model"), nullptr);
        EXPECT_THAT(list.find("model")->sources,
                    ElementsAre("lib/model/Model.cpp", "lib/views/View.h"))
            << named;
    }
}

TEST_F(LayerCheckTest, ALibraryWithFilesOfTwoPartsIsNamed) {
    // "../tables/Tables.cpp" resolves to lib/tables, so the target has files of two parts. The
    // source outside the root belongs to no part and adds no finding.
    const std::string targets = "target model\ndir " + (root / "lib/model").string() +
                                "\nsource Model.cpp\nsource ../tables/Tables.cpp\n"
                                "source /elsewhere/X.cpp\n" +
                                allLinks;
    EXPECT_THAT(check(table, targets),
                ElementsAre("target model has files of lib/model and of lib/tables "
                            "(lib/tables/Tables.cpp): a library belongs to one part"));
}

// An entry of a row that no include and no link needs is named; one that only a link needs
// is kept, and so is one that the part reaches only through it.
TEST_F(LayerCheckTest, AUsesEntryThatNothingNeedsIsNamed) {
    // app includes lib/base, but reaches it through lib/tables already.
    const std::string row = "part app\n  uses  lib/tables";
    std::string extra = table;
    extra.replace(extra.find(row), row.size(), row + " lib/base");
    EXPECT_THAT(check(extra, allLinks),
                ElementsAre("layers.txt:11: app uses lib/base, which no include and no link "
                            "needs: drop it from the row"));

    // lib/views is needed by a link line alone; lib/model by an include.
    write("lib/tables/Tables.cpp", "#include \"lib/model/Model.h\"\n");
    EXPECT_THAT(check(table, allLinks), IsEmpty());
    std::string withoutTables = allLinks;
    // Cuts the entry of target tables, from its name up to the start of target app. With its link
    // line goes the last need for lib/views, as Tables.cpp no longer includes it; lib/model is
    // still needed by an include and stays.
    withoutTables.erase(withoutTables.find("target tables"),
                        withoutTables.find("target app") - withoutTables.find("target tables"));
    EXPECT_THAT(check(table, withoutTables),
                ElementsAre("layers.txt:7: lib/tables uses lib/views, which no include and no "
                            "link needs: drop it from the row"));
}

// The program itself: what the layering test runs. It fails on the wrong include, names it,
// and passes again once the include is gone.
TEST_F(LayerCheckTest, TheProgramFailsOnAWrongIncludeAndPassesOnTheMendedTree) {
    // The table lies in the root, outside lib and app, so the scan does not meet it.
    write("layers.txt", table);
    write("lib/model/Model.cpp", "#include \"lib/views/View.h\"\n");
    const auto run = [&] {
        // popen passes on standard output alone; 2>&1 brings in standard error, so a finding is
        // caught whichever of the two it is written to.
        const std::string command = std::string(LAYERCHECK_PATH) + " " + root.string() + " " +
                                    (root / "layers.txt").string() + " 2>&1";
        std::string output;
        FILE* pipe = ::popen(command.c_str(), "r");
        std::array<char, 512> chunk{};
        // A line longer than the buffer comes in pieces, and appending puts them together again.
        while (pipe != nullptr && std::fgets(chunk.data(), chunk.size(), pipe) != nullptr) {
            output += chunk.data();
        }
        // pclose returns a wait status, not an exit code, so it has to be unpacked. The -1 for a
        // pipe that did not open does not count as an exit either and gives -1, which fails both
        // expectations below.
        const int status = pipe != nullptr ? ::pclose(pipe) : -1;
        return std::make_pair(WIFEXITED(status) ? WEXITSTATUS(status) : -1, output);
    };
    const auto [failed, findings] = run();
    // The exit status is what a build or a test runner sees, so it is held to exact values: 1 with
    // findings, 0 once the tree keeps its table.
    EXPECT_EQ(failed, 1);
    EXPECT_THAT(findings, HasSubstr("lib/model/Model.cpp:1: includes \"lib/views/View.h\": "
                                    "lib/model may not include lib/views"));

    // Only the one file is put right; the table and the rest of the tree stay, so the change from
    // 1 to 0 comes from that include alone.
    write("lib/model/Model.cpp", "#include \"lib/model/Model.h\"\n");
    const auto [passed, summary] = run();
    EXPECT_EQ(passed, 0) << summary;
    EXPECT_THAT(summary, HasSubstr("keep layers.txt"));
}

} // namespace
