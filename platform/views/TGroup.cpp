/*
 * Holds subviews in a ring linked through `next`, shares events, state changes, drawing and data
 * transfer out among them, and runs modal loops. `last` is the one fixed point of the ring: the
 * front view is `last->next`, and an empty group has a null `last`. insertView and removeView do
 * the linking and count each change in mutations_, which the iteration templates read to notice a
 * list that changed under them. setCurrent moves selection and focus between subviews, and
 * handleEvent uses `current` for keys and commands. execView makes a view current and calls its
 * execute, which pumps events until endModal sets endState and valid accepts it.
 */
#include "platform/views/TGroup.h"

#include "platform/views/Commands.h"

namespace {

// Keeps the modal bookkeeping right when a modal loop is left by an exception.
class ModalScope {
public:
    ModalScope(int& depth, TView* saveTopView) : depth_(depth), saveTopView_(saveTopView) {
        ++depth_;
    }
    ~ModalScope() {
        --depth_;
        TView::TheTopView = saveTopView_;
    }
    ModalScope(const ModalScope&) = delete;
    ModalScope& operator=(const ModalScope&) = delete;

private:
    int& depth_;
    TView* saveTopView_;
};

// Positional events go to the one view under the mouse, focused ones through three phases; the
// rest, such as broadcasts, are offered to the subviews in turn, disabled ones included.
const ushort positionalEvents = evMouse;
const ushort focusedEvents = evKeyboard | evCommand;

} // namespace

TGroup::TGroup(const TRect& bounds) : TView(bounds) {
    options |= ofSelectable | ofBuffered;
    clip = getExtent();
    // The whole mask is set because an owning group tests it before delivering: a class missing
    // here would never reach the subviews inside.
    eventMask = 0xFFFF;
}

TGroup::~TGroup() {
    deleteSubViews();
}

void TGroup::shutDown() {
    TView::shutDown();
    // Leaves `last` null, so the same call in the destructor finds nothing more to delete.
    deleteSubViews();
}

// The subviews go with the group; nothing needs drawing any more.
void TGroup::deleteSubViews() {
    while (last != nullptr) {
        TView* p = first();
        // Unlinked and cut off from its owner before the delete, so the ring never holds a dead
        // view.
        removeView(p);
        p->owner = nullptr;
        p->next = nullptr;
        delete p;
    }
    current = nullptr;
}

// --- modal execution ------------------------------------------------------------------------

ushort TGroup::execView(TView* p) {
    if (p == nullptr) {
        return cmCancel;
    }
    // Everything the modal run disturbs is read before the first change below.
    ushort saveOptions = p->options;
    TGroup* saveOwner = p->owner;
    TView* saveTopView = TheTopView;
    TView* saveCurrent = current;
    TCommandSet saveCommands;
    getCommands(saveCommands);
    TheTopView = p;
    // Without ofSelectable neither findNext nor resetCurrent can pick p while it runs; the saved
    // options bring the flag back.
    p->options &= static_cast<ushort>(~ofSelectable);
    p->setState(sfModal, true);
    // enterSelect leaves the old current view its sfSelected and takes only the focus from it. The
    // leaveSelect call further down relies on that: it deselects p and does not select the old
    // view again.
    setCurrent(p, enterSelect);
    if (saveOwner == nullptr) {
        insert(p);
    }
    ushort result;
    {
        ModalScope scope(execViewDepth_, saveTopView);
        result = p->execute();
    }
    // Undoes just the insertion made above. A view that already had an owner stays there, and one
    // that had none goes back to the caller, who must still delete it.
    if (saveOwner == nullptr) {
        remove(p);
    }
    setCurrent(saveCurrent, leaveSelect);
    p->setState(sfModal, false);
    p->options = saveOptions;
    TheTopView = saveTopView;
    // Commands enabled or disabled during the modal run fall back to their earlier setting.
    setCommands(saveCommands);
    return result;
}

