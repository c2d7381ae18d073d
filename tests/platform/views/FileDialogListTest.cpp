// The file list: what it shows and in which order, incremental search, and names that the
// screen cannot show as they are.
#include "platform/terminal/KeyCodes.h"
#include "platform/views/Commands.h"
#include "platform/views/TFileInfoPane.h"
#include "tests/platform/views/FileDialogFixture.h"

#include <string>
#include <vector>

using Names = std::vector<std::string>;

TEST_F(FileDialogTest, ListsMatchingFilesThenDirectoriesThenUpIgnoringCase) {
    fs.addSpecial("/home/user/codeplugs/pipe.cpg");
    fs.addBrokenLink("/home/user/codeplugs/gone.cpg");
    fs.addFile("/top.cpg");
    fs.addDirectory("/etc");
    struct Case {
        const char* dir;
        const char* mask;
        Names shown;
    } cases[] = {
        {"/home/user/codeplugs",
         "*.CPG",
         {"Backup.Cpg", "gone.cpg", "SITE1.CPG", "site2.cpg", "Archive/", "spare/", "../"}},
        {"/home/user/codeplugs", "*.s19", {"old.s19", "Archive/", "spare/", "../"}},
        {"/home/user/codeplugs",
         "*.*",
         {"Backup.Cpg", "gone.cpg", "notes.txt", "old.s19", "SITE1.CPG", "site2.cpg", "Archive/",
          "spare/", "../"}},
        {"/home/user/codeplugs",
         "site?.cpg",
         {"SITE1.CPG", "site2.cpg", "Archive/", "spare/", "../"}},
        // Hidden entries only when the mask names them.
        {"/home/user/codeplugs", ".*", {".hidden.cpg", ".cache/", "Archive/", "spare/", "../"}},
        {"/home/user/codeplugs", "*.none", {"Archive/", "spare/", "../"}},
        // The root has no way up.
        {"/", "*.cpg", {"top.cpg", "etc/", "home/"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.dir) + " " + c.mask);
        fs.setCurrentDirectory(c.dir);
        auto* d = make(c.mask);
        EXPECT_EQ(listed(d), c.shown);
        TView::destroy(d);
    }
}

TEST_F(FileDialogTest, TheInfoPaneShowsTheDirectoryTheMaskAndTheFocusedEntry) {
    fs.addBrokenLink("/home/user/codeplugs/gone.cpg");
    auto* d = make();
    h.expectText(16, infoY, " /home/user/codeplugs/*.CPG                    ")
        .press(kb::Tab) // to the list: Backup.Cpg
        .expectText(16, infoY + 1, " Backup.Cpg            256 Mar  4, 2021  05:06 ")
        .press(kb::Down) // gone.cpg: a link to nothing
        .expectText(16, infoY + 1, " gone.cpg                                      ")
        .press(kb::Down)
        .press(kb::Down)
        .press(kb::Down) // Archive/
        .expectText(16, infoY + 1, " Archive             <DIR> Mar  4, 2021  05:06 ")
        .press(kb::Esc);
    h.exec(*TProgram::deskTop, d);
    TView::destroy(d);
}

TEST_F(FileDialogTest, ALongDirectoryShowsItsEndInTheInfoPane) {
    const std::string deep = "/home/user/a-rather-long-directory-name/and-another-long-one";
    fs.addFile(deep + "/x.cpg");
    fs.setCurrentDirectory(deep);
    auto* d = make();
    const std::string shown = deep + "/*.CPG";
    h.expectText(16, infoY, " ..." + shown.substr(shown.size() - 42) + " ").press(kb::Esc);
    h.exec(*TProgram::deskTop, d);
    TView::destroy(d);
}

TEST_F(FileDialogTest, TheFocusedEntryGoesIntoTheNameLineWhileTheLineIsNotSelected) {
    auto* d = make();
    h.press(kb::Tab)
        .check([&] { EXPECT_STREQ(d->fileName->data, "Backup.Cpg"); })
        .press(kb::Down)
        .check([&] { EXPECT_STREQ(d->fileName->data, "SITE1.CPG"); })
        .press({kb::Down, kb::Down})
        .check([&] { EXPECT_STREQ(d->fileName->data, "Archive/*.CPG"); })
        .press(kb::Tab) // to OK, then back into the line: it keeps the text
        .press(kb::ShiftTab)
        .press(kb::ShiftTab)
        .check([&] {
            EXPECT_EQ(d->current, d->fileName);
            EXPECT_STREQ(d->fileName->data, "Archive/*.CPG");
        })
        .press(kb::Esc);
    h.exec(*TProgram::deskTop, d);
    TView::destroy(d);
}

