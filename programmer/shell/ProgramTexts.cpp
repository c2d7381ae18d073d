/*
 * Supplies the About text, fixed at compile time.
 */
#include "programmer/shell/ProgramTexts.h"

#ifndef VORPAGER_VERSION
#error "VORPAGER_VERSION is set by the build from the project version"
#endif

namespace {

// VORPAGER_VERSION must expand to a quoted string, because it is joined with the literals on both
// sides of it.
constexpr char about[] = "\x03 VORELLA Pager Programming Software \n"
                         "\n"
                         "\x03 Version " VORPAGER_VERSION " \n"
                         "\n"
                         "\n"
                         "\n"
                         "\x03 Copyright (c) TELVANE ";

} // namespace

std::string_view aboutText() {
    return about;
}