ushort TGroup::execute() {
    // The inner loop pumps events until endState is nonzero, so a command of 0 cannot end it. The
    // outer loop lets valid refuse the command: endState is then cleared and the pumping goes on.
    do {
        endState = 0;
        do {
            TEvent e;
            getEvent(e);
            handleEvent(e);
            // Whatever is still uncleared after handleEvent was wanted by no view.
            if (e.what != evNothing) {
                eventError(e);
            }
        } while (endState == 0);
    } while (!valid(endState));
    return endState;
}

void TGroup::endModal(ushort command) {
    // Storing the command does not return from execute at once; the handling of the current event
    // finishes first.
    if ((state & sfModal) != 0) {
        endState = command;
    } else {
        TView::endModal(command);
    }
}

void TGroup::eventError(TEvent& event) {
    // An unhandled event climbs from owner to owner and is dropped at the outermost group, unless
    // an override takes it.
    if (owner != nullptr) {
        owner->eventError(event);
    }
}

// --- the list of subviews -------------------------------------------------------------------

void TGroup::insert(TView* p) {
    insertBefore(p, first());
}

void TGroup::insertBefore(TView* p, TView* target) {
    // A view that already has an owner, or a target from another group, is refused silently; the
    // ring could not survive a view linked into two groups.
    if (p == nullptr || p->owner != nullptr || (target != nullptr && target->owner != this)) {
        return;
    }
    if ((p->options & ofCenterX) != 0) {
        // Integer division puts the odd column on the right: a view 31 wide in a group of 80
        // starts at column 24.
        p->origin.x = (size.x - p->size.x) / 2;
    }
    if ((p->options & ofCenterY) != 0) {
        p->origin.y = (size.y - p->size.y) / 2;
    }
    // Read before hide changes it, so that a view which came in hidden stays hidden.
    ushort saveState = p->state;
    p->hide();
    insertView(p, target);
    if ((saveState & sfVisible) != 0) {
        p->show();
    }
    if ((saveState & sfActive) != 0) {
        p->setState(sfActive, true);
    }
}

void TGroup::insertView(TView* p, TView* target) {
    p->owner = this;
    if (target != nullptr) {
        // Links p just in front of target. In the ring A, B, C with C last, inserting P before A
        // finds C as predecessor and gives C, P, A; `last` stays C, so first() is now P.
        target = target->prev();
        p->next = target->next;
        target->next = p;
    } else {
        // No target means the back of the list, and in an empty group p is linked to itself.
        if (last == nullptr) {
            p->next = p;
        } else {
            p->next = last->next;
            last->next = p;
        }
        last = p;
    }
    ++mutations_;
}

void TGroup::remove(TView* p) {
    if (p == nullptr || p->owner != this) {
        return;
    }
    // Hidden while it still has its owner, and shown again once it has none, which gives back the
    // visible state that a later insert looks at.
    ushort saveState = p->state;
    p->hide();
    removeView(p);
    p->owner = nullptr;
    p->next = nullptr;
    if ((saveState & sfVisible) != 0) {
        p->show();
    }
}

void TGroup::removeView(TView* p) {
    if (last == nullptr) {
        return;
    }
    // The links run one way, so the walk looks for the predecessor s. With A, B, C and C last,
    // removing C stops at B, links B to A and makes B the last. A view not in the ring changes
    // nothing. p's own owner and next are left for the caller to clear.
    TView* s = last;
    do {
        if (s->next == p) {
            if (p == p->next) {
                last = nullptr; // the only view
            } else {
                s->next = p->next;
                if (p == last) {
                    last = s;
                }
            }
            ++mutations_;
            return;
        }
        s = s->next;
    } while (s != last);
}

bool TGroup::holds(TView* p) const {
    if (last == nullptr) {
        return false;
    }
    // Compares addresses and never reads through p, so it may be asked about a view that has been
    // deleted meanwhile.
    TView* s = last;
    do {
        if (s == p) {
            return true;
        }
        s = s->next;
    } while (s != last);
    return false;
}

TView* TGroup::at(short index) {
    // Index 0 or below gives `last`, 1 the front view; counting past the end goes round the ring
    // again.
    TView* temp = last;
    while (temp != nullptr && index-- > 0) {
        temp = temp->next;
    }
    return temp;
}

