// Load, Save and Delete Codeplug through their keys, on real files in the test's run
// directory: what each writes, reads and removes, every message they show, the check for
// unsaved option windows, and the mask that outlives the dialog.
#include "platform/views/Commands.h"
#include "platform/views/TDeskTop.h"
#include "platform/views/TFileInputLine.h"
#include "platform/views/TFileList.h"
#include "platform/views/TStaticText.h"
#include "programmer/codeplug/model/TFieldDescriptor.h"
#include "programmer/codeplug/model/TFieldList.h"
#include "programmer/options/TOptionDialog.h"
#include "programmer/options/TOptionWindows.h"
#include "programmer/shell/app/TCodeplugFileDialog.h"
#include "programmer/shell/data/Commands.h"
#include "programmer/shell/data/MessageTable.h"
#include "programmer/shell/views/TPopupMessage.h"
#include "tests/programmer/shell/TShellFixture.h"

#include <cstddef>
#include <cstdio>
#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;

// Time and Date's "Enabled" check box: bit 0 of byte 1; the default codeplug has it set.
constexpr uint16_t fieldTimeEnabled = 3018;

// One S-record line as the format defines it, with CR LF.
std::string record(int type, int address, const std::string& data) {
    // The count covers the data, two address bytes and the checksum byte: 16 data bytes give 19,
    // written as 13 in hex.
    const int count = static_cast<int>(data.size()) + 3;
    // The sum starts with the count and both address bytes; the record type is not part of it.
    int sum = count + (address >> 8) + (address & 0xFF);
    char head[16];
    std::snprintf(head, sizeof head, "S%d%02X%04X", type, count, address);
    std::string line = head;
    // Taken as unsigned char because a byte from 0x80 up could be negative as a plain char, which
    // would spoil both its hex digits and the sum.
    for (unsigned char c : data) {
        char hex[3];
        std::snprintf(hex, sizeof hex, "%02X", c);
        line += hex;
        sum += c;
    }
    char check[3];
    // The checksum is the complement of the sum's low byte. For 16 bytes of 0x11 at address 0 the
    // sum is 19 + 272 = 291, or 0x123, so the line ends in 0xFF - 0x23 = DC.
    std::snprintf(check, sizeof check, "%02X", 0xFF - (sum & 0xFF));
    return line + check + "\r\n";
}

// The 18 lines of a codeplug archive of `image`.
std::string archiveOf(const Bytes& image) {
    std::string text = record(0, 0, "MERIDOTEX");
    // 256 bytes give 16 data records, at addresses 0000 to 00F0; with the header and the end
    // record that makes 18 lines. The image size must be a multiple of 16, because each record
    // takes 16 bytes without looking for the end.
    for (std::size_t at = 0; at < image.size(); at += 16) {
        const auto from = image.begin() + static_cast<std::ptrdiff_t>(at);
        text += record(1, static_cast<int>(at), std::string(from, from + 16));
    }
    // The end record carries the image size as its address, 0100 for 256 bytes.
    return text + record(9, static_cast<int>(image.size()), "QUILLO");
}

// The data bytes of an archive's data records, in file order.
Bytes dataOf(const std::string& archive) {
    Bytes bytes;
    std::size_t at = 0;
    while (at < archive.size()) {
        std::size_t end = archive.find('\n', at);
        // A last line without a newline still counts; at then moves past the end and the loop
        // stops.
        if (end == std::string::npos) {
            end = archive.size();
        }
        const std::string line = archive.substr(at, end - at);
        // Type, count, address and checksum take 10 characters, so a data record must be longer.
        // Header and end records are skipped by their type. Checksums are not verified here.
        if (line.size() > 10 && line.compare(0, 2, "S1") == 0) {
            const int count = std::stoi(line.substr(2, 2), nullptr, 16);
            // The data starts at column 8, two digits a byte. A count of 13 hex is 19, less 3 is
            // 16 bytes, which fill columns 8 to 39.
            for (int i = 0; i < count - 3; ++i) {
                bytes.push_back(
                    static_cast<uint8_t>(std::stoi(line.substr(8 + 2 * i, 2), nullptr, 16)));
            }
        }
        at = end + 1;
    }
    return bytes;
}

