// The chosen name: the full path getFileName gives, what accepting does with masks,
// directories and bad names, and the history the name line shares with other dialogs.
#include "platform/terminal/KeyCodes.h"
#include "platform/views/Commands.h"
#include "platform/views/THistoryList.h"
#include "tests/platform/views/FileDialogFixture.h"

#include <cstring>
#include <string>
#include <vector>

using Names = std::vector<std::string>;

// Each case reads the path straight from a fresh dialog, without running it, so only the step from
// typed name to path is at work. Blanks around the name go, a relative name is put after the
// directory, "." and ".." are folded, and the mask's extension is added last. "../x" under
// /home/user/codeplugs so becomes /home/user/x.CPG. A leading dot is not an extension, so
// ".profile" still gains ".CPG"; a trailing slash prevents one; a mask ending in a wildcard has
// none to give.
TEST_F(FileDialogTest, GetFileNameGivesTheAbsolutePathWithTheMasksExtension) {
    struct Case {
        const char* mask;
        const char* typed;
        const char* path;
    } cases[] = {
        {"*.CPG", "new", "/home/user/codeplugs/new.CPG"},
        {"*.CPG", "new.bin", "/home/user/codeplugs/new.bin"},
        {"*.CPG", "  new  ", "/home/user/codeplugs/new.CPG"},
        {"*.CPG", "site2.cpg", "/home/user/codeplugs/site2.cpg"},
        {"*.CPG", "spare", "/home/user/codeplugs/spare"}, // a directory gets no extension
        {"*.CPG", "nodir/", "/home/user/codeplugs/nodir"},
        {"*.CPG", "../x", "/home/user/x.CPG"},
        {"*.CPG", "/tmp//a/./b/../c", "/tmp/a/c.CPG"},
        {"*.CPG", ".profile", "/home/user/codeplugs/.profile.CPG"},
        {"*.CPG", "", "/home/user/codeplugs/*.CPG"},                  // nothing typed: the mask
        {"*.CPG", "caf\x82", "/home/user/codeplugs/caf\xC3\xA9.CPG"}, // typed in the code page
        {"*.S19", "new", "/home/user/codeplugs/new.S19"},
        {"*.*", "new", "/home/user/codeplugs/new"},
        {"*", "new", "/home/user/codeplugs/new"},
        {"data.*", "new", "/home/user/codeplugs/new"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.mask) + " '" + c.typed + "'");
        auto* d = make(c.mask);
        setName(d, c.typed);
        EXPECT_EQ(path(d), c.path);
        TView::destroy(d);
    }
}

// "~" alone and "~/" at the start stand for the home directory, as in a shell; a "~" anywhere
// else is part of a name.
TEST_F(FileDialogTest, ATildeAtTheStartIsTheHomeDirectory) {
    struct Case {
        const char* typed;
        const char* path;
    } cases[] = {
        {"~", "/home/user"},
        {"~/", "/home/user"},
        {"  ~  ", "/home/user"},
        {"~/new", "/home/user/new.CPG"},
        {"~/readme.cpg", "/home/user/readme.cpg"},
        {"~/codeplugs/../x", "/home/user/x.CPG"},
        {"~user", "/home/user/codeplugs/~user.CPG"},
        {"~new", "/home/user/codeplugs/~new.CPG"},
        {"a/~/b", "/home/user/codeplugs/a/~/b.CPG"},
    };
    // Home is the parent of the starting directory, so the two readings of "~" give different
    // paths: "~/new" leaves codeplugs for /home/user/new.CPG, while "~new" stays below it.
    fs.setHomeDirectory("/home/user");
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("'") + c.typed + "'");
        auto* d = make();
        setName(d, c.typed);
        EXPECT_EQ(path(d), c.path);
        TView::destroy(d);
    }
}

// Without a home directory to go to, "~" is a name like any other.
TEST_F(FileDialogTest, WithoutAHomeATildeIsAName) {
    // An empty string stands for having no home. The "~" is then kept as a directory component,
    // and the extension goes on the last component, "new".
    fs.setHomeDirectory("");
    auto* d = make();
    setName(d, "~/new");
    EXPECT_EQ(path(d), "/home/user/codeplugs/~/new.CPG");
    TView::destroy(d);
}