TEST_F(FileDialogTest, IncrementalSearchLowerForFilesUpperForDirectories) {
    fs.addDirectory("/home/user/codeplugs/sites");
    fs.addDirectory("/home/user/codeplugs/Backups");
    auto* d = make();
    struct Step {
        std::uint16_t key;
        const char* focused;
        const char* typed;
    } steps[] = {
        {'s', "SITE1.CPG", "s"},         // lower case: among the files
        {'i', "SITE1.CPG", "si"},        //
        {'t', "SITE1.CPG", "sit"},       //
        {'e', "SITE1.CPG", "site"},      //
        {'2', "site2.cpg", "site2"},     // the prefix grows
        {'x', "site2.cpg", "site2"},     // matches nothing: ignored
        {kb::Back, "site2.cpg", "site"}, // Backspace shortens the prefix
        {kb::Back, "site2.cpg", "sit"},
        {kb::Up, "SITE1.CPG", ""}, // moving the focus ends the search
        {'S', "sites/", "S"},      // upper case: among the directories
        {'p', "spare/", "Sp"},     //
        {kb::Back, "spare/", "S"},
        {kb::Back, "spare/", ""},
        {kb::Back, "spare/", ""}, // nothing left to take back
        {'b', "Backup.Cpg", "b"}, // a file
        {kb::Down, "SITE1.CPG", ""},
        {kb::Home, "Backup.Cpg", ""},
        {'.', "../", "."}, // no letter: anything, here the way up
    };
    h.press(kb::Tab);
    for (const Step& s : steps) {
        h.press(s.key).check([&d, s] {
            SCOPED_TRACE(std::string("after key ") + std::to_string(s.key));
            EXPECT_EQ(focusedText(d), s.focused);
            EXPECT_EQ(d->fileList->searchText(), s.typed);
        });
    }
    h.press(kb::Esc);
    h.exec(*TProgram::deskTop, d);
    TView::destroy(d);
}

TEST_F(FileDialogTest, TheCursorStandsAfterTheTypedPrefix) {
    auto* d = make();
    h.press(kb::Tab)
        .expectCursor(listX + 1, listY)
        .type("si")
        .expectCursor(listX + 3, listY + 1) // SITE1.CPG, the second item
        .press(kb::Esc);
    h.exec(*TProgram::deskTop, d);
    TView::destroy(d);
}

// A letter nobody's name starts with must not reach the buttons as their hot letter.
TEST_F(FileDialogTest, AnUnmatchedLetterInTheListDoesNotPressAButton) {
    auto* d = make();
    h.press(kb::Tab).type("o").check([&] {
        EXPECT_EQ(focusedText(d), "Backup.Cpg");
        EXPECT_EQ(TView::TheTopView, d);
    });
    h.press(kb::Esc);
    EXPECT_EQ(h.exec(*TProgram::deskTop, d), cmCancel);
    TView::destroy(d);
}

TEST_F(FileDialogTest, TheListScrollsIntoItsSecondColumnAndBeyond) {
    for (int i = 0; i < 40; ++i) {
        char name[16];
        std::snprintf(name, sizeof name, "f%02d.cpg", i);
        fs.addFile("/home/user/codeplugs/many/" + std::string(name));
    }
    fs.setCurrentDirectory("/home/user/codeplugs/many");
    auto* d = make();
    h.press(kb::Tab)
        .expectText(column2X + 1, listY, "f08.cpg")
        .press(kb::CtrlPgDn) // the last item, "../"
        .check([&] {
            EXPECT_EQ(focusedText(d), "../");
            EXPECT_EQ(d->fileList->topItem, 32);
        })
        .expectText(column2X + 1, listY, "../")
        .type("f1")
        .check([&] {
            EXPECT_EQ(focusedText(d), "f10.cpg");
            EXPECT_EQ(d->fileList->topItem, 0); // back to the first page
        })
        .expectText(column2X + 1, listY + 2, "f10.cpg")
        .press(kb::Esc);
    h.exec(*TProgram::deskTop, d);
    TView::destroy(d);
}

