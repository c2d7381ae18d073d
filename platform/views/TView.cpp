/*
 * Implements what all views share: bounds, drawing, colours, cursor, events, commands, state bits
 * and the place in the owner's ring of views. Coordinates are local, and adding the origins along
 * the owner chain makes them global. drawView calls draw, whose output goes through writeBuf or
 * writeLine to TViewWriter; setState repaints what a changed state bit shows or uncovers. Loops
 * such as dragView pull their events with mouseEvent and keyEvent, which ask the owner chain. The
 * command set is static and so common to all views.
 */
#include "platform/views/TView.h"

#include "platform/terminal/KeyCodes.h"
#include "platform/views/Commands.h"
#include "platform/views/TGroup.h"
#include "platform/views/TScreenBuffer.h"
#include "platform/views/TViewWriter.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

TCommandSet TView::curCommandSet = TView::initialCommands();

// Commands 0 to 255 start enabled except five for windows. Higher numbers are not in the set, and
// commandEnabled treats them as enabled.
TCommandSet TView::initialCommands() {
    TCommandSet s;
    for (int i = 0; i < 256; ++i) {
        s.enableCmd(i);
    }
    s.disableCmd(cmZoom);
    s.disableCmd(cmClose);
    s.disableCmd(cmResize);
    s.disableCmd(cmNext);
    s.disableCmd(cmPrev);
    return s;
}

TView::TView(const TRect& bounds) {
    setBounds(bounds);
}

TView::TView(const TView& other)
    : size(other.size), options(other.options), eventMask(other.eventMask), state(other.state),
      origin(other.origin), cursor(other.cursor), growMode(other.growMode),
      dragMode(other.dragMode), helpCtx(other.helpCtx) {
    // A copy starts outside every group, so it cannot be exposed or focused yet.
    state &= static_cast<ushort>(~(sfExposed | sfFocused | sfSelected | sfActive | sfModal));
}

TView::~TView() {
    if (owner != nullptr) {
        // The owner is kept in a local because it is needed again after the view has been taken
        // out of it.
        TGroup* g = owner;
        g->remove(this);
        if (g->current == this) {
            g->current = nullptr;
        }
    }
}

// --- geometry -------------------------------------------------------------------------------

void TView::sizeLimits(TPoint& min, TPoint& max) {
    min = TPoint{0, 0};
    if (owner != nullptr) {
        max = owner->size;
    } else {
        max = TPoint{32767, 32767};
    }
}

TRect TView::getBounds() const {
    return TRect(origin, TPoint{origin.x + size.x, origin.y + size.y});
}

TRect TView::getExtent() const {
    return TRect(0, 0, size.x, size.y);
}

TRect TView::getClipRect() const {
    // The owner's clip is in the owner's coordinates, as are the bounds, so the two are
    // intersected first and then moved to local ones. With origin x 10, width 20 and a clip of 0
    // to 15, the result covers columns 0 to 5.
    TRect clip = getBounds();
    if (owner != nullptr) {
        clip.intersect(owner->clip);
    }
    clip.move(-origin.x, -origin.y);
    return clip;
}

bool TView::mouseInView(TPoint mouse) {
    mouse = makeLocal(mouse);
    return getExtent().contains(mouse);
}

bool TView::containsMouse(TEvent& event) {
    return (state & sfVisible) != 0 && mouseInView(event.mouse.where);
}

// For a view at (3, 2) in a window at (10, 5) of a root at (0, 0), local (1, 1) becomes (14, 8).
// makeLocal is the inverse.
TPoint TView::makeGlobal(TPoint source) {
    TPoint temp = source + origin;
    for (TView* cur = owner; cur != nullptr; cur = cur->owner) {
        temp += cur->origin;
    }
    return temp;
}

TPoint TView::makeLocal(TPoint source) {
    TPoint temp = source - origin;
    for (TView* cur = owner; cur != nullptr; cur = cur->owner) {
        temp -= cur->origin;
    }
    return temp;
}

// Stores the place without checking limits or drawing; locate does both.
void TView::setBounds(const TRect& bounds) {
    origin = bounds.a;
    size = bounds.b - bounds.a;
}

void TView::changeBounds(const TRect& bounds) {
    setBounds(bounds);
    drawView();
}