TEST_F(FileDialogTest, GetFileNameNeverCutsAPath) {
    auto* d = make();
    setName(d, "new");
    char small[20];
    // With no zero byte left in the buffer, the empty string found afterwards must have been
    // written by getFileName. A caller that ignores the result then sees no half path.
    std::memset(small, 'x', sizeof small);
    EXPECT_FALSE(d->getFileName(small, sizeof small));
    EXPECT_STREQ(small, "");
    // sizeof counts the literal's terminating zero, so this is 29 bytes for a path of 28
    // characters: the smallest buffer that may succeed.
    char exact[sizeof "/home/user/codeplugs/new.CPG"];
    EXPECT_TRUE(d->getFileName(exact, sizeof exact));
    EXPECT_STREQ(exact, "/home/user/codeplugs/new.CPG");
    TView::destroy(d);
}

TEST_F(FileDialogTest, AcceptingChecksTheName) {
    fs.addSpecial("/home/user/codeplugs/pipe.cpg");
    fs.addDirectory("/home/user/codeplugs/locked");
    // The directory exists but cannot be listed, which must be told apart from one that does not
    // exist, and must not become the current one.
    fs.setReadable("/home/user/codeplugs/locked", false);
    // 21 characters of prefix and 80 of name make 101, or 102 with the slash that follows below.
    // The length cases further down build on this sum.
    const std::string deep = "/home/user/codeplugs/" + std::string(80, 'd');
    fs.addDirectory(deep);
    struct Case {
        const char* typed;
        bool accepted;
        const char* directory; // afterwards
        const char* mask;
        const char* error;
    } cases[] = {
        {"new", true, "/home/user/codeplugs/", "*.CPG", nullptr},
        {"Archive/a1.cpg", true, "/home/user/codeplugs/", "*.CPG", nullptr},
        {"*.s19", false, "/home/user/codeplugs/", "*.s19", nullptr},
        {"../*.cpg", false, "/home/user/", "*.cpg", nullptr},
        {"spare", false, "/home/user/codeplugs/spare/", "*.CPG", nullptr},
        {"..", false, "/home/user/", "*.CPG", nullptr},
        {"/", false, "/", "*.CPG", nullptr},
        {"nodir/x", false, "/home/user/codeplugs/", "*.CPG", TFileDialog::noSuchDirText},
        {"nodir/", false, "/home/user/codeplugs/", "*.CPG", TFileDialog::noSuchDirText},
        {"nodir/*.cpg", false, "/home/user/codeplugs/", "*.CPG", TFileDialog::noSuchDirText},
        {"site2.cpg/x", false, "/home/user/codeplugs/", "*.CPG", TFileDialog::noSuchDirText},
        {"pipe.cpg", false, "/home/user/codeplugs/", "*.CPG", TFileDialog::notAFileText},
        {"locked", false, "/home/user/codeplugs/", "*.CPG", TFileDialog::unreadableDirText},
        {"locked/*.txt", false, "/home/user/codeplugs/", "*.CPG", TFileDialog::unreadableDirText},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        auto* d = make();
        setName(d, c.typed);
        EXPECT_EQ(d->valid(cmFileOpen), c.accepted);
        EXPECT_EQ(d->directory, c.directory);
        EXPECT_EQ(d->wildCard, c.mask);
        // Comparing the whole list also catches a name that is reported twice.
        EXPECT_EQ(d->errors, c.error != nullptr ? Names{c.error} : Names{});
        TView::destroy(d);
    }
    // Names the caller's 120 bytes could not hold, and names no file system takes.
    for (const std::string& typed : {deep + "/" + std::string(14, 'n'), std::string(256, 'n')}) {
        // The first name comes to 102 + 14 + 4 for ".CPG" = 120 characters, one too many once the
        // terminating zero is counted. The second is a single component of 256 bytes. Just the
        // number of messages is checked here, not which one appears.
        auto* d = make();
        setName(d, typed);
        EXPECT_FALSE(d->valid(cmFileOpen));
        EXPECT_EQ(d->errors.size(), 1u);
        TView::destroy(d);
    }
    auto* d = make();
    // One character fewer than the refused name: 102 + 13 + 4 = 119, which with the terminating
    // zero exactly fills maxPath.
    setName(d, deep + "/" + std::string(13, 'n'));
    EXPECT_TRUE(d->valid(cmFileOpen)); // 119 bytes with the extension
    EXPECT_EQ(path(d).size(), TFileDialog::maxPath - 1);
    TView::destroy(d);
}

