/*
 * Makes a pseudo-terminal pair and owns both descriptors. The members are set only once both ends
 * are open, so a failed open() leaves the object closed.
 */
#include "platform/pc/TPseudoTerminal.h"

#include <array>
#include <cstdlib>
#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

namespace pc {

TPseudoTerminal::~TPseudoTerminal() {
    close();
}

bool TPseudoTerminal::open() {
    close();
    const int master = ::posix_openpt(O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (master < 0) {
        return false;
    }
    std::array<char, 128> name{};
    if (::grantpt(master) != 0 || ::unlockpt(master) != 0 ||
        ::ptsname_r(master, name.data(), name.size()) != 0) {
        ::close(master);
        return false;
    }
    // O_NOCTTY keeps the line from becoming the controlling terminal of a session leader that has
    // none.
    const int slave = ::open(name.data(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (slave < 0) {
        ::close(master);
        return false;
    }
    // Without raw mode the line discipline would echo what the master writes and translate line
    // ends; failing to set it does not fail open().
    termios settings{};
    if (::tcgetattr(slave, &settings) == 0) {
        ::cfmakeraw(&settings);
        settings.c_cflag |= CLOCAL | CREAD;
        ::tcsetattr(slave, TCSANOW, &settings);
    }
    master_ = master;
    slave_ = slave;
    slavePath_ = name.data();
    return true;
}

void TPseudoTerminal::releaseSlave() {
    if (slave_ >= 0) {
        ::close(slave_);
        slave_ = -1;
    }
}

void TPseudoTerminal::close() {
    releaseSlave();
    if (master_ >= 0) {
        ::close(master_);
        master_ = -1;
    }
    slavePath_.clear();
}

} // namespace pc