class FileCommandsTest : public TShellFixture {
protected:
    void SetUp() override {
        makeApp();
        // The expected image is read from the file with this test's own reader, so it does not
        // depend on the loading code under test.
        defaults = dataOf(dir.read("Vorpager.ini"));
        ASSERT_EQ(defaults.size(), 256u);
        timeOff = defaults;
        // A second image that differs from the defaults in this one bit, so that a check can tell
        // which of the two was loaded or written.
        timeOff[1] = static_cast<uint8_t>(timeOff[1] & ~1);
    }

    // Returns a copy, so a test can keep an image and compare it after the pager's data has
    // changed.
    Bytes image() const {
        const TPagerService& pager = *TGlobals::pager();
        return Bytes(pager.data(), pager.data() + pager.size());
    }
    uint16_t field(uint16_t id) {
        TFieldDescriptor* d = app->fieldList()->find(id);
        // An unknown id is recorded as a failure and then gives 0, so a check that expects 0
        // cannot hide it.
        EXPECT_NE(d, nullptr) << id;
        uint16_t value = 0;
        if (d != nullptr) {
            d->setItemMask(1);
            d->get(&value, sizeof value);
        }
        return value;
    }
    // The value a window's cluster control shows (bit i for item i).
    static uint16_t shown(TOptionDialog* w, uint16_t id) {
        TView* v = w->control(id);
        EXPECT_NE(v, nullptr) << id;
        uint16_t value = 0;
        // getData() is not told how much room there is, so the control's size must match the
        // variable before it may write there.
        if (v != nullptr && v->dataSize() == sizeof value) {
            v->getData(&value);
        }
        return value;
    }
    // The box or dialog running modally on the desktop.
    TView* modal() const { return TProgram::deskTop->current; }
    TCodeplugFileDialog* fileDialog() const { return dynamic_cast<TCodeplugFileDialog*>(modal()); }
    // A check that the message is the box on top, with its kind.
    std::function<void()> showsMessage(Msg message) {
        // The check runs later as a step, when showsMessage() has long returned, so the message is
        // captured by value.
        return [this, message] {
            const int number = static_cast<int>(message);
            auto* box = dynamic_cast<TPopupMessage*>(modal());
            // Stops the step when a file dialog, an option window or nothing is on top, since box
            // is used below.
            ASSERT_NE(box, nullptr) << "no message box, expected message " << number;
            EXPECT_EQ(box->kind(), messageKind(message)) << number;
            std::string text;
            // Keeps the text of the last static text in the box and compares it as a whole with
            // the message table.
            box->forEachView([&](TView* v) {
                if (auto* t = dynamic_cast<TStaticText*>(v)) {
                    text = t->text;
                }
            });
            EXPECT_EQ(text, messageText(message));
        };
    }
    std::function<void()> noBox() {
        // Also passes on an empty desktop, because casting a null pointer gives null.
        return [this] { EXPECT_EQ(dynamic_cast<TPopupMessage*>(modal()), nullptr); };
    }
    // New Codeplug: the default codeplug on the desktop, Time and Date on top.
    TScreenHarness& newCodeplug() { return closeAbout().press(kb::AltF).press('n'); }
    // The file dialog of `key`, a name typed over its mask, accepted.
    TScreenHarness& choose(TScreenHarness& s, uint16_t key, std::string_view name) {
        return s.press(key).type(name).press(kb::Enter);
    }
    bool exists(std::string_view name) const { return std::filesystem::exists(dir.file(name)); }

    Bytes defaults;
    Bytes timeOff;
};

} // namespace