// The name in the line is one that cmFileOpen refuses. These commands must pass without looking at
// it, or a user who typed a bad name could not leave the dialog by Cancel.
TEST_F(FileDialogTest, CancelAndClearNeedNoValidName) {
    auto* d = make();
    setName(d, "nodir/x");
    EXPECT_TRUE(d->valid(cmCancel));
    EXPECT_TRUE(d->valid(cmFileClear));
    EXPECT_TRUE(d->valid(cmValid));
    EXPECT_TRUE(d->errors.empty());
    TView::destroy(d);
}

// The keys and checks on h are a script set down beforehand, which h.exec plays while the dialog
// runs. It therefore has to end with a key that closes the dialog, and d may be destroyed only
// after exec has returned.
TEST_F(FileDialogTest, ATypedMaskListsAgainAndStaysTheMask) {
    // Differs in case from old.s19, so the new listing shows that a typed mask also matches
    // without regard to case.
    fs.addFile("/home/user/codeplugs/NEW.S19");
    auto* d = make();
    h.type("*.S19")
        .press(kb::Enter)
        .check([&] {
            EXPECT_EQ(TView::TheTopView, d);
            EXPECT_EQ(d->wildCard, "*.S19");
            EXPECT_EQ(listed(d), (Names{"NEW.S19", "old.s19", "Archive/", "spare/", "../"}));
            // Applying a mask moves the focus to the list, whose first entry then fills the name
            // line. That is why a single Down and Enter are enough to take old.s19.
            EXPECT_EQ(d->current, d->fileList);
            EXPECT_STREQ(d->fileName->data, "NEW.S19");
        })
        .expectText(16, infoY, " /home/user/codeplugs/*.S19 ")
        .press(kb::Down)
        .press(kb::Enter);
    EXPECT_EQ(h.exec(*TProgram::deskTop, d), cmFileOpen);
    EXPECT_EQ(path(d), "/home/user/codeplugs/old.s19");
    EXPECT_EQ(d->wildCard, "*.S19");
    TView::destroy(d);
}

// Entering a directory makes accepting fail without an error, so the dialog keeps running after
// each Enter. The route is codeplugs, Archive/, back to codeplugs, up to /home/user, and there a
// file finally ends it. The single letters are the list's incremental search, upper case for
// directories.
TEST_F(FileDialogTest, EnterOnADirectoryEntersItAndOnUpGoesUp) {
    auto* d = make();
    h.press(kb::Tab)
        .type("A") // Archive/
        .press(kb::Enter)
        .check([&] {
            EXPECT_EQ(d->directory, "/home/user/codeplugs/Archive/");
            EXPECT_EQ(listed(d), (Names{"a1.cpg", "../"}));
            // The list has focused its first entry again after the change of directory, so the
            // name line no longer holds the directory that was chosen.
            EXPECT_STREQ(d->fileName->data, "a1.cpg");
        })
        .type(".")
        .press(kb::Enter)
        .type(".")
        .press(kb::Enter)
        .check([&] {
            EXPECT_EQ(d->directory, "/home/user/");
            EXPECT_EQ(TView::TheTopView, d);
        })
        .type("r") // readme.cpg
        .press(kb::Enter);
    EXPECT_EQ(h.exec(*TProgram::deskTop, d), cmFileOpen);
    EXPECT_EQ(path(d), "/home/user/readme.cpg");
    EXPECT_TRUE(d->errors.empty());
    TView::destroy(d);
}