// Limits the size while keeping the top left corner, and writes the result back to the caller's
// rectangle. Nothing is drawn when the bounds stay the same.
void TView::locate(TRect& bounds) {
    TPoint min, max;
    sizeLimits(min, max);
    // std::clamp requires the lower bound not to exceed the upper one, so a maximum below the
    // minimum is raised to it.
    bounds.b.x = bounds.a.x + std::clamp(bounds.b.x - bounds.a.x, min.x, std::max(min.x, max.x));
    bounds.b.y = bounds.a.y + std::clamp(bounds.b.y - bounds.a.y, min.y, std::max(min.y, max.y));
    TRect r = getBounds();
    if (bounds != r) {
        changeBounds(bounds);
        if (owner != nullptr && (state & sfVisible) != 0) {
            // The old place shows again; with a shadow, so do the cells it darkened.
            if ((state & sfShadow) != 0) {
                r.Union(bounds);
                r.b += shadowSize;
            }
            drawUnderRect(r, nullptr);
        }
    }
}

void TView::growTo(int x, int y) {
    TRect r(origin.x, origin.y, origin.x + x, origin.y + y);
    locate(r);
}

void TView::moveTo(int x, int y) {
    TRect r(x, y, x + size.x, y + size.y);
    locate(r);
}

namespace {

int growEdge(int edge, int newSize, int delta, bool relative) {
    // Scales the edge by new over old owner size, rounded to nearest. Edge 40 in an owner grown
    // from 80 to 100 gives (40 * 100 + 40) / 80 = 50, where the plain form would give 60. An old
    // size of 0 cannot be a divisor and falls back to the plain form.
    if (relative) {
        int oldSize = newSize - delta;
        if (oldSize == 0) {
            return edge + delta;
        }
        return (edge * newSize + (oldSize >> 1)) / oldSize;
    }
    return edge + delta;
}

} // namespace

// Works out the view's bounds after its owner has changed size by delta, without applying them.
// There must be an owner, and it must already have its new size, as growEdge subtracts delta to
// find the old one.
void TView::calcBounds(TRect& bounds, TPoint delta) {
    bounds = getBounds();
    const bool rel = (growMode & gfGrowRel) != 0;
    int s = owner->size.x;
    if ((growMode & gfGrowLoX) != 0) {
        bounds.a.x = growEdge(bounds.a.x, s, delta.x, rel);
    }
    if ((growMode & gfGrowHiX) != 0) {
        bounds.b.x = growEdge(bounds.b.x, s, delta.x, rel);
    }
    s = owner->size.y;
    if ((growMode & gfGrowLoY) != 0) {
        bounds.a.y = growEdge(bounds.a.y, s, delta.y, rel);
    }
    if ((growMode & gfGrowHiY) != 0) {
        bounds.b.y = growEdge(bounds.b.y, s, delta.y, rel);
    }
    TPoint min, max;
    sizeLimits(min, max);
    bounds.b.x = bounds.a.x + std::clamp(bounds.b.x - bounds.a.x, min.x, std::max(min.x, max.x));
    bounds.b.y = bounds.a.y + std::clamp(bounds.b.y - bounds.a.y, min.y, std::max(min.y, max.y));
}

void TView::moveGrow(TPoint p, TPoint s, TRect& limits, TPoint minSize, TPoint maxSize,
                     uchar mode) {
    // The size is settled first because the position limits depend on it.
    s.x = std::min(std::max(s.x, minSize.x), maxSize.x);
    s.y = std::min(std::max(s.y, minSize.y), maxSize.y);
    // Keeps at least one column inside the limits: with limits 0 to 80 and a width of 20, x may
    // run from -19 to 79. The dmLimit bits below tighten this, so dmLimitLoX starts it at 0 and
    // dmLimitHiX ends it at 60.
    p.x = std::min(std::max(p.x, limits.a.x - s.x + 1), limits.b.x - 1);
    p.y = std::min(std::max(p.y, limits.a.y - s.y + 1), limits.b.y - 1);
    if ((mode & dmLimitLoX) != 0) {
        p.x = std::max(p.x, limits.a.x);
    }
    if ((mode & dmLimitLoY) != 0) {
        p.y = std::max(p.y, limits.a.y);
    }
    if ((mode & dmLimitHiX) != 0) {
        p.x = std::min(p.x, limits.b.x - s.x);
    }
    if ((mode & dmLimitHiY) != 0) {
        p.y = std::min(p.y, limits.b.y - s.y);
    }
    TRect r(p.x, p.y, p.x + s.x, p.y + s.y);
    locate(r);
}

