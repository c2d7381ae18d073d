#include "programmer/shell/data/ProgramTexts.h"

#ifndef VORPAGER_VERSION
#error "VORPAGER_VERSION is set by the build from the project version"
#endif

namespace {

// The static text takes a line feed that follows the one ending a line as part of that end
// (the message texts rely on it), so each empty row here costs two line feeds.
constexpr char about[] = "\x03 VORELLA Pager Programming Software \n"
                         "\n\n"
                         "\x03 Version " VORPAGER_VERSION " \n"
                         "\n\n\n\n"
                         "\x03 Copyright (c) TELVANE ";

} // namespace

std::string_view aboutText() {
    return about;
}

std::string_view programVersion() {
    return VORPAGER_VERSION;
}