TEST_F(FileDialogTest, OddNamesAreShownSafelyAndChosenByTheirOwnBytes) {
    const std::string dir = "/home/user/odd";
    const std::string cafe = "caf\xC3\xA9.cpg";      // UTF-8 e acute: code page 0x82
    const std::string latin1 = "na\xEFve.cpg";       // not UTF-8
    const std::string control = "bell\x07tab\t.cpg"; // control characters
    const std::string kanji = "\xE6\x97\xA5.cpg";    // no such glyph in the code page
    const std::string longName = std::string(250, 'L') + ".cpg";
    for (const std::string& n : {cafe, latin1, control, kanji, longName}) {
        fs.addFile(dir + "/" + n, 5, someTime);
    }
    fs.setCurrentDirectory(dir);
    auto* d = make();
    // Sorted by what is shown.
    EXPECT_EQ(listed(d), (Names{"?.cpg", "bell?tab?.cpg", "caf\x82.cpg",
                                std::string(250, 'L') + ".cpg", "na?ve.cpg", "../"}));
    h.press(kb::Tab)
        .expectText(listX, listY, " ?.cpg         \xB3")
        .expectText(listX, listY + 1, " bell?tab?.cpg \xB3")
        .expectText(listX, listY + 2, " caf\x82.cpg      \xB3")
        .expectText(listX, listY + 3, " LLLLLLL~LL.cpg\xB3") // cut in the middle, marked
        .expectText(16, infoY + 1, " ?.cpg" + std::string(19, ' ') + "5 Mar  4, 2021  05:06 ")
        .check([&] { EXPECT_EQ(path(d), dir + "/" + kanji); })
        .press(kb::Down)
        .check([&] { EXPECT_EQ(path(d), dir + "/" + control); })
        .press(kb::Down)
        .check([&] {
            EXPECT_STREQ(d->fileName->data, "caf\x82.cpg");
            EXPECT_EQ(path(d), dir + "/" + cafe);
        })
        .press(kb::Down)
        .check([&] {
            EXPECT_EQ(d->fileName->fileName(), longName);
            EXPECT_EQ(path(d), "<too long>"); // over 120 bytes: never cut
        })
        .press(kb::Down)
        .check([&] { EXPECT_EQ(path(d), dir + "/" + latin1); })
        .press(kb::Enter);
    EXPECT_EQ(h.exec(*TProgram::deskTop, d), cmFileOpen);
    EXPECT_TRUE(d->errors.empty());
    EXPECT_EQ(path(d), dir + "/" + latin1);
    TView::destroy(d);
}

TEST_F(FileDialogTest, AnUnreadableStartingDirectoryListsOnlyTheWayUp) {
    fs.setReadable("/home/user/codeplugs", false);
    auto* d = make();
    EXPECT_EQ(listed(d), (Names{"../"}));
    EXPECT_EQ(d->directory, "/home/user/codeplugs/");
    TView::destroy(d);
}

// Names longer than a column are cut in the middle with a '~', so two that differ near their
// end still differ on the screen; the info pane shows the focused name whole, pushing the
// size and then the time out, and keeps the end of one longer than the pane.
TEST_F(FileDialogTest, LongNamesAreMarkedInTheListAndWholeInTheInfoPane) {
    fs.addFile("/home/user/codeplugs/simulated-pager-1.cpg", 700, someTime);
    fs.addFile("/home/user/codeplugs/simulated-pager-2.cpg", 700, someTime);
    fs.addFile("/home/user/codeplugs/simulated-pager-long.cpg", 700, someTime);
    fs.addFile("/home/user/codeplugs/exactly-14.cpg", 700, someTime);
    const std::string longest = "a-name-too-long-for-the-whole-info-pane-row-of-the-dialog.cpg";
    fs.addFile("/home/user/codeplugs/" + longest, 700, someTime);
    fs.addFile("/home/user/codeplugs/name-of-thirty-characters.cpg", 700, someTime);
    fs.addDirectory("/home/user/codeplugs/configurations", someTime);
    auto* d = make();
    // The first column: a-name-too-long..., Backup.Cpg, exactly-14.cpg, name-of-thirty...,
    // the three simulated-pager files, SITE1.CPG; then site2.cpg, Archive/, configurations/.
    h.expectText(listX + 1, listY, "a-name-~og.cpg\xB3")
        .expectText(listX + 1, listY + 1, "Backup.Cpg    \xB3")
        .expectText(listX + 1, listY + 2, "exactly-14.cpg\xB3")
        .expectText(listX + 1, listY + 4, "simulat~-1.cpg\xB3")
        .expectText(listX + 1, listY + 5, "simulat~-2.cpg\xB3")
        .expectText(column2X + 1, listY, "site2.cpg ")
        .expectText(column2X + 1, listY + 2, "configu~tions/")
        .press(kb::Tab) // the longest name: its end
        .expectText(16, infoY + 1, " ..." + longest.substr(longest.size() - 42) + " ")
        .press(kb::Down)
        .press(kb::Down)
        .press(kb::Down) // the whole name, neither size nor time beside it
        .expectText(16, infoY + 1, " name-of-thirty-characters.cpg                 ")
        .press(kb::Down) // room for all three
        .expectText(16, infoY + 1, " simulated-pager-1.cpg 700 Mar  4, 2021  05:06 ")
        .press(kb::Down)
        .press(kb::Down) // the name and the time
        .expectText(16, infoY + 1, " simulated-pager-long.cpg  Mar  4, 2021  05:06 ")
        .press(kb::Esc);
    h.exec(*TProgram::deskTop, d);
    TView::destroy(d);
}