namespace {

// Arrows move; with Shift held they change the size instead.
void change(uchar mode, TPoint delta, TPoint& p, TPoint& s, ushort ctrlState) {
    if ((mode & dmDragMove) != 0 && (ctrlState & kb::Shift) == 0) {
        p += delta;
    } else if ((mode & dmDragGrow) != 0 && (ctrlState & kb::Shift) != 0) {
        s += delta;
    }
}

} // namespace

// Runs its own event loop until the mouse button is released, or until Enter or Esc is pressed.
// sfDragging is set meanwhile, which makes getHelpCtx report hcDragging.
void TView::dragView(TEvent& event, uchar mode, TRect& limits, TPoint minSize, TPoint maxSize) {
    setState(sfDragging, true);
    // The terminal may shrink while a drag is under way: the limits given at its start would
    // then let the view go where nothing of it can be seen.
    const auto within = [&] {
        TRect r = limits;
        if (owner != nullptr) {
            r.intersect(owner->getExtent());
        }
        return r;
    };
    if (event.what == evMouseDown) {
        if ((mode & dmDragMove) != 0) {
            // The distance from mouse to origin stays fixed during the drag. An origin of (5, 3)
            // pressed at (12, 7) gives (-7, -4), so a mouse at (20, 9) puts the origin at (13, 5).
            // The owner's global offset is part of the difference and needs no separate
            // conversion.
            TPoint p = origin - event.mouse.where;
            do {
                event.mouse.where += p;
                TRect bounds = within();
                moveGrow(event.mouse.where, size, bounds, minSize, maxSize, mode);
            } while (mouseEvent(event, evMouseMove));
        } else {
            // The same method applied to the size, with the origin left in place.
            TPoint p = size - event.mouse.where;
            do {
                event.mouse.where += p;
                TRect bounds = within();
                moveGrow(origin, event.mouse.where, bounds, minSize, maxSize, mode);
            } while (mouseEvent(event, evMouseMove));
        }
    } else {
        const TPoint goLeft{-1, 0}, goRight{1, 0}, goUp{0, -1}, goDown{0, 1};
        const TPoint goCtrlLeft{-8, 0}, goCtrlRight{8, 0};
        TRect saveBounds = getBounds();
        const TPoint ownerSize = owner != nullptr ? owner->size : TPoint{};
        do {
            keyEvent(event); // a resize is handled in here, and may move or size the view
            TPoint p = origin;
            TPoint s = size;
            TRect bounds = within();
            ushort shift = event.keyDown.controlKeyState;
            // Compares the high byte alone, so a key is recognised whatever its low byte holds;
            // Shift is read from controlKeyState.
            switch (event.keyDown.keyCode & 0xFF00) {
            case kb::Left & 0xFF00:
                change(mode, goLeft, p, s, shift);
                break;
            case kb::Right & 0xFF00:
                change(mode, goRight, p, s, shift);
                break;
            case kb::Up & 0xFF00:
                change(mode, goUp, p, s, shift);
                break;
            case kb::Down & 0xFF00:
                change(mode, goDown, p, s, shift);
                break;
            case kb::CtrlLeft & 0xFF00:
                change(mode, goCtrlLeft, p, s, shift);
                break;
            case kb::CtrlRight & 0xFF00:
                change(mode, goCtrlRight, p, s, shift);
                break;
            case kb::Home & 0xFF00:
                p.x = bounds.a.x;
                break;
            case kb::End & 0xFF00:
                p.x = bounds.b.x - s.x;
                break;
            case kb::PgUp & 0xFF00:
                p.y = bounds.a.y;
                break;
            case kb::PgDn & 0xFF00:
                p.y = bounds.b.y - s.y;
                break;
            default:
                break;
            }
            moveGrow(p, s, bounds, minSize, maxSize, mode);
        } while (event.keyDown.keyCode != kb::Esc && event.keyDown.keyCode != kb::Enter);
        // The old place may be off a desktop that shrank meanwhile: the view then stays.
        const bool ownerResized = owner != nullptr && owner->size != ownerSize;
        if (event.keyDown.keyCode == kb::Esc && !ownerResized) {
            locate(saveBounds);
        }
    }
    setState(sfDragging, false);
}

