// The installer's hint table by its ranges, its parameters record, and the note it leaves.
#include "install/InstallHints.h"
#include "install/StartRunit.h"
#include "install/TInstallParameters.h"
#include "install/runit/InstalledNote.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>

// The contexts on both sides of a range's end are asked, such as 1012 with a hint and 1013
// without. 1007 is a gap inside the second range, so a bare check of lowest and highest context
// would not do.
TEST(InstallTextsTest, HintsLieInThreeRangesAndEveryOtherContextHasNone) {
    EXPECT_EQ(installHintText(0), "");
    EXPECT_EQ(installHintText(1), "Drag the title bar to move window");
    EXPECT_EQ(installHintText(3), "Drag the window corner to resize window");
    EXPECT_EQ(installHintText(4), "");
    EXPECT_EQ(installHintText(1005),
              "Close and accept the settings in this dialog box, or <Enter>");
    EXPECT_EQ(installHintText(1007), "");
    EXPECT_EQ(installHintText(1012),
              "Press to acknowledge, but reject conditions of message, or <Esc>");
    EXPECT_EQ(installHintText(1013), "");
    EXPECT_EQ(installHintText(1014), "");
    EXPECT_EQ(installHintText(2010), "");
    EXPECT_EQ(installHintText(2013), "Enter the destination pathname");
    EXPECT_EQ(installHintText(2014), "");
    // Unlike the programmer's, contexts from 4000 have no hint either.
    EXPECT_EQ(installHintText(3005), "");
    EXPECT_EQ(installHintText(4000), "");
    // Every hint can be drawn as it is.
    for (unsigned c : {0u, 999u, 1007u, 2000u, 65535u}) {
        // A default string_view equals "" but has a null data(), so the comparisons above cannot
        // tell it from a real empty text. Whoever draws the hint through its pointer needs this
        // second check.
        EXPECT_NE(installHintText(c).data(), nullptr) << c;
    }
}

TEST(InstallTextsTest, TheParametersRecordStartsWithTheDialogsThreeFields) {
    TInstallParameters p = TInstallParameters::fromStartPath("A:\\");
    EXPECT_EQ(p.origin(), "A");
    EXPECT_EQ(p.originFolder(), "\\");
    EXPECT_EQ(p.destination(), "C");
    EXPECT_EQ(p.path(), "\\VORPAGER");
    // The two drive fields take two bytes each, and originPath begins exactly at dialogRecordSize.
    // A copy of that many bytes over the start of the record therefore leaves originPath alone,
    // which a reordering of the fields would break.
    EXPECT_EQ(offsetof(TInstallParameters, destinationDrive), 2u);
    EXPECT_EQ(offsetof(TInstallParameters, destinationPath), 4u);
    EXPECT_EQ(offsetof(TInstallParameters, originPath), TInstallParameters::dialogRecordSize);
    // The source name comes without a backslash, because the origin folder "\\" already ends in
    // one; the destination name below brings its own.
    EXPECT_EQ(p.sourcePath("ZYRA1.DAT"), "A:\\ZYRA1.DAT");
    EXPECT_EQ(p.destinationPathOf("\\VORPAGER.EXE"), "C:\\VORPAGER\\VORPAGER.EXE");
    // 90 characters are cut to 80, and RUNIT's last argument carries the cut path too.
    p.setPath(std::string(90, 'X'));
    EXPECT_EQ(p.path(), std::string(80, 'X'));
    EXPECT_EQ(runitArguments(p),
              (std::vector<std::string>{"RUNIT.EXE", "VORPAGER.EXE", "C", std::string(80, 'X')}));
}

TEST(InstallTextsTest, TheNoteQuotesWhatAShellWouldRead) {
    EXPECT_EQ(installedNote("/home/ann/VORPAGER", "VORPAGER.EXE"),
              "VORPAGER is installed in /home/ann/VORPAGER.\n"
              "To start it: cd /home/ann/VORPAGER && ./VORPAGER.EXE\n");
    // A space or an apostrophe puts the path in single quotes. Inside them an apostrophe closes
    // the quotes, adds \' and opens them again, so it's becomes it'\''s. The first line of the
    // note is for reading and keeps the path bare.
    EXPECT_EQ(installedNote("/home/ann/My Pagers/it's", "VORPAGER.EXE"),
              "VORPAGER is installed in /home/ann/My Pagers/it's.\n"
              "To start it: cd '/home/ann/My Pagers/it'\\''s' && ./VORPAGER.EXE\n");
}
