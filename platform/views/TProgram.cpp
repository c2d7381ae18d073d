/*
 * Runs the application: it builds the view tree, turns driver input into events and sends the
 * finished picture to the screen. The constructor sets the shared statics and inserts the views
 * that the creation routines return. getEvent() hands out the pending event first, then waiting
 * input; when there is neither, it runs idle(), flushes the screen and sleeps until input or a due
 * time. While the terminal is below the minimum size, the views get no buffer, input is dropped
 * and a message takes the place of the picture.
 */
#include "platform/views/TProgram.h"

#include "platform/views/Commands.h"
#include "platform/views/Palettes.h"
#include "platform/views/TDeskTop.h"
#include "platform/views/TDialog.h"
#include "platform/views/TMenuBar.h"
#include "platform/views/TScreen.h"
#include "platform/views/TStatusItem.h"
#include "platform/views/TStatusLine.h"
#include "platform/views/ViewHelpers.h"

#include "platform/terminal/KeyCodes.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace {

// The layout keeps the minimum size even on a smaller terminal: with a minimum of 80 x 25, a 60 x
// 40 terminal is laid out as 80 x 40, while the screen buffer has the real 60 x 40.
TRect layoutFor(int width, int height) {
    return TRect(0, 0, std::max(width, TProgram::minWidth), std::max(height, TProgram::minHeight));
}

bool tooSmall(int width, int height) {
    return width < TProgram::minWidth || height < TProgram::minHeight;
}

} // namespace

bool lowMemory() {
    return TProgram::lowMemoryForTesting;
}

TProgram::TProgram(TPlatformContext& context, const TProgInit& init)
    : TGroup(layoutFor(context.screen.width(), context.screen.height())), context_(context),
      screen_(context.screen.width(), context.screen.height()) {
    application = this;
    statusLine = nullptr;
    menuBar = nullptr;
    deskTop = nullptr;
    pending = TEvent();
    curCommandSet = initialCommands();
    commandSetChanged = false;
    TheTopView = nullptr;
    tooSmall_ = tooSmall(context.screen.width(), context.screen.height());
    TScreen::screenWidth = size.x;
    TScreen::screenHeight = size.y;
    // During construction a virtual call stops at TProgram, so an override of initScreen() in a
    // derived class is not reached from here.
    initScreen();

    // Exposed only at the first flush, so that the first picture is drawn once the derived
    // application is complete and its palette is in effect.
    state = sfVisible | sfSelected | sfFocused | sfModal;
    options = 0;

    if (init.createDeskTop != nullptr && (deskTop = init.createDeskTop(getExtent())) != nullptr) {
        insert(deskTop);
    }
    if (init.createStatusLine != nullptr &&
        (statusLine = init.createStatusLine(getExtent())) != nullptr) {
        insert(statusLine);
    }
    if (init.createMenuBar != nullptr && (menuBar = init.createMenuBar(getExtent())) != nullptr) {
        insert(menuBar);
    }
}

TProgram::~TProgram() {
    if (application == this) {
        application = nullptr;
    }
    statusLine = nullptr;
    menuBar = nullptr;
    deskTop = nullptr;
    TheTopView = nullptr;
    pending = TEvent();
}

// The statics are cleared before the base class shuts down, so that code running during that
// shutdown finds null pointers.
void TProgram::shutDown() {
    statusLine = nullptr;
    menuBar = nullptr;
    deskTop = nullptr;
    TGroup::shutDown();
}

TStatusLine* TProgram::initStatusLine(TRect r) {
    r.a.y = r.b.y - 1;
    return new TStatusLine(r, *new TStatusDef(0, 0xFFFF) +
                                  *new TStatusItem("~Alt-X~ Exit", kb::AltX, cmQuit) +
                                  *new TStatusItem(nullptr, kb::F10, cmMenu) +
                                  *new TStatusItem(nullptr, kb::AltF3, cmClose) +
                                  *new TStatusItem(nullptr, kb::F5, cmZoom) +
                                  *new TStatusItem(nullptr, kb::CtrlF5, cmResize));
}

TMenuBar* TProgram::initMenuBar(TRect r) {
    r.b.y = r.a.y + 1;
    return new TMenuBar(r, static_cast<TMenu*>(nullptr));
}

// Leaves the first row to the menu bar and the last to the status line: on 25 rows the desktop
// gets rows 1 to 23.
TDeskTop* TProgram::initDeskTop(TRect r) {
    r.a.y++;
    r.b.y--;
    return new TDeskTop(r);
}

// One colour or fewer gives the monochrome palette with markers and no shadows, 2 to 7 give black
// and white, and 8 or more give colour.
void TProgram::initScreen() {
    int colors = context_.screen.colors();
    if (colors <= 1) {
        TScreen::screenMode = TScreen::smMono;
        shadowSize = TPoint{0, 0};
        showMarkers = true;
        appPalette = apMonochrome;
    } else {
        shadowSize = TPoint{2, 1};
        showMarkers = false;
        if (colors >= 8) {
            TScreen::screenMode = TScreen::smCO80;
            appPalette = apColor;
        } else {
            TScreen::screenMode = TScreen::smBW80;
            appPalette = apBlackWhite;
        }
    }
}