TEST_F(FileCommandsTest, LoadListsTheMaskedFilesAndPutsTheArchiveOnTheDesktop) {
    // Holds the image with Time off, so that a successful load is visible in the pager's data.
    dir.write("OTHER.CPG", archiveOf(timeOff));
    dir.write("notes.txt", "not an archive\n");
    closeAbout()
        .press(kb::F8)
        .check([&] {
            TCodeplugFileDialog* d = fileDialog();
            ASSERT_NE(d, nullptr);
            EXPECT_EQ(d->title, "Load Codeplug");
            EXPECT_EQ(d->kind(), TCodeplugFileDialog::fkLoad);
            EXPECT_EQ(d->fileName->fileName(), "*.CPG");
            std::vector<std::string> files;
            for (int i = 0; i < d->fileList->list().size(); ++i) {
                // Entries of other kinds are left out of the comparison. Of the files, notes.txt
                // and Vorpager.ini must be missing because they do not fit the mask.
                if (d->fileList->entry(i)->kind == TFileKind::file) {
                    files.push_back(d->fileList->entry(i)->name);
                }
            }
            EXPECT_EQ(files, std::vector<std::string>{"OTHER.CPG"});
        })
        .type("OTHER") // the mask's extension is added
        .press(kb::Enter)
        .check(noBox())
        .check([&] {
            EXPECT_EQ(image(), timeOff);
            EXPECT_EQ(field(fieldTimeEnabled), 0);
            for (ushort c :
                 {cmSaveCodeplug, cmPrintCodeplug, cmProgramSingle, cmProgramSequential}) {
                EXPECT_TRUE(TView::commandEnabled(c)) << c;
            }
            for (ushort g : {gpStandard, gpTimeDate, gpAlert, gpAddress}) {
                EXPECT_NE(app->optionWindows().find(g), nullptr) << g;
            }
            auto* top = dynamic_cast<TOptionDialog*>(modal());
            ASSERT_NE(top, nullptr);
            EXPECT_EQ(top->group(), gpTimeDate);
            // Typing a plain name leaves the mask as it was.
            EXPECT_EQ(TGlobals::config()->fileMask(), "*.CPG");
        });
    h.run(*app);
}

// One damaged archive and the message that loading it must show.
struct LoadErrorCase {
    const char* what;
    std::string content; // empty: no file at all
    Msg message;
};

TEST_F(FileCommandsTest, AFailedLoadShowsItsArchiveErrorAndChangesNothing) {
    const std::string header = record(0, 0, "MERIDOTEX");
    const std::string data = record(1, 0, std::string(16, '\x11'));
    std::string badSum = data;
    // Index 9 is the second digit of the first data byte, so 11 becomes 12. The length stays right
    // and the old checksum DC no longer fits, which leaves the checksum as the one thing wrong.
    badSum[9] = badSum[9] == '1' ? '2' : '1';
    // Each content is sound up to its single fault. The cut line keeps 20 characters, 8 of them
    // before the data, so 6 data bytes are left while the count still promises 16.
    const LoadErrorCase cases[] = {
        {"not an S-record", "hello\r\n", Msg::invalidRecordType},
        {"a checksum off", header + badSum, Msg::recordCheckFailed},
        {"a data line cut short", header + data.substr(0, 20) + "\r\n", Msg::invalidRecordLength},
        {"another archive name", record(0, 0, "OTHERNAME") + data, Msg::invalidHeaderRecord},
        {"no such file", "", Msg::fileNotOpened},
        {"no end record", header + data, Msg::unexpectedEndOfFile},
    };
    closeAbout();
    for (const LoadErrorCase& c : cases) {
        // The content is copied into the step because the steps play in h.run(), after this loop
        // has ended.
        h.act([&, content = c.content] {
            if (!content.empty()) {
                dir.write("BAD.CPG", content);
            } else {
                // The file of an earlier case is still there, so it has to be removed to make the
                // open fail.
                dir.remove("BAD.CPG");
            }
        });
        choose(h, kb::F8, "BAD.CPG")
            .check(showsMessage(c.message))
            .press(kb::Enter)
            .check([&, what = c.what] {
                SCOPED_TRACE(what);
                // New was never chosen in this test: the pager holds the default image from the
                // start, and a failed load must leave it alone.
                EXPECT_EQ(image(), defaults);
                EXPECT_FALSE(TView::commandEnabled(cmSaveCodeplug));
                EXPECT_EQ(app->optionWindows().find(gpTimeDate), nullptr);
                // The file dialog does not come back after the error, and no option window was
                // opened.
                EXPECT_EQ(modal(), nullptr);
            });
    }
    h.run(*app);
}

TEST_F(FileCommandsTest, SaveWritesTheEighteenLinesOfTheImage) {
    newCodeplug();
    choose(h, kb::F7, "SAVED").check(noBox()).check([&] {
        // Compared as a whole text, so record order, checksums and the CR LF line ends all count.
        EXPECT_EQ(dir.read("SAVED.CPG"), archiveOf(defaults));
        EXPECT_EQ(image(), defaults);
    });
    h.run(*app);
}