// --- help, validity, data -------------------------------------------------------------------

ushort TView::getHelpCtx() {
    // Takes precedence over the view's own context for as long as dragView runs.
    if ((state & sfDragging) != 0) {
        return hcDragging;
    }
    return helpCtx;
}

// The base view has nothing to object to. focus() asks this of the current view with
// cmReleasedFocus when that view has ofValidate.
bool TView::valid(ushort) {
    return true;
}

// No data by default, so getData and setData have nothing to copy.
ushort TView::dataSize() {
    return 0;
}
void TView::getData(void*) {}
void TView::setData(void*) {}

// --- drawing --------------------------------------------------------------------------------

void TView::hide() {
    // setState repaints even when the bit does not change, so hide and show test it first.
    if ((state & sfVisible) != 0) {
        setState(sfVisible, false);
    }
}

void TView::show() {
    if ((state & sfVisible) == 0) {
        setState(sfVisible, true);
    }
}

void TView::draw() {
    TDrawBuffer b;
    b.moveChar(0, ' ', static_cast<uchar>(getColor(1)), size.x);
    writeLine(0, 0, size.x, size.y, b);
}

// sfExposed follows visibility only while the owner is exposed too, see setState, so a visible
// view in a hidden group does not draw.
bool TView::exposed() {
    return (state & sfExposed) != 0 && size.x > 0 && size.y > 0;
}

void TView::drawView() {
    if (exposed()) {
        draw();
        drawCursor();
    }
}

// Expects sfVisible to be cleared already: drawCursor then hides the cursor if this view had the
// focus, and the views behind fill the place.
void TView::drawHide(TView* lastView) {
    drawCursor();
    drawUnderView((state & sfShadow) != 0, lastView);
}

void TView::drawShow(TView* lastView) {
    drawView();
    // The shadow falls on cells that belong to the views behind, so those have to be drawn again.
    if ((state & sfShadow) != 0) {
        drawUnderView(true, lastView);
    }
}

// Redraws the views behind this one, limited to r by narrowing the owner's clip for the duration.
// r is in the owner's coordinates and there must be an owner. The old clip has to be put back, or
// later drawing in the group would stay cut off.
void TView::drawUnderRect(TRect& r, TView* lastView) {
    TRect save = owner->clip;
    owner->clip.intersect(r);
    owner->drawSubViews(nextView(), lastView);
    owner->clip = save;
}

void TView::drawUnderView(bool doShadow, TView* lastView) {
    TRect r = getBounds();
    if (doShadow) {
        r.b += shadowSize;
    }
    drawUnderRect(r, lastView);
}

// An empty palette makes mapColor skip this view, so its indexes go straight to the owner's
// palette.
TPalette& TView::getPalette() const {
    static TPalette empty;
    return empty;
}

// Follows a palette index up the owner chain, each non-empty palette translating it into an index
// for the next, until the last one yields the attribute. If this view maps 1 to 6 and its owner
// maps 6 to 13, the next palette is asked for 13. Index 0, an index past a palette's end, or an
// entry of 0 gives errorAttr.
uchar TView::mapColor(uchar color) {
    if (color == 0) {
        return errorAttr;
    }
    for (TView* cur = this; cur != nullptr; cur = cur->owner) {
        const TPalette& p = cur->getPalette();
        if (p.size() != 0) {
            if (color > p.size()) {
                return errorAttr;
            }
            color = p[color];
            if (color == 0) {
                return errorAttr;
            }
        }
    }
    return color;
}

ushort TView::getColor(ushort color) {
    // A zero high byte means that just one colour is wanted. It stays zero, where mapColor would
    // turn it into errorAttr.
    ushort pair = color >> 8;
    if (pair != 0) {
        pair = static_cast<ushort>(mapColor(static_cast<uchar>(pair)) << 8);
    }
    return static_cast<ushort>(pair | mapColor(static_cast<uchar>(color & 0xFF)));
}

// Row i comes from buf + i * w, so buf must hold w * h cells. writeLine instead repeats the same w
// cells on each row.
void TView::writeBuf(int x, int y, int w, int h, const ScreenCell* buf) {
    for (int i = 0; i < h; ++i) {
        TViewWriter::write(this, x, y + i, w, buf + static_cast<std::ptrdiff_t>(i) * w);
    }
}