short TGroup::indexOf(TView* p) {
    if (last == nullptr) {
        return 0;
    }
    // Counts from 1 at the front, so in A, B, C with C last, C has index 3, and at() takes the
    // result back to the same view. 0 means not found.
    short index = 0;
    TView* temp = last;
    do {
        ++index;
        temp = temp->next;
    } while (temp != p && temp != last);
    if (temp != p) {
        return 0;
    }
    return index;
}

TView* TGroup::firstMatch(ushort aState, ushort aOptions) {
    return firstThatView([&](TView* p) {
        return (p->state & aState) == aState && (p->options & aOptions) == aOptions;
    });
}

void TGroup::forEach(void (*func)(TView*, void*), void* args) {
    forEachView([&](TView* p) { func(p, args); });
}

TView* TGroup::firstThat(bool (*func)(TView*, void*), void* args) {
    return firstThatView([&](TView* p) { return func(p, args); });
}

// --- selection ------------------------------------------------------------------------------

void TGroup::resetCurrent() {
    setCurrent(firstMatch(sfVisible, ofSelectable), normalSelect);
}

void TGroup::focusView(TView* p, bool enable) {
    // In a group without the focus only `current` changes; the view gets the focus later, when
    // setState passes sfFocused on.
    if ((state & sfFocused) != 0 && p != nullptr) {
        p->setState(sfFocused, enable);
    }
}

void TGroup::setCurrent(TView* p, selectMode mode) {
    if (current == p) {
        return;
    }
    // The old view gives up focus and selection before the new one gains them, and `current` moves
    // last, so the setState calls still see the old value.
    lock();
    focusView(current, false);
    if (mode != enterSelect && current != nullptr) {
        current->setState(sfSelected, false);
    }
    if (mode != leaveSelect && p != nullptr) {
        p->setState(sfSelected, true);
    }
    focusView(p, true);
    current = p;
    unlock();
}

TView* TGroup::findNext(bool forwards) {
    if (current == nullptr) {
        return nullptr;
    }
    TView* p = current;
    // At most one full circle: coming back to `current` means no other view is visible, enabled
    // and selectable.
    do {
        p = forwards ? p->next : p->prev();
    } while (!(
        ((p->state & (sfVisible | sfDisabled)) == sfVisible && (p->options & ofSelectable) != 0) ||
        p == current));
    return p != current ? p : nullptr;
}

void TGroup::selectNext(bool forwards) {
    if (TView* p = findNext(forwards)) {
        p->select();
    }
}

bool TGroup::focusNext(bool forwards) {
    TView* p = findNext(forwards);
    // Having nowhere to go counts as success; false means that focus was refused.
    return p != nullptr ? p->focus() : true;
}

// --- geometry and drawing -------------------------------------------------------------------

void TGroup::changeBounds(const TRect& bounds) {
    // The growth must be worked out before setBounds replaces size: going from 40x10 to 50x12
    // gives (10, 2). A mere move gives (0, 0) and leaves the subviews alone, as their bounds are
    // relative to the group.
    TPoint d{(bounds.b.x - bounds.a.x) - size.x, (bounds.b.y - bounds.a.y) - size.y};
    if (d.x == 0 && d.y == 0) {
        setBounds(bounds);
        drawView();
        return;
    }
    setBounds(bounds);
    clip = getExtent();
    lock();
    forEachView([&](TView* p) {
        TRect r;
        p->calcBounds(r, d);
        p->changeBounds(r);
    });
    unlock();
}

void TGroup::draw() {
    TRect save = clip;
    // drawSubViews tests against `clip`, so it is narrowed for this one pass and then put back.
    clip = getClipRect();
    redraw();
    clip = save;
}

void TGroup::redraw() {
    drawSubViews(first(), nullptr);
}

void TGroup::drawSubViews(TView* p, TView* bottom) {
    while (p != nullptr && p != bottom) {
        // A view wholly outside the clip would write nothing: spare it the drawing.
        TRect r = p->getBounds();
        r.intersect(clip);
        if (!r.isEmpty()) {
            p->drawView();
        }
        p = p->nextView();
    }
}

// Groups draw straight through to the screen buffer, which already sends only what changed,
// so there is no group buffer for lock to hold back.
void TGroup::lock() {}
void TGroup::unlock() {}

