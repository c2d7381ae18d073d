#pragma once

#include <functional>
#include <string>

// A pseudo-terminal for driving the ncurses driver in-process: the driver opens slavePath()
// as its terminal, the test types into the master side and reads what the driver wrote.
class TPseudoTerminal {
public:
    TPseudoTerminal(int columns, int rows);
    ~TPseudoTerminal();
    TPseudoTerminal(const TPseudoTerminal&) = delete;
    TPseudoTerminal& operator=(const TPseudoTerminal&) = delete;

    bool ok() const { return master_ >= 0; }
    const std::string& slavePath() const { return slavePath_; }
    void setSize(int columns, int rows);
    // Bytes as if typed on the keyboard.
    void type(const std::string& bytes);
    // Everything the driver has written so far. The pty delivers asynchronously, so a marker
    // is written behind the driver's output through a second descriptor and read up to.
    std::string output();
    // What `write` makes the driver write, however much: it runs on a thread of its own
    // while this one reads, so that a frame larger than the pty holds cannot block it.
    std::string outputOf(const std::function<void()>& write);
    // Reads what the driver writes until text has come (another process's driver, whose
    // output the marker cannot follow); what came after it is kept for the next call. False
    // when it did not come within the deadline.
    bool readUntil(const std::string& text);
    // Closes this process's ends of the pty. Once no process holds the master, the terminal
    // hangs up, as a terminal window that is closed; a forked child closes its copies first.
    void close();
    // The slave's terminal settings, as the shell would find them.
    bool settings(struct termios& t) const;
    bool setSettings(const struct termios& t);

private:
    int master_ = -1;
    int slave_ = -1; // held open so that the pty survives the driver closing it
    std::string slavePath_;
    std::string unread_; // read past the text readUntil looked for
};