TEST_F(FileCommandsTest, SaveAfterAChangeAsksFirstAndContinueWritesTheWindowsValues) {
    // Filled by one step and read by a later one, so it must outlive h.run().
    Bytes saved;
    newCodeplug()
        .press(' ') // Time and Date on top: Time off, not stored yet
        .press(kb::F7)
        .type("SAVED")
        .press(kb::Enter)
        .check(showsMessage(Msg::desktopNotSaved)) // after the file dialog
        .press(kb::Enter)                          // Continue
        .check(noBox())
        .check([&] {
            saved = image();
            EXPECT_EQ(saved[1] & 1, 0); // stored, with what the rules made of it
            // The file is compared with the stored image and not with timeOff, because storing the
            // window may change more than the one bit.
            EXPECT_EQ(dir.read("SAVED.CPG"), archiveOf(saved));
            TOptionDialog* w = app->optionWindows().find(gpTimeDate);
            ASSERT_NE(w, nullptr);
            EXPECT_FALSE(w->modified());
        })
        // The default codeplug again, then the saved one: the change comes back.
        .press(kb::AltF)
        .press('n')
        .check([&] {
            // Going back to the defaults first makes sure that the 0 found after the load comes
            // from the file and not from the earlier change.
            EXPECT_EQ(image(), defaults);
            EXPECT_EQ(field(fieldTimeEnabled), 1);
        });
    choose(h, kb::F8, "SAVED.CPG").check(noBox()).check([&] {
        EXPECT_EQ(image(), saved);
        EXPECT_EQ(field(fieldTimeEnabled), 0);
        TOptionDialog* w = app->optionWindows().find(gpTimeDate);
        ASSERT_NE(w, nullptr);
        // The new window must show the loaded value too, not just the field behind it.
        EXPECT_EQ(shown(w, fieldTimeEnabled), 0);
    });
    h.run(*app);
}

TEST_F(FileCommandsTest, SaveAfterAChangeWritesNothingOnAbort) {
    newCodeplug()
        .press(' ')
        .press(kb::F7)
        .type("SAVED")
        .press(kb::Enter)
        .check(showsMessage(Msg::desktopNotSaved))
        .press(kb::Tab) // to Abort
        .press(kb::Enter)
        .check(noBox())
        .check([&] {
            // Abort leaves all three places as they were: no file, the change still waiting in the
            // window, and the image without it.
            EXPECT_FALSE(exists("SAVED.CPG"));
            TOptionDialog* w = app->optionWindows().find(gpTimeDate);
            ASSERT_NE(w, nullptr);
            EXPECT_TRUE(w->modified());
            EXPECT_EQ(image(), defaults);
        });
    h.run(*app);
}

TEST_F(FileCommandsTest, SaveOverAReadOnlyFileShowsMessage12AndLeavesItAsItWas) {
    // The old file has Time off while the pager holds the defaults, so overwriting it would change
    // its content.
    const std::string old = archiveOf(timeOff);
    dir.write("OLD.CPG", old);
    ASSERT_EQ(::chmod(dir.file("OLD.CPG").c_str(), 0444), 0);
    newCodeplug();
    choose(h, kb::F7, "OLD").check(showsMessage(Msg::fileReadOnly)).press(kb::Enter).check([&] {
        EXPECT_EQ(dir.read("OLD.CPG"), old);
        struct stat st {};
        ASSERT_EQ(::stat(dir.file("OLD.CPG").c_str(), &st), 0);
        // The mask drops the file type bits. Checking the permissions as well shows that Save did
        // not make the file writable or put a new one in its place.
        EXPECT_EQ(st.st_mode & 0777, 0444u);
    });
    // Loading it works.
    choose(h, kb::F8, "OLD").check(noBox()).check([&] { EXPECT_EQ(image(), timeOff); });
    h.run(*app);
}

TEST_F(FileCommandsTest, SaveOverAWritableFileReplacesItWithoutAQuestion) {
    // The old content is not an archive, so this also shows that Save does not judge what it
    // replaces.
    dir.write("OLD.CPG", "some text that is no archive\n");
    newCodeplug();
    choose(h, kb::F7, "OLD.CPG").check(noBox()).check([&] {
        EXPECT_EQ(dir.read("OLD.CPG"), archiveOf(defaults));
    });
    h.run(*app);
}

