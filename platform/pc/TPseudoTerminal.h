#pragma once

#include <string>

namespace pc {

// A pseudo-terminal pair that stands in for a serial line: the program under test opens the
// slave by its path like any serial device, the owner reads and writes the master. The
// owner also keeps a descriptor of the slave open, so that a user closing and reopening
// the slave never hangs the master up, until releaseSlave(): a stand-in for a device that
// holds no port open itself (the pager simulator) lets go of it, and the master then reports
// a hang-up (POLLHUP) whenever nobody has the slave open. Closing this object hangs the
// slave's users up.
class TPseudoTerminal {
public:
    TPseudoTerminal() = default;
    ~TPseudoTerminal();
    TPseudoTerminal(const TPseudoTerminal&) = delete;
    TPseudoTerminal& operator=(const TPseudoTerminal&) = delete;

    // A new pair in raw mode, both ends non-blocking; false when the system has none.
    bool open();
    void close();
    bool isOpen() const { return master_ >= 0; }

    int master() const { return master_; }
    // The descriptor of the slave held by this object: the line's terminal settings (its
    // speed, say) can be looked at through it.
    int heldSlave() const { return slave_; }
    // Closes the held slave; the line keeps its raw settings for the next user.
    void releaseSlave();
    const std::string& slavePath() const { return slavePath_; }

private:
    int master_ = -1;
    int slave_ = -1;
    std::string slavePath_;
};

} // namespace pc
