// termprobe: shows what the terminal driver makes of this terminal. It draws the code page's
// glyphs, the attribute grid and box frames, and names each key and mouse event on the bottom
// row. q or F10 ends it. The end-to-end tests drive it under tmux.

#include "platform/terminal/KeyCodes.h"
#include "platform/terminal/ncurses/TNcursesTerminal.h"
#include "tools/termprobe/TProbeScreen.h"

#include <unistd.h>

#include <cstdio>
#include <string>

int main() {
    std::string error;
    auto terminal = TNcursesTerminal::open({}, error);
    if (!terminal) {
        std::fprintf(stderr, "termprobe: %s\n", error.c_str());
        return 1;
    }
    TProbeScreen probe(*terminal, "VORPAGER terminal probe  TERM=" + terminal->termName() +
                                      "  colors=" + std::to_string(terminal->colors()) +
                                      "  pid=" + std::to_string(getpid()));
    const CursorShape shapes[3] = {CursorShape::Hidden, CursorShape::Underline, CursorShape::Block};
    const char* shapeNames[3] = {"cursor hidden", "cursor underline", "cursor block"};
    int shape = 0;
    bool mouse = true;
    while (true) {
        probe.draw();
        terminal->setCursor(7, 22, shapes[shape]);
        terminal->flush();
        InputEvent ev;
        if (!terminal->next(ev, 1000)) {
            continue;
        }
        probe.showEvent(ev);
        if (ev.kind != InputEvent::Kind::Key) {
            continue;
        }
        if (ev.keyCode == 'q' || ev.keyCode == 'Q' || ev.keyCode == kb::F10) {
            break;
        }
        if (ev.keyCode == 'c') {
            shape = (shape + 1) % 3;
            probe.showNote(shapeNames[shape]);
        } else if (ev.keyCode == 'm') {
            mouse = !mouse;
            if (mouse) {
                terminal->resumeMouse();
            } else {
                terminal->suspendMouse();
            }
            probe.showNote(mouse ? "mouse on" : "mouse off");
        } else if (ev.keyCode == 'b') {
            terminal->bell();
            probe.showNote("bell");
        }
    }
    return 0;
}
