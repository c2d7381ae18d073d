#pragma once

#include "platform/pc/TPseudoTerminal.h"
#include "tools/pagersim/TPagerEngine.h"
#include "tools/pagersim/TPagerStore.h"
#include "tools/pagersim/TSimOptions.h"

#include <csignal>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

// The simulator program around the pager: a pseudo-terminal for the line, the optional
// symbolic link to its slave, the store, and the loop that feeds the pager the bytes that
// arrive and puts its bytes on the line when they are due. It serves transfer after
// transfer until `stop` (a signal) ends it.
//
// Like a pager in a nest it holds no port open: once the pseudo-terminal is made, its
// slave is left to the programmer. While nobody has the slave open the master reports a
// hang-up; the loop then drops what it would send and waits, through inotify, for the next
// open of the slave.
class TPagerSimulator : private TPagerEngine::Listener {
public:
    TPagerSimulator(TSimOptions options, std::FILE* log);
    ~TPagerSimulator() override;

    // 0 after a stop, non-zero when the line or the store could not be set up.
    int run(const volatile std::sig_atomic_t& stop);

private:
    bool openLine();
    void closeLine();
    bool placeLink();
    void removeLink();
    void flushLine(TClock::time_point now);
    // The programmer has let go of the line: nothing is sent until it opens it again.
    void lineLeft();
    // Takes the notes of opens of the slave; true when there was one.
    bool slaveOpened();
    void say(const std::string& text);

    void event(const std::string& text) override;
    void execReceived(const std::vector<uint8_t>& image) override;
    bool codeplugProgrammed(const TPagerEngine::Codeplug& codeplug) override;
    bool pagerReplaced(const TPagerEngine::Codeplug& codeplug) override;
    // The first pager's codeplug: the store's or the factory one, with --serial; false when
    // the simulator cannot start with it.
    bool firstPager(TPagerEngine::Codeplug& codeplug);

    TSimOptions options_;
    std::FILE* log_;
    std::optional<TPagerStore> store_;
    std::optional<TPagerEngine> engine_;
    pc::TPseudoTerminal pty_;
    int opens_ = -1;              // inotify, watching the slave for opens
    bool unattended_ = false;     // nobody has the slave open
    std::vector<uint8_t> unsent_; // due bytes the pseudo-terminal did not take yet
};