// The tables are built on first use and returned by reference, so a caller that changes an entry
// changes it for later calls too.
TPalette& TProgram::getPalette() const {
    static TPalette color(cpAppColor, sizeof(cpAppColor) - 1);
    static TPalette blackWhite(cpAppBlackWhite, sizeof(cpAppBlackWhite) - 1);
    static TPalette monochrome(cpAppMonochrome, sizeof(cpAppMonochrome) - 1);
    switch (appPalette) {
    case apBlackWhite:
        return blackWhite;
    case apMonochrome:
        return monochrome;
    default:
        return color;
    }
}

// The desktop can refuse to release the focus through valid(); without a desktop nothing can
// object.
bool TProgram::canMoveFocus() {
    return deskTop == nullptr || deskTop->valid(cmReleasedFocus);
}

// Takes over the dialog, which is destroyed on either path, so the caller must not use it
// afterwards. An unusable dialog gives cmCancel, the same result as a cancelled one, and in both
// cases data is not written back.
ushort TProgram::executeDialog(TDialog* dialog, void* data) {
    ushort c = cmCancel;
    if (validView(dialog) != nullptr) {
        if (data != nullptr) {
            dialog->setData(data);
        }
        c = deskTop->execView(dialog);
        if (c != cmCancel && data != nullptr) {
            dialog->getData(data);
        }
        destroy(dialog);
    }
    return c;
}

// The window ends up in the desktop or destroyed; after a null result the caller's pointer must
// not be used.
TWindow* TProgram::insertWindow(TWindow* window) {
    if (validView(window) != nullptr) {
        if (canMoveFocus()) {
            deskTop->insert(window);
            return window;
        }
        destroy(window);
    }
    return nullptr;
}

TView* TProgram::validView(TView* p) {
    if (p == nullptr) {
        return nullptr;
    }
    if (lowMemory()) {
        destroy(p);
        outOfMemory();
        return nullptr;
    }
    if (!p->valid(cmValid)) {
        destroy(p);
        return nullptr;
    }
    return p;
}

void TProgram::outOfMemory() {}

void TProgram::run() {
    execute();
}

void TProgram::idle() {
    if (statusLine != nullptr) {
        statusLine->update();
    }
    // Command changes only set a flag, so several of them between two idle turns cause a single
    // broadcast.
    if (commandSetChanged) {
        message(this, evBroadcast, cmCommandSetChanged, nullptr);
        commandSetChanged = false;
    }
}

// There is one slot: a second event put here before the next getEvent() replaces the first.
void TProgram::putEvent(TEvent& event) {
    pending = event;
}

int TProgram::idleDueMs() {
    return -1;
}

void TProgram::getEvent(TEvent& event) {
    if (pending.what != evNothing) {
        event = pending;
        // A timeout of 0 takes only input that already waits, so a burst of keys is worked off
        // before the screen is flushed.
        pending.what = evNothing;
    } else if (!readInput(event, 0)) {
        // Nothing waits: the idle work (the status hint, the command-set broadcast, the
        // clock) goes into the same frame as what the last events changed, and the loop
        // sleeps until input or the next thing idle() has to show.
        idle();
        // The flush has to come before the read that may sleep, or the user would look at the old
        // picture during the wait.
        flushScreen();
        if (!readInput(event, idleDueMs())) {
            // A timeout or a resize brings no event, so whatever the caller's event held before is
            // wiped.
            event = TEvent();
        }
    }
    // The status line sees each key press before getEvent() returns, but a mouse press only when
    // it is the first visible view found under the pointer.
    if (statusLine != nullptr) {
        if ((event.what & evKeyDown) != 0 ||
            ((event.what & evMouseDown) != 0 && firstThatView([&](TView* p) {
                                                    return (p->state & sfVisible) != 0 &&
                                                           p->mouseInView(event.mouse.where);
                                                }) == statusLine)) {
            statusLine->handleEvent(event);
        }
    }
}

bool TProgram::readInput(TEvent& event, int timeoutMs) {
    int wait = timeoutMs;
    int autoWait = queue_.msUntilAuto(context_.clock.milliseconds());
    if (autoWait >= 0) {
        // A negative wait means no limit, so it cannot go through min: -1 with a repeat due in 50
        // ms gives 50, 200 gives 50, and 0 stays 0.
        wait = wait < 0 ? autoWait : std::min(wait, autoWait);
    }
    InputEvent in;
    while (context_.input.next(in, wait)) {
        // Returning at once, without reading on, lets the event loop get to the flush that shows
        // the new layout.
        if (in.kind == InputEvent::Kind::Resize) {
            resizeScreen(in.x, in.y);
            return false;
        }
        // Only the first read may sleep. Input that translates to no event is followed by a check
        // for more, not by another full wait.
        wait = 0;
        if (tooSmall_) {
            continue; // nothing can be seen, so nothing may be acted on
        }
        if (queue_.translate(in, context_.clock.milliseconds(), event)) {
            return true;
        }
    }
    // With no input left, a mouse repeat may have come due during the wait.
    return !tooSmall_ && queue_.autoEvent(context_.clock.milliseconds(), event);
}

