#pragma once

#include "platform/views/TEventQueue.h"
#include "platform/views/TGroup.h"
#include "platform/views/TPlatformContext.h"
#include "platform/views/TProgInit.h"
#include "platform/views/TScreenBuffer.h"

class TDeskTop;
class TDialog;
class TMenuBar;
class TStatusLine;
class TWindow;

// Application palettes, chosen from the number of colours the terminal shows.
enum : int {
    apColor = 0,
    apBlackWhite = 1,
    apMonochrome = 2,
};

// The root of the view tree and the only code that talks to the drivers. It owns the screen
// buffer (flushed once per loop turn), the one pending event and the event loop. Only one
// application exists at a time; the statics point at it and its standard views.
class TProgram : public TGroup {
public:
    explicit TProgram(TPlatformContext& context, const TProgInit& init = TProgInit());
    ~TProgram() override;

    bool canMoveFocus();
    ushort executeDialog(TDialog* dialog, void* data);
    void getEvent(TEvent& event) override;
    TPalette& getPalette() const override;
    void handleEvent(TEvent& event) override;
    virtual void idle();
    // Milliseconds until idle() has something to show that no input brings (a clock's next
    // second), or -1 when only input changes the screen. The loop sleeps at most that long,
    // less while a mouse button repeats.
    virtual int idleDueMs();
    virtual void initScreen();
    virtual void outOfMemory();
    void putEvent(TEvent& event) override;
    virtual void run();
    TWindow* insertWindow(TWindow* window);
    void shutDown() override;
    // Returns the view when it can be used; otherwise destroys it (calling outOfMemory when
    // memory is low) and returns null.
    TView* validView(TView* p);

    TScreenBuffer* screenBuffer() override;

    // Sends what changed on the screen and places the cursor. The event loop does it once
    // per turn; a view that must be seen before a long operation can call it.
    void flushScreen();
    void bell();
    void suspendMouse();
    void resumeMouse();
    TClock& clock() { return context_.clock; }
    bool screenTooSmall() const { return tooSmall_; }

    static TStatusLine* initStatusLine(TRect r);
    static TMenuBar* initMenuBar(TRect r);
    static TDeskTop* initDeskTop(TRect r);

    static inline TProgram* application = nullptr;
    static inline TStatusLine* statusLine = nullptr;
    static inline TMenuBar* menuBar = nullptr;
    static inline TDeskTop* deskTop = nullptr;
    static inline int appPalette = apColor;
    static inline TEvent pending;

    // The smallest screen the views are laid out for; a smaller terminal shows tooSmallText.
    static inline int minWidth = 80;
    static inline int minHeight = 25;
    static inline const char* tooSmallText = "Please enlarge the terminal to at least 80 x 25";
    // Test hook: makes lowMemory() report a used-up safety pool.
    static inline bool lowMemoryForTesting = false;

private:
    bool readInput(TEvent& event, int timeoutMs);
    void resizeScreen(int width, int height);
    void drawTooSmall();

    TPlatformContext& context_;
    TScreenBuffer screen_;
    TEventQueue queue_;
    bool tooSmall_ = false;
};

// True when memory is low (the safety pool is used up). Only the test hook sets it.
bool lowMemory();