void TGroup::resetCursor() {
    // Nested groups pass this down, so the innermost current view places the cursor.
    if (current != nullptr) {
        current->resetCursor();
    } else {
        TView::resetCursor();
    }
}

// --- data, help, validity -------------------------------------------------------------------

ushort TGroup::dataSize() {
    ushort total = 0;
    forEachView([&](TView* p) { total = static_cast<ushort>(total + p->dataSize()); });
    return total;
}

// The record holds the subviews' data in insertion order, from the backmost view forwards.
void TGroup::transferData(void* rec, bool toRecord) {
    if (last == nullptr) {
        return;
    }
    // Each field starts where the one before it ended: after an input line with maxLen 20, which
    // takes 21 bytes, the next view's data is at offset 21. Changing the insertion order or a
    // dataSize therefore changes the record's layout.
    size_t offset = 0;
    TView* v = last;
    do {
        char* field = static_cast<char*>(rec) + offset;
        if (toRecord) {
            v->getData(field);
        } else {
            v->setData(field);
        }
        offset += v->dataSize();
        v = v->prev();
    } while (v != last);
}

void TGroup::getData(void* rec) {
    transferData(rec, true);
}

void TGroup::setData(void* rec) {
    transferData(rec, false);
}

ushort TGroup::getHelpCtx() {
    ushort h = hcNoContext;
    if (current != nullptr) {
        h = current->getHelpCtx();
    }
    // The innermost current view with a context of its own wins; the group's is the fallback.
    if (h == hcNoContext) {
        h = TView::getHelpCtx();
    }
    return h;
}

bool TGroup::valid(ushort command) {
    // Losing the focus concerns just the current view, and only if it asks for validation. For
    // other commands the search stops at the first subview that refuses, and an empty group
    // accepts.
    if (command == cmReleasedFocus) {
        if (current != nullptr && (current->options & ofValidate) != 0) {
            return current->valid(command);
        }
        return true;
    }
    return firstThatView([&](TView* p) { return !p->valid(command); }) == nullptr;
}

// --- events and state -----------------------------------------------------------------------

void TGroup::handleEvent(TEvent& event) {
    TView::handleEvent(event);

    // The event is shared by reference: once a subview clears it, the mask test fails for the
    // views that follow.
    auto deliver = [&](TView* p) {
        if (p == nullptr) {
            return;
        }
        if ((p->state & sfDisabled) != 0 && (event.what & (positionalEvents | focusedEvents))) {
            return;
        }
        if (phase == phPreProcess && (p->options & ofPreProcess) == 0) {
            return;
        }
        if (phase == phPostProcess && (p->options & ofPostProcess) == 0) {
            return;
        }
        if ((event.what & p->eventMask) != 0) {
            p->handleEvent(event);
        }
    };

    // Views with ofPreProcess see the event before the current view, those with ofPostProcess
    // after it, provided nobody has cleared it.
    if ((event.what & focusedEvents) != 0) {
        phase = phPreProcess;
        forEachView(deliver);
        phase = phFocused;
        deliver(current);
        phase = phPostProcess;
        forEachView(deliver);
    } else {
        phase = phFocused;
        if ((event.what & positionalEvents) != 0) {
            // The frontmost visible view under the mouse takes the event; if it is disabled,
            // nothing behind it gets a turn.
            deliver(firstThatView([&](TView* p) {
                return (p->state & sfVisible) != 0 && p->mouseInView(event.mouse.where);
            }));
        } else {
            forEachView(deliver);
        }
    }
}

void TGroup::setState(ushort aState, bool enable) {
    TView::setState(aState, enable);
    // Active and dragging concern the subviews alike, focus the current one, and exposure those
    // that are visible.
    if ((aState & (sfActive | sfDragging)) != 0) {
        lock();
        forEachView([&](TView* p) { p->setState(aState, enable); });
        unlock();
    }
    if ((aState & sfFocused) != 0 && current != nullptr) {
        current->setState(sfFocused, enable);
    }
    if ((aState & sfExposed) != 0) {
        forEachView([&](TView* p) {
            if ((p->state & sfVisible) != 0) {
                p->setState(sfExposed, enable);
            }
        });
    }
}