// In a folder everyone may write to (like /tmp), another user plants SHARED.CPG pointing at
// one of the user's files: Save refuses it with the open error and changes nothing.
TEST_F(FileCommandsTest, SaveRefusesALinkAnotherUserPlantedInASharedFolder) {
    if (::geteuid() != 0) {
        GTEST_SKIP() << "a link of another user needs root to be made";
    }
    const std::string mine = archiveOf(timeOff);
    dir.write("MINE.CPG", mine);
    const std::filesystem::path shared = dir.file("SHARED");
    std::filesystem::create_directory(shared);
    // Writable for everyone with the sticky bit set, the usual mode of /tmp.
    ASSERT_EQ(::chmod(shared.c_str(), 01777), 0);
    std::filesystem::create_symlink(dir.file("MINE.CPG"), shared / "SHARED.CPG");
    // lchown() changes the owner of the link itself; chown() would follow it and give away
    // MINE.CPG. The id 65534 is simply one that is not root's.
    ASSERT_EQ(::lchown((shared / "SHARED.CPG").c_str(), 65534, 65534), 0);
    newCodeplug();
    choose(h, kb::F7, "SHARED/SHARED.CPG")
        .check(showsMessage(Msg::fileNotOpened))
        .press(kb::Enter)
        .check([&] {
            // MINE.CPG has Time off and the pager holds the defaults, so a write through the link
            // would show here.
            EXPECT_EQ(dir.read("MINE.CPG"), mine);
            EXPECT_TRUE(std::filesystem::is_symlink(shared / "SHARED.CPG"));
            // One entry, the link itself: the refused Save has left no other file in the folder.
            EXPECT_EQ(std::distance(std::filesystem::directory_iterator(shared),
                                    std::filesystem::directory_iterator()),
                      1);
        });
    h.run(*app);
}

TEST_F(FileCommandsTest, LoadOverUnsavedWindowsClosesThemWithoutAWarning) {
    // The file holds the same image the pager already has, so the difference to look for is in the
    // window, where Time is off before the load and on after it.
    dir.write("OTHER.CPG", archiveOf(defaults));
    TOptionDialog* before = nullptr;
    newCodeplug()
        .press(' ') // Time off in the window only
        .check([&] {
            // Good for this step alone: the load closes that window, and the pointer must not be
            // used after it.
            before = app->optionWindows().find(gpTimeDate);
            ASSERT_NE(before, nullptr);
            EXPECT_TRUE(before->modified());
        });
    choose(h, kb::F8, "OTHER.CPG").check(noBox()).check([&] {
        TOptionDialog* after = app->optionWindows().find(gpTimeDate);
        ASSERT_NE(after, nullptr);
        // The window found now was filled from the file: the unsaved change is gone and the check
        // box is set again.
        EXPECT_FALSE(after->modified());
        EXPECT_EQ(field(fieldTimeEnabled), 1);
        EXPECT_EQ(shown(after, fieldTimeEnabled), 1);
        EXPECT_EQ(image(), defaults);
    });
    h.run(*app);
}