void TProgram::handleEvent(TEvent& event) {
    if (event.what == evKeyDown) {
        char c = getAltChar(event.keyDown.keyCode);
        // Alt-3 broadcasts the number 3 in the pointer itself, not an address. The key is consumed
        // only if a view answers; otherwise it goes on to the group.
        if (c >= '1' && c <= '9' && canMoveFocus()) {
            if (message(deskTop, evBroadcast, cmSelectWindowNum,
                        reinterpret_cast<void*>(static_cast<intptr_t>(c - '0'))) != nullptr) {
                clearEvent(event);
            }
        }
    }
    TGroup::handleEvent(event);
    // Checked after the group has handled the event, so a view can consume cmQuit and keep the
    // application running.
    if (event.what == evCommand && event.message.command == cmQuit) {
        endModal(cmQuit);
        clearEvent(event);
    }
}

// Withholding the buffer keeps the views from drawing over the message.
TScreenBuffer* TProgram::screenBuffer() {
    return tooSmall_ ? nullptr : &screen_;
}

void TProgram::flushScreen() {
    // Runs on the first flush only: the views are exposed and drawn once, and later flushes send
    // just what has changed since.
    if ((state & sfExposed) == 0) {
        setState(sfExposed, true);
        if (!tooSmall_) {
            drawView();
        }
    }
    if (tooSmall_) {
        drawTooSmall();
    } else {
        resetCursor();
    }
    screen_.flush(context_.screen);
}

void TProgram::resizeScreen(int width, int height) {
    width = std::max(width, 0);
    height = std::max(height, 0);
    screen_.resize(width, height);
    tooSmall_ = tooSmall(width, height);
    // The views keep their old bounds while the terminal is too small; they are laid out again
    // when it has grown enough.
    if (tooSmall_) {
        drawTooSmall();
        return;
    }
    TRect r(0, 0, width, height);
    TScreen::screenWidth = width;
    TScreen::screenHeight = height;
    // Going from 80 x 25 to 60 x 20 and back finds the bounds unchanged. The layout then stays,
    // and drawView() alone refills the buffer that resize() has emptied.
    if (r != getBounds()) {
        changeBounds(r);
    }
    drawView();
}

void TProgram::drawTooSmall() {
    const int w = screen_.width();
    const int h = screen_.height();
    ScreenCell blank{' ', 0x07};
    screen_.fill(blank);
    screen_.setCursor(0, 0, CursorShape::Hidden);
    if (w <= 0 || h <= 0) {
        return;
    }
    // Word-wrapped and centred, so that it stays readable however small the terminal is.
    std::vector<std::string> lines;
    std::string text = tooSmallText;
    std::string line;
    size_t pos = 0;
    while (pos < text.size()) {
        size_t end = text.find(' ', pos);
        std::string word =
            text.substr(pos, end == std::string::npos ? std::string::npos : end - pos);
        pos = end == std::string::npos ? text.size() : end + 1;
        // A word wider than the terminal is cut into pieces of w cells: at width 5, "terminal"
        // becomes "termi" and "nal", and the rest is wrapped like a normal word.
        while (static_cast<int>(word.size()) > w) {
            if (!line.empty()) {
                lines.push_back(line);
                line.clear();
            }
            lines.push_back(word.substr(0, w));
            word.erase(0, w);
        }
        if (line.empty()) {
            line = word;
        } else if (static_cast<int>(line.size() + 1 + word.size()) <= w) {
            line += ' ' + word;
        } else {
            lines.push_back(line);
            line = word;
        }
    }
    if (!line.empty()) {
        lines.push_back(line);
    }
    // With more lines than rows the text starts at row 0, and the loop below drops the lines that
    // do not fit.
    int top = std::max((h - static_cast<int>(lines.size())) / 2, 0);
    for (size_t i = 0; i < lines.size() && top + static_cast<int>(i) < h; ++i) {
        std::vector<ScreenCell> cells;
        for (char c : lines[i]) {
            cells.push_back(ScreenCell{static_cast<uint8_t>(c), 0x07});
        }
        int x = (w - static_cast<int>(cells.size())) / 2;
        screen_.write(x, top + static_cast<int>(i), cells.data(), static_cast<int>(cells.size()));
    }
}

void TProgram::bell() {
    context_.screen.bell();
}
void TProgram::suspendMouse() {
    context_.input.suspendMouse();
}
void TProgram::resumeMouse() {
    context_.input.resumeMouse();
}
