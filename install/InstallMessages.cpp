/*
 * Holds the installer's texts, indexed by message number, and passes them to the programmer's
 * message box functions with installMessageButtons, so that the buttons carry the installer's help
 * contexts. A number becomes text in installMessageText, which both the plain box and the variant
 * with a cause go through. A new code needs its entry at the matching position.
 */
#include "install/InstallMessages.h"

#include "programmer/shell/views/MessageBox.h"

#include <array>

namespace {

// The static text takes a line feed that follows the one ending a line as part of that end,
// so the three line feeds after a title leave one blank line.
constexpr std::array<std::string_view, 15> messages = {
    /* 0 */ "",
    /* 1 */
    "\x03 *** Memory Allocation Error *** \n\n\n\x03 (FATAL ERROR) Immediately exit the "
    "installation! ",
    /* 2 */ "\x03 *** INVALID DESTINATION *** \n\n\n\x03 Destination drive specified is invalid! ",
    /* 3 */ "\x03 *** INVALID ORIGIN *** \n\n\n\x03 Origin drive specified is invalid! ",
    /* 4 */
    "\x03 *** CREATE DIRECTORY *** \n\n\n\x03 Failure to create destination directory! ",
    /* 5 */
    "\x03 *** DIRECTORY NOT FOUND *** \n\n\n\x03 Creating directory on designated drive! ",
    /* 6 */
    "\x03 *** PROGRAMMER INSTALLED *** \n\n\n\x03 VORELLA programmer has been successfully "
    "installed!  Do you wish to execute it upon exiting? ",
    /* 7 */
    "\x03 *** INVALID OR MISSING FILE *** \n\n\n\x03 File was detected as invalid or missing "
    "during installation! ",
    /* 8 */
    "\x03 *** DIRECTORY EXISTS *** \n\n\n\x03 The directory specified exists, do you wish to "
    "copy over its contents? ",
    /* 9 */ "\x03 *** CANCEL EVENT DETECTED *** \n\n\n\x03 Aborting programmer installation! ",
    /* 10 */
    "\x03 *** NOT ENOUGH DISK SPACE *** \n\n\n\x03 There is not enough disk space available to "
    "installed KWT! ",
    /* 11 */
    "\x03 *** CANNOT RUN PROGRAMMER *** \n\n\n\x03 Cannot run programmer from installation!  Run "
    "the programmer from DOS after exiting. ",
    /* 12 */
    "\x03 *** PATH TOO LONG *** \n\n\n\x03 The destination path may hold 80 characters, its "
    "leading backslash included! ",
    /* 13 */
    "\x03 *** INVALID PATH *** \n\n\n\x03 The destination path may not name a parent "
    "directory (..)! ",
    /* 14 */
    "\x03 *** DIRECTORY NOT WRITABLE *** \n\n\n\x03 The destination directory cannot be "
    "written to! ",
};

// Line feeds count in pairs here too: five make three line ends and so two blank lines, three make
// two line ends and one blank line.
constexpr char about[] = "\x03 Copyright (c) TELVANE \n\n\n\n\n"
                         "\x03 VORELLA KWT Installation \n\n\n"
                         "\x03 Version R01.00.00 ";

} // namespace

// The sign is tested before the cast, since -1 would become a huge index. The view points at a
// literal and stays valid after the call.
std::string_view installMessageText(int number) {
    return number >= 0 && number < static_cast<int>(messages.size())
               ? messages[static_cast<std::size_t>(number)]
               : "";
}

std::string_view installAboutText() {
    return about;
}

unsigned short showInstallText(std::string_view text, int kind, const TRect& bounds) {
    return showText(text, kind, bounds, installMessageButtons);
}

unsigned short showInstallTallText(std::string_view text, int kind) {
    return showTallText(text, kind, installMessageButtons);
}

// A number outside the table still opens a box, with no text in it.
unsigned short showInstallMessage(int number, int kind) {
    return showInstallText(installMessageText(number), kind);
}

// Returns a string of its own, as the cause is known only at run time. The added part follows the
// table's pattern: three line feeds for one blank line, then byte 3 to centre the line.
std::string installMessageWithCause(int number, std::string_view cause) {
    std::string text(installMessageText(number));
    if (!cause.empty()) {
        text += "\n\n\n\x03 ";
        text += cause;
        text += ' ';
    }
    return text;
}