// "spare" is typed without a slash, so it is the look into the file system that makes it a
// directory and not a new file spare.CPG.
TEST_F(FileDialogTest, TypingADirectoryEntersIt) {
    auto* d = make();
    h.type("spare")
        .press(kb::Enter)
        .check([&] {
            EXPECT_EQ(d->directory, "/home/user/codeplugs/spare/");
            // The focus has left the name line, so the script needs Alt+N before it can type the
            // next name.
            EXPECT_EQ(d->current, d->fileList);
            // A focused directory is shown with the mask behind it, so accepting the line as it
            // stands goes there and keeps the mask.
            EXPECT_STREQ(d->fileName->data, "../*.CPG"); // the only entry, focused
        })
        .press(kb::AltN)
        .type("/home/user/codeplugs/Archive/")
        .press(kb::Enter)
        .check([&] { EXPECT_EQ(d->directory, "/home/user/codeplugs/Archive/"); })
        .press(kb::Esc);
    EXPECT_EQ(h.exec(*TProgram::deskTop, d), cmCancel);
    TView::destroy(d);
}

TEST_F(FileDialogTest, TypingATildeEntersTheHomeDirectory) {
    fs.setHomeDirectory("/home/user");
    auto* d = make();
    h.type("~")
        .press(kb::Enter)
        .check([&] {
            EXPECT_EQ(d->directory, "/home/user/");
            // The mask is still "*.CPG" after the move, which readme.cpg matches when case is
            // ignored.
            EXPECT_EQ(listed(d), (std::vector<std::string>{"readme.cpg", "codeplugs/", "../"}));
        })
        .press(kb::AltN)
        .type("~/codeplugs/Archive/")
        .press(kb::Enter)
        .check([&] { EXPECT_EQ(d->directory, "/home/user/codeplugs/Archive/"); })
        .press(kb::Esc);
    EXPECT_EQ(h.exec(*TProgram::deskTop, d), cmCancel);
    // Both moves were refused acceptances, yet neither may count as an error.
    EXPECT_TRUE(d->errors.empty());
    TView::destroy(d);
}

TEST_F(FileDialogTest, ADoubleClickOnAFileAcceptsItAndOnADirectoryEntersIt) {
    auto* d = make();
    // Each list row holds one item: Backup.Cpg, SITE1.CPG, site2.cpg, Archive/, spare/, so row 4
    // is spare/. Inside it "../" is alone on row 0. The clock is moved on between the pairs to
    // keep one double click apart from the next.
    h.doubleClick(listX + 2, listY + 4) // spare/
        .check([&] {
            EXPECT_EQ(d->directory, "/home/user/codeplugs/spare/");
            EXPECT_EQ(TView::TheTopView, d);
        })
        .advanceClock(1000)
        .doubleClick(listX + 2, listY) // ../
        .check([&] { EXPECT_EQ(d->directory, "/home/user/codeplugs/"); })
        .advanceClock(1000)
        .doubleClick(listX + 2, listY + 2); // site2.cpg
    EXPECT_EQ(h.exec(*TProgram::deskTop, d), cmFileOpen);
    EXPECT_EQ(path(d), "/home/user/codeplugs/site2.cpg");
    EXPECT_STREQ(historyStr(1, 0), "site2.cpg"); // remembered as a pressed button would
    TView::destroy(d);
}

// Space accepts here and does not join the search prefix. The path carries the name as the file
// system spells it, SITE1.CPG.
TEST_F(FileDialogTest, SpaceInTheListChoosesTheFocusedFile) {
    auto* d = make();
    h.press(kb::Tab).press(kb::Down).type(" ");
    EXPECT_EQ(h.exec(*TProgram::deskTop, d), cmFileOpen);
    EXPECT_EQ(path(d), "/home/user/codeplugs/SITE1.CPG");
    TView::destroy(d);
}