void TView::writeBuf(int x, int y, int w, int h, const TDrawBuffer& buf) {
    // Only what the buffer can hold is read: as many whole rows of w cells as fit.
    const int width = std::clamp(w, 0, TDrawBuffer::maxViewWidth);
    // A width of 0 would divide by zero, and has nothing to write.
    const int rows = width == 0 ? 0 : std::clamp(h, 0, TDrawBuffer::maxViewWidth / width);
    writeBuf(x, y, width, rows, buf.cells(width * rows));
}

void TView::writeLine(int x, int y, int w, int h, const ScreenCell* buf) {
    for (int i = 0; i < h; ++i) {
        TViewWriter::write(this, x, y + i, w, buf);
    }
}

void TView::writeLine(int x, int y, int w, int h, const TDrawBuffer& buf) {
    const int width = std::clamp(w, 0, TDrawBuffer::maxViewWidth);
    writeLine(x, y, width, h, buf.cells(width));
}

// color is a palette index and is mapped here, as in writeStr; the cells given to writeBuf and
// writeLine carry finished attributes.
void TView::writeChar(int x, int y, char c, uchar color, int count) {
    if (count <= 0) {
        return;
    }
    TDrawBuffer b;
    b.moveChar(0, c, mapColor(color), count);
    const int n = std::min(count, TDrawBuffer::maxViewWidth);
    TViewWriter::write(this, x, y, n, b.cells(n));
}

void TView::writeStr(int x, int y, const char* str, uchar color) {
    if (str == nullptr) {
        return;
    }
    TDrawBuffer b;
    b.moveStr(0, str, mapColor(color));
    int n = static_cast<int>(std::min<size_t>(std::strlen(str), TDrawBuffer::maxViewWidth));
    TViewWriter::write(this, x, y, n, b.cells(n));
}

// --- cursor ---------------------------------------------------------------------------------

void TView::blockCursor() {
    setState(sfCursorIns, true);
}
void TView::normalCursor() {
    setState(sfCursorIns, false);
}
void TView::showCursor() {
    setState(sfCursorVis, true);
}
void TView::hideCursor() {
    setState(sfCursorVis, false);
}

void TView::setCursor(int x, int y) {
    // The position is kept even without the focus, so it is right when the view gets the focus
    // later.
    cursor = TPoint{x, y};
    drawCursor();
}

void TView::drawCursor() {
    if ((state & sfFocused) != 0) {
        resetCursor();
    }
}

// The screen belongs to the outermost view. A view not yet inserted may get null here, which
// resetCursor accepts.
TScreenBuffer* TView::rootScreen() {
    TView* root = this;
    while (root->owner != nullptr) {
        root = root->owner;
    }
    return root->screenBuffer();
}

void TView::resetCursor() {
    TScreenBuffer* screen = rootScreen();
    if (screen == nullptr) {
        return;
    }
    const ushort need = sfVisible | sfCursorVis | sfFocused;
    // The cursor shows only when the view is visible, focused and wants one, and its cell is not
    // clipped or covered.
    if ((state & need) == need && TViewWriter::cellVisible(this, cursor.x, cursor.y)) {
        TPoint global = makeGlobal(cursor);
        screen->setCursor(global.x, global.y,
                          (state & sfCursorIns) != 0 ? CursorShape::Block : CursorShape::Underline);
        return;
    }
    // Hides the cursor without moving it.
    screen->setCursor(screen->cursorX(), screen->cursorY(), CursorShape::Hidden);
}

// --- events ---------------------------------------------------------------------------------

void TView::clearEvent(TEvent& event) {
    event.what = evNothing;
    // Leaves the handler's address behind; message() returns it to the sender.
    event.message.infoPtr = this;
}

// Looks ahead by taking an event and putting it back, so the next getEvent can still deliver it.
bool TView::eventAvail() {
    TEvent event;
    getEvent(event);
    if (event.what != evNothing) {
        putEvent(event);
    }
    return event.what != evNothing;
}

// Passes the request up to the first owner that supplies events itself. A view without an owner
// gets evNothing.
void TView::getEvent(TEvent& event) {
    if (owner != nullptr) {
        owner->getEvent(event);
    } else {
        event.what = evNothing;
    }
}

void TView::putEvent(TEvent& event) {
    if (owner != nullptr) {
        owner->putEvent(event);
    }
}

