#pragma once

#include "platform/views/TCommandSet.h"
#include "platform/views/TDrawBuffer.h"
#include "platform/views/TEvent.h"
#include "platform/views/TPalette.h"
#include "platform/views/TRect.h"
#include "platform/views/ViewFlags.h"

class TGroup;
class TScreenBuffer;

// The base of everything on the screen: a rectangle in its owner, state and option flags,
// event handling, drawing through the owner chain's clipping, and the static command set.
class TView {
public:
    enum phaseType { phFocused, phPreProcess, phPostProcess };
    enum selectMode { normalSelect, enterSelect, leaveSelect };

    explicit TView(const TRect& bounds);
    virtual ~TView();
    TView& operator=(const TView&) = delete;

    // Geometry.
    virtual void sizeLimits(TPoint& min, TPoint& max);
    TRect getBounds() const;
    TRect getExtent() const;
    TRect getClipRect() const;
    bool mouseInView(TPoint mouse);
    bool containsMouse(TEvent& event);
    void locate(TRect& bounds);
    virtual void dragView(TEvent& event, uchar mode, TRect& limits, TPoint minSize, TPoint maxSize);
    virtual void calcBounds(TRect& bounds, TPoint delta);
    virtual void changeBounds(const TRect& bounds);
    void growTo(int x, int y);
    void moveTo(int x, int y);
    void setBounds(const TRect& bounds);
    TPoint makeGlobal(TPoint source);
    TPoint makeLocal(TPoint source);

    virtual ushort getHelpCtx();
    virtual bool valid(ushort command);

    // Drawing.
    void hide();
    void show();
    virtual void draw();
    void drawView();
    bool exposed();
    void drawHide(TView* lastView);
    void drawShow(TView* lastView);
    void drawUnderRect(TRect& r, TView* lastView);
    void drawUnderView(bool doShadow, TView* lastView);
    ushort getColor(ushort color);
    virtual TPalette& getPalette() const;
    uchar mapColor(uchar color);
    void writeBuf(int x, int y, int w, int h, const ScreenCell* buf);
    void writeBuf(int x, int y, int w, int h, const TDrawBuffer& buf);
    void writeChar(int x, int y, char c, uchar color, int count);
    void writeLine(int x, int y, int w, int h, const ScreenCell* buf);
    void writeLine(int x, int y, int w, int h, const TDrawBuffer& buf);
    void writeStr(int x, int y, const char* str, uchar color);

    // Cursor.
    void blockCursor();
    void normalCursor();
    virtual void resetCursor();
    void setCursor(int x, int y);
    void showCursor();
    void hideCursor();
    void drawCursor();

    // Data exchange with a dialog's record.
    virtual ushort dataSize();
    virtual void getData(void* rec);
    virtual void setData(void* rec);

    // Events.
    void clearEvent(TEvent& event);
    bool eventAvail();
    virtual void getEvent(TEvent& event);
    virtual void handleEvent(TEvent& event);
    virtual void putEvent(TEvent& event);
    void keyEvent(TEvent& event);
    bool mouseEvent(TEvent& event, ushort mask);
    virtual void endModal(ushort command);
    virtual ushort execute();

    // Commands 0 to 255 can be disabled; higher ones are always enabled.
    static bool commandEnabled(ushort command);
    static void disableCommands(const TCommandSet& commands);
    static void enableCommands(const TCommandSet& commands);
    static void disableCommand(ushort command);
    static void enableCommand(ushort command);
    static void getCommands(TCommandSet& commands);
    static void setCommands(const TCommandSet& commands);
    static void setCmdState(const TCommandSet& commands, bool enable);

    // State, selection and Z order.
    bool getState(ushort aState) const { return (state & aState) == aState; }
    void select();
    virtual void setState(ushort aState, bool enable);
    bool focus();
    TView* nextView();
    TView* prevView();
    TView* prev();
    void makeFirst();
    void putInFrontOf(TView* target);
    TView* TopView();

    virtual void shutDown();
    // Takes the view out of its owner and deletes it.
    static void destroy(TView* p);

    // Only the application answers: the screen the whole tree draws into.
    virtual TScreenBuffer* screenBuffer() { return nullptr; }

    TView* next = nullptr;
    TPoint size{0, 0};
    ushort options = 0;
    ushort eventMask = evMouseDown | evKeyDown | evCommand;
    ushort state = sfVisible;
    TPoint origin{0, 0};
    TPoint cursor{0, 0};
    uchar growMode = 0;
    uchar dragMode = dmLimitLoY;
    ushort helpCtx = hcNoContext;
    TGroup* owner = nullptr;

    static inline TPoint shadowSize{2, 1};
    static inline uchar shadowAttr = 0x08;
    static inline bool showMarkers = false;
    // Without colours, markers show what colour would: focused (the first pair), default
    // (the second) and plain (blanks).
    static inline const char* markerChars = "\xAF\xAE\x1A\x1B  ";
    static inline uchar errorAttr = 0xCF;
    static inline bool commandSetChanged = false;
    static TCommandSet curCommandSet;
    // The view running modally in execView, for TopView.
    static inline TView* TheTopView = nullptr;

    // The command set every application starts with: all enabled but the window commands.
    static TCommandSet initialCommands();

protected:
    // A copy that belongs to no group.
    TView(const TView& other);

private:
    void moveGrow(TPoint p, TPoint s, TRect& limits, TPoint minSize, TPoint maxSize, uchar mode);
    TScreenBuffer* rootScreen();
};

// Sends an event to a view; returns the info pointer of the view that cleared it (normally
// that view itself), or null when no view cleared it.
void* message(TView* receiver, ushort what, ushort command, void* infoPtr);