TEST_F(FileDialogTest, TheOkButtonAcceptsWithTheAcceptCommand) {
    auto* d = make();
    // The click goes to a fixed place on the screen, so this test depends on the dialog's size and
    // on where the button stands.
    h.type("fresh").click(55, 6);
    EXPECT_EQ(h.exec(*TProgram::deskTop, d), cmFileOpen);
    EXPECT_EQ(path(d), "/home/user/codeplugs/fresh.CPG");
    TView::destroy(d);
}

TEST_F(FileDialogTest, ABadNameShowsAnErrorBoxAndTheDialogStaysOpen) {
    // Built directly and not through make, because the message is to be read from the screen.
    // While the box is open it is the top view; once closed, the dialog is on top again with the
    // typed text kept for correction.
    auto* d = new TFileDialog("*.CPG", "Save Codeplug", "~N~ame", fdOKButton, 1, &fs);
    h.type("nodir/x")
        .press(kb::Enter)
        .check([&] { EXPECT_NE(TView::TheTopView, d); })
        .expectText(31, 10, "No such directory.")
        .press(kb::Enter) // the box's OK
        .check([&] {
            EXPECT_EQ(TView::TheTopView, d);
            EXPECT_STREQ(d->fileName->data, "nodir/x");
        })
        .press(kb::Esc);
    EXPECT_EQ(h.exec(*TProgram::deskTop, d), cmCancel);
    TView::destroy(d);
}

TEST_F(FileDialogTest, DialogsWithTheSameHistoryIdShareTheirNames) {
    auto* first = make("*.CPG", fdOKButton, 1);
    h.type("first").press(kb::Enter);
    EXPECT_EQ(h.exec(*TProgram::deskTop, first), cmFileOpen);
    TView::destroy(first);
    // Exactly one entry also means that the history was empty when the test began. Stopping here
    // on failure avoids reading an entry that does not exist.
    ASSERT_EQ(historyCount(1), 1);
    EXPECT_STREQ(historyStr(1, 0), "first");

    auto* second = make("*.CPG", fdOKButton, 1);
    h.press(kb::Down) // opens the history of the name line, at the entry before the current
        .check([&] { EXPECT_NE(TView::TheTopView, second); })
        .press(kb::Enter)
        .check([&] { EXPECT_STREQ(second->fileName->data, "first"); })
        .press(kb::Enter);
    EXPECT_EQ(h.exec(*TProgram::deskTop, second), cmFileOpen);
    EXPECT_EQ(path(second), "/home/user/codeplugs/first.CPG");
    TView::destroy(second);

    // Under another id "first" is not offered: the history gives back the mask that the line
    // already showed.
    auto* other = make("*.CPG", fdOKButton, 2);
    h.press(kb::Down)
        .press(kb::Enter)
        .check([&] { EXPECT_STREQ(other->fileName->data, "*.CPG"); })
        .press(kb::Esc);
    EXPECT_EQ(h.exec(*TProgram::deskTop, other), cmCancel);
    TView::destroy(other);
    // Accepting "first" a second time added no duplicate, and the dialog with id 2 left this list
    // alone.
    EXPECT_EQ(historyCount(1), 2); // "first" and the mask the second dialog showed
}

TEST_F(FileDialogTest, DataAreTheNameWithAMaskAppliedAndTheFullPathGivenBack) {
    auto* d = make();
    // The record has a fixed size, so each buffer handed to setData or getData below is a full 256
    // bytes, however short its text.
    EXPECT_EQ(d->dataSize(), 256);
    char rec[256] = "../*.cpg";
    d->setData(rec);
    EXPECT_EQ(d->directory, "/home/user/");
    EXPECT_EQ(d->wildCard, "*.cpg");
    // Unlike a mask typed and accepted, one given as data leaves the focus in the name line.
    EXPECT_EQ(d->current, d->fileName);
    EXPECT_TRUE(d->errors.empty());
    char plain[256] = "chosen";
    d->setData(plain);
    EXPECT_EQ(d->directory, "/home/user/");
    char out[256];
    d->getData(out);
    EXPECT_STREQ(out, "/home/user/chosen.cpg");
    TView::destroy(d);
}