void TView::handleEvent(TEvent& event) {
    // A click on an unselected, enabled view asks for the focus. The click is then used up, unless
    // the focus was granted and ofFirstClick lets it act as well. Subclasses that call this first
    // must expect evNothing afterwards.
    if (event.what == evMouseDown && (state & (sfSelected | sfDisabled)) == 0 &&
        (options & ofSelectable) != 0) {
        if (!focus() || (options & ofFirstClick) == 0) {
            clearEvent(event);
        }
    }
}

// Waits for a key and drops other events on the way. The owner chain must supply events, since a
// steady evNothing would keep the loop running.
void TView::keyEvent(TEvent& event) {
    do {
        getEvent(event);
    } while (event.what != evKeyDown);
}

// Waits for one of the wanted events or the release, dropping the rest. The false result on
// evMouseUp ends the callers' do-while loops.
bool TView::mouseEvent(TEvent& event, ushort mask) {
    do {
        getEvent(event);
    } while ((event.what & (mask | evMouseUp)) == 0);
    return event.what != evMouseUp;
}

void TView::endModal(ushort command) {
    // A plain view cannot end a modal state itself, so it passes the command to the modal view at
    // the top.
    TView* top = TopView();
    if (top != nullptr && top != this) {
        top->endModal(command);
    }
}

ushort TView::execute() {
    return cmCancel;
}

// --- commands -------------------------------------------------------------------------------

bool TView::commandEnabled(ushort command) {
    // The set covers 0 to 255, so a command above that cannot be disabled.
    return command > 255 || curCommandSet.has(command);
}

void TView::disableCommands(const TCommandSet& commands) {
    // Notes a change only if one of these commands was enabled until now. The || keeps a change
    // recorded earlier.
    commandSetChanged = commandSetChanged || !(curCommandSet & commands).isEmpty();
    curCommandSet.disableCmd(commands);
}

void TView::enableCommands(const TCommandSet& commands) {
    // Counts as a change when at least one of the commands is missing from the set.
    commandSetChanged = commandSetChanged || (curCommandSet & commands) != commands;
    curCommandSet.enableCmd(commands);
}

void TView::disableCommand(ushort command) {
    commandSetChanged = commandSetChanged || curCommandSet.has(command);
    curCommandSet.disableCmd(command);
}

void TView::enableCommand(ushort command) {
    // Commands above 255 count as enabled already and so make no change.
    commandSetChanged = commandSetChanged || (command < 256 && !curCommandSet.has(command));
    curCommandSet.enableCmd(command);
}

void TView::getCommands(TCommandSet& commands) {
    commands = curCommandSet;
}

void TView::setCommands(const TCommandSet& commands) {
    commandSetChanged = commandSetChanged || curCommandSet != commands;
    curCommandSet = commands;
}

void TView::setCmdState(const TCommandSet& commands, bool enable) {
    if (enable) {
        enableCommands(commands);
    } else {
        disableCommands(commands);
    }
}

// --- state, selection and Z order -----------------------------------------------------------

void TView::setState(ushort aState, bool enable) {
    if (enable) {
        state |= aState;
    } else {
        state &= static_cast<ushort>(~aState);
    }
    if (owner == nullptr) {
        return;
    }
    // Compares the whole mask, so a call with several bits, such as sfActive | sfSelected, stores
    // them but runs none of these actions.
    switch (aState) {
    case sfVisible:
        // Must come before drawShow, because drawView does nothing without sfExposed.
        if ((owner->state & sfExposed) != 0) {
            setState(sfExposed, enable);
        }
        if (enable) {
            drawShow(nullptr);
        } else {
            drawHide(nullptr);
        }
        if ((options & ofSelectable) != 0) {
            // The current view may just have been hidden, or a candidate may have appeared.
            owner->resetCurrent();
        }
        break;
    case sfCursorVis:
    case sfCursorIns:
        drawCursor();
        break;
    case sfShadow:
        drawUnderView(true, nullptr);
        break;
    case sfFocused:
        // resetCursor is called directly since drawCursor does nothing once the focus bit is gone,
        // and the cursor would stay on the screen.
        resetCursor();
        message(owner, evBroadcast, enable ? cmReceivedFocus : cmReleasedFocus, this);
        break;
    default:
        break;
    }
}

void TView::select() {
    if ((options & ofSelectable) == 0) {
        return;
    }
    // Moving to the front selects too: putInFrontOf ends with the owner choosing its current view
    // again.
    if ((options & ofTopSelect) != 0) {
        makeFirst();
    } else if (owner != nullptr) {
        owner->setCurrent(this, normalSelect);
    }
}