TEST_F(FileCommandsTest, DeleteAsksThenRemovesAnArchiveOnly) {
    dir.write("GONE.CPG", archiveOf(defaults));
    dir.write("KEPT.CPG", archiveOf(defaults));
    dir.write("notes.txt", "first line\r\n");
    newCodeplug();
    // The file must still exist while the question is on the screen; it goes after Continue.
    choose(h, kb::CtrlF8, "GONE")
        .check([&] { EXPECT_TRUE(exists("GONE.CPG")); })
        .check(showsMessage(Msg::deleteFile))
        .press(kb::Enter) // Continue
        .check(noBox())
        .check([&] {
            EXPECT_FALSE(exists("GONE.CPG"));
            // The desktop keeps its codeplug.
            EXPECT_NE(app->optionWindows().find(gpTimeDate), nullptr);
            EXPECT_TRUE(TView::commandEnabled(cmSaveCodeplug));
        });
    choose(h, kb::CtrlF8, "KEPT")
        .check(showsMessage(Msg::deleteFile))
        .press(kb::Tab) // Abort
        .press(kb::Enter)
        .check(noBox())
        .check([&] { EXPECT_EQ(dir.read("KEPT.CPG"), archiveOf(defaults)); });
    // What is to be deleted is checked as an archive after Continue, so a text file gets the same
    // message as a failed load and is kept.
    choose(h, kb::CtrlF8, "notes.txt")
        .check(showsMessage(Msg::deleteFile))
        .press(kb::Enter)
        .check(showsMessage(Msg::invalidRecordType))
        .press(kb::Enter)
        .check([&] { EXPECT_EQ(dir.read("notes.txt"), "first line\r\n"); });
    // The question comes before the file is looked at, so even a missing name is asked about first
    // and reported afterwards.
    choose(h, kb::CtrlF8, "MISSING.CPG")
        .check(showsMessage(Msg::deleteFile))
        .press(kb::Enter)
        .check(showsMessage(Msg::fileNotOpened))
        .press(kb::Enter)
        .check(noBox());
    h.run(*app);
}

TEST_F(FileCommandsTest, DeleteKeepsAReadOnlyArchiveAndRemovesALinkNotItsTarget) {
    dir.write("LOCKED.CPG", archiveOf(defaults));
    // On POSIX systems removing a file depends on the rights of its directory, not on its own
    // mode, so it is the programmer that keeps this one.
    ASSERT_EQ(::chmod(dir.file("LOCKED.CPG").c_str(), 0444), 0);
    dir.write("TARGET.CPG", archiveOf(defaults));
    std::filesystem::create_symlink(dir.file("TARGET.CPG"), dir.file("LINK.CPG"));
    closeAbout();
    // The Enter after choose() answers the question with Continue.
    choose(h, kb::CtrlF8, "LOCKED")
        .press(kb::Enter)
        .check(noBox()) // the failed deletion is not reported
        .check([&] { EXPECT_TRUE(exists("LOCKED.CPG")); });
    choose(h, kb::CtrlF8, "LINK").press(kb::Enter).check(noBox()).check([&] {
        // symlink_status() looks at the link and not at its target, and reports a missing path
        // without throwing.
        EXPECT_FALSE(
            std::filesystem::is_symlink(std::filesystem::symlink_status(dir.file("LINK.CPG"))));
        EXPECT_EQ(dir.read("TARGET.CPG"), archiveOf(defaults));
    });
    h.run(*app);
}

TEST_F(FileCommandsTest, ATypedMaskReachesTheConfigurationAndTheNextDialog) {
    // The two archives hold different images, so the image shows that FIRST.S19 was the one
    // loaded.
    dir.write("FIRST.S19", archiveOf(timeOff));
    dir.write("OTHER.CPG", archiveOf(defaults));
    closeAbout()
        .press(kb::F8)
        .type("*.S19")
        .press(kb::Enter) // lists again with the mask, the list focused on FIRST.S19
        .check([&] {
            // The first Enter did not close the dialog: with a mask in the name line it lists
            // again, and the name line then follows the focused entry.
            TCodeplugFileDialog* d = fileDialog();
            ASSERT_NE(d, nullptr);
            EXPECT_EQ(d->wildCard, "*.S19");
            EXPECT_EQ(d->fileName->fileName(), "FIRST.S19");
        })
        .press(kb::Enter)
        .check(noBox())
        .check([&] {
            EXPECT_EQ(image(), timeOff);
            // The mask reaches the configuration once a file has been accepted with it.
            EXPECT_EQ(TGlobals::config()->fileMask(), "*.S19");
        })
        .press(kb::F8)
        .check([&] {
            TCodeplugFileDialog* d = fileDialog();
            ASSERT_NE(d, nullptr);
            EXPECT_EQ(d->wildCard, "*.S19");
            // The next dialog starts with the kept mask in its name line, not with the name loaded
            // last.
            EXPECT_EQ(d->fileName->fileName(), "*.S19");
        })
        // A mask typed in a dialog that is then cancelled is not kept.
        .type("*.CPG")
        .press(kb::Enter)
        .press(kb::Esc)
        .check(noBox())
        .check([&] { EXPECT_EQ(TGlobals::config()->fileMask(), "*.S19"); });
    h.run(*app);
}
