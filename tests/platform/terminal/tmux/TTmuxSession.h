#pragma once

#include <functional>
#include <string>
#include <vector>

// One tmux server of its own (tmux -L <unique name> -f /dev/null), so that tests run in
// parallel, with one window running a command. Killed with its server on destruction.
class TTmuxSession {
public:
    TTmuxSession();
    ~TTmuxSession();
    TTmuxSession(const TTmuxSession&) = delete;
    TTmuxSession& operator=(const TTmuxSession&) = delete;

    static bool available();
    // Runs command (through the shell) in a width x height window.
    bool start(const std::string& command, int width = 80, int height = 25);

    std::vector<std::string> capture();        // the screen as text, one string a row
    std::vector<std::string> captureEscapes(); // the same with SGR colour sequences
    std::string row(int y);
    bool sendKeys(const std::vector<std::string>& keys);
    // Bytes as typed, given in hex ("1b", "5b"...): for sequences no key name sends.
    bool sendBytes(const std::string& bytes);
    // Text as typed, each character a key (send-keys -l).
    bool sendLiteral(const std::string& text);
    // Text pasted from a tmux buffer, as a user pastes it (paste-buffer, line feeds as
    // carriage returns).
    bool paste(const std::string& text);
    bool resize(int width, int height);
    // Closes the window as a user closes a terminal window: its programs get the hangup.
    bool closeWindow();
    // A tmux format of the pane (#{alternate_on}, #{cursor_flag}...).
    std::string format(const std::string& pattern);

    // Looks at the screen until the condition holds or the deadline (10 s) passes.
    bool waitFor(const std::function<bool(const std::vector<std::string>&)>& condition);
    bool waitForText(const std::string& text);
    // The same over the rows of captureEscapes(), for conditions on colours.
    bool waitForEscapes(const std::function<bool(const std::vector<std::string>&)>& condition);
    // Until no row shows the text.
    bool waitUntilGone(const std::string& text);
    // Until row y reads the text, trailing blanks of either ignored.
    bool waitForRow(int y, const std::string& text);
    // Whether a row of the screen as it is now shows the text.
    bool shows(const std::string& text);
    std::string lastScreen() const;

private:
    struct Result {
        int status = -1;
        std::string output;
    };
    // captureOutput false: the command may start the server, which keeps its descriptors.
    Result tmux(std::vector<std::string> args, bool captureOutput = true);
    // Until holds() or the deadline.
    bool poll(const std::function<bool()>& holds);

    std::string socket_;
    std::vector<std::string> last_;
    bool started_ = false;
};