bool TView::focus() {
    bool result = true;
    if ((state & (sfSelected | sfModal)) == 0) {
        if (owner != nullptr) {
            // The owner gets the focus first, and so on up the chain; a refusal anywhere stops the
            // rest. Then the owner's current view may refuse to let go if it has ofValidate. A
            // view already selected or modal counts as focused.
            result = owner->focus();
            if (result) {
                TView* cur = owner->current;
                if (cur == nullptr || (cur->options & ofValidate) == 0 ||
                    cur->valid(cmReleasedFocus)) {
                    select();
                } else {
                    return false;
                }
            }
        }
    }
    return result;
}

TView* TView::nextView() {
    // The views form a ring in which last->next is the first, so the end has to be recognised
    // here.
    if (owner == nullptr || this == owner->last) {
        return nullptr;
    }
    return next;
}

TView* TView::prev() {
    TView* p = this;
    // The ring has links in one direction, so the view before this one is found by going all the
    // way round.
    while (p->next != this) {
        p = p->next;
    }
    return p;
}

TView* TView::prevView() {
    if (owner == nullptr || this == owner->first()) {
        return nullptr;
    }
    return prev();
}

void TView::makeFirst() {
    putInFrontOf(owner != nullptr ? owner->first() : nullptr);
}

// Moves the view in the Z order, repainting just what changes. It does nothing if the view is
// already in that place or the target has another owner.
void TView::putInFrontOf(TView* target) {
    if (owner == nullptr || target == this || target == nextView() ||
        (target != nullptr && target->owner != owner)) {
        return;
    }
    // A hidden view needs new links but no drawing.
    if ((state & sfVisible) == 0) {
        owner->removeView(this);
        owner->insertView(this, target);
        return;
    }
    // Finds the direction of the move. In the order A B C D, moving B before D finds no C from D
    // on, so the view goes back and lastView becomes D. Moving C before A reaches D from A, so the
    // view comes forward and lastView stays D.
    TView* lastView = nextView();
    if (lastView != nullptr) {
        TView* p = target;
        while (p != nullptr && p != lastView) {
            p = p->nextView();
        }
        if (p == nullptr) {
            lastView = target;
        }
    }
    // Cleared directly, as setState would also repaint and pick a new current view. Going back,
    // the uncovered views are drawn before the links change, because drawing starts from
    // nextView(). Coming forward, the view is drawn from its new place.
    state &= static_cast<ushort>(~sfVisible);
    if (lastView == target) {
        drawHide(lastView);
    }
    owner->removeView(this);
    owner->insertView(this, target);
    state |= sfVisible;
    if (lastView != target) {
        drawShow(lastView);
    }
    if ((options & ofSelectable) != 0) {
        owner->resetCurrent();
        owner->resetCursor();
    }
}

TView* TView::TopView() {
    // Without this override, the result is the nearest modal view among this one and its owners,
    // or null.
    if (TheTopView != nullptr) {
        return TheTopView;
    }
    TView* p = this;
    while (p != nullptr && (p->state & sfModal) == 0) {
        p = p->owner;
    }
    return p;
}

void TView::shutDown() {
    // Hidden first, while there is still an owner to repaint the place.
    hide();
    if (owner != nullptr) {
        TGroup* g = owner;
        g->remove(this);
        if (g->current == this) {
            g->current = nullptr;
        }
    }
}

void TView::destroy(TView* p) {
    if (p != nullptr) {
        // Runs while the object is whole, so the setState call made through hide() reaches a
        // subclass's override. In this class's destructor it no longer would.
        p->shutDown();
        delete p;
    }
}

// Sends an event straight to receiver and tells whether it was handled: clearEvent leaves the
// handler in infoPtr, and that is returned. An event nobody cleared gives null, as does a null
// receiver, so a view without an owner can call this freely.
void* message(TView* receiver, ushort what, ushort command, void* infoPtr) {
    if (receiver == nullptr) {
        return nullptr;
    }
    TEvent event;
    event.what = what;
    event.message.command = command;
    event.message.infoPtr = infoPtr;
    receiver->handleEvent(event);
    if (event.what == evNothing) {
        return event.message.infoPtr;
    }
    return nullptr;
}
