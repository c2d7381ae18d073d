/*
 * Runs menus as nested modal loops, one execute for each open bar or box. Each event goes through
 * react, which moves the highlight or answers with an action; chooseCurrent then opens a submenu
 * or takes a command, and end closes the menu. A box that closes on an event meant for a menu
 * further up puts it back with putEvent, and the parent's loop reads it next. The chosen command
 * travels up as the result of each execute until doSelect posts it as an evCommand. Outside the
 * loop, handleEvent starts a menu or answers a hot key directly.
 */
#include "platform/views/TMenuView.h"

#include "platform/terminal/KeyCodes.h"
#include "platform/views/Commands.h"
#include "platform/views/Palettes.h"
#include "platform/views/TGroup.h"
#include "platform/views/TMenuBox.h"
#include "platform/views/ViewHelpers.h"

#include <cctype>

namespace {

char upper(char c) {
    // toupper is undefined for negative values other than EOF, which a plain char above 127 can
    // be, hence the cast.
    return static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
}

} // namespace

TMenuView::TMenuView(const TRect& bounds, TMenu* aMenu, TMenuView* aParent)
    : TView(bounds), parentMenu(aParent), menu(aMenu) {
    // Needed for cmCommandSetChanged, on which the entries are enabled and disabled.
    eventMask |= evBroadcast;
}

TPalette& TMenuView::getPalette() const {
    static TPalette palette(cpMenuView, sizeof(cpMenuView) - 1);
    return palette;
}

// The empty default contains no point, so trackMouse finds an entry only where a derived class
// gives real rectangles.
TRect TMenuView::getItemRect(TMenuItem*) {
    return TRect(0, 0, 0, 0);
}

TMenuView* TMenuView::newSubView(const TRect& bounds, TMenu* aMenu, TMenuView* aParentMenu) {
    return new TMenuBox(bounds, aMenu, aParentMenu);
}

// Wraps from the last entry to the first. current must not be null.
void TMenuView::nextItem() {
    current = current->next;
    if (current == nullptr) {
        current = menu->items;
    }
}

// The chain links forward only, so this walks around until the next entry is the old one. In A, B,
// C, from C it passes A and stops at B; from A, p is null and it stops at C, the end of the chain.
void TMenuView::prevItem() {
    TMenuItem* p = current == menu->items ? nullptr : current;
    do {
        nextItem();
    } while (current->next != p);
}

// Steps over separators, so the menu must hold at least one other entry for the loop to end.
void TMenuView::trackKey(bool findNext) {
    if (current == nullptr) {
        return;
    }
    do {
        if (findNext) {
            nextItem();
        } else {
            prevItem();
        }
    } while (current->isSeparator());
}

bool TMenuView::mouseInOwner(TEvent& e) {
    // A height of 1 marks the parent as a bar. A box opened from another box has no title to test.
    if (parentMenu == nullptr || parentMenu->size.y != 1) {
        return false;
    }
    TPoint mouse = parentMenu->makeLocal(e.mouse.where);
    TRect r = parentMenu->getItemRect(parentMenu->current);
    return r.contains(mouse);
}

// Looks through the parents only, not this menu itself.
bool TMenuView::mouseInMenus(TEvent& e) {
    TMenuView* p = parentMenu;
    while (p != nullptr && !p->mouseInView(e.mouse.where)) {
        p = p->parentMenu;
    }
    return p != nullptr;
}

// Leaves current null when the pointer is over no line. mouseActive is set but not cleared here,
// so it remembers earlier hits.
void TMenuView::trackMouse(TEvent& e, bool& mouseActive) {
    TPoint mouse = makeLocal(e.mouse.where);
    for (current = menu->items; current != nullptr; current = current->next) {
        if (getItemRect(current).contains(mouse)) {
            mouseActive = true;
            return;
        }
    }
}

TMenuView* TMenuView::topMenu() {
    TMenuView* p = this;
    while (p->parentMenu != nullptr) {
        p = p->parentMenu;
    }
    return p;
}

// Each nested execute has its own, so a bar keeps autoSelect while its boxes come and go.
struct TMenuView::TMenuRun {
    TEvent event;
    // What execute returns: the command chosen, or what a submenu returned.
    ushort result = 0;
    // A bar opens the box of every title it moves to (once a press, Down, Enter or a letter
    // has opened one).
    bool autoSelect = false;
    // The pointer has been over one of this menu's lines (an entry or a separator).
    bool mouseActive = false;
};

ushort TMenuView::execute() {
    TMenuRun run;
    current = menu != nullptr ? menu->deflt : nullptr;
    // Show the highlight at once rather than after the first event.
    TMenuItem* itemShown = current;
    drawView();
    TMenuAction action;
    do {
        getEvent(run.event);
        action = react(run);
        // Redraws before chooseCurrent, so the new highlight shows while a submenu is open.
        if (itemShown != current) {
            itemShown = current;
            drawView();
        }
        chooseCurrent(action, run);
        // A result of 0 means no command. An enabled command closes this menu, and its event is
        // cleared so that end does not put it back. A disabled one is dropped, and the menu stays
        // open unless the action was already maReturn.
        if (run.result != 0 && commandEnabled(run.result)) {
            action = maReturn;
            clearEvent(run.event);
        } else {
            run.result = 0;
        }
    } while (action != maReturn);
    return end(run);
}

TMenuView::TMenuAction TMenuView::react(TMenuRun& run) {
    switch (run.event.what) {
    case evMouseDown:
        return mouseDown(run);
    case evMouseUp:
        return mouseUp(run);
    case evMouseMove:
        return mouseMove(run);
    case evKeyDown:
        return keyDown(run);
    case evCommand:
        return command(run);
    default:
        return maNothing;
    }
}

TMenuView::TMenuAction TMenuView::mouseDown(TMenuRun& run) {
    TEvent& e = run.event;
    if (!mouseInView(e.mouse.where) && !mouseInOwner(e)) {
        // A press elsewhere closes the menu; from a box, end hands the press to the parent, which
        // tests it against its own area.
        return maReturn;
    }
    trackMouse(e, run.mouseActive);
    if (size.y == 1) {
        run.autoSelect = true;
    }
    return maNothing;
}

TMenuView::TMenuAction TMenuView::mouseUp(TMenuRun& run) {
    TEvent& e = run.event;
    trackMouse(e, run.mouseActive);
    if (mouseInOwner(e)) {
        // Released on the title that opened this box: the box stays open.
        current = menu->deflt;
        return maNothing;
    }
    if (current != nullptr && !current->isSeparator()) {
        return maSelect;
    }
    // Released off the entries after having been over one, or on a separator: the menu closes. If
    // the pointer never reached a line, as after a click that just opened the menu, the highlight
    // that trackMouse cleared is restored.
    if (run.mouseActive) {
        return maReturn;
    }
    current = menu->deflt;
    if (current == nullptr) {
        current = menu->items;
    }
    return maNothing;
}

TMenuView::TMenuAction TMenuView::mouseMove(TMenuRun& run) {
    TEvent& e = run.event;
    // Moving without a button held does not change the highlight.
    if (e.mouse.buttons == 0) {
        return maNothing;
    }
    trackMouse(e, run.mouseActive);
    // Dragged onto a menu further up: that one takes the event.
    const bool here = mouseInView(e.mouse.where) || mouseInOwner(e);
    return !here && mouseInMenus(e) ? maReturn : maNothing;
}

TMenuView::TMenuAction TMenuView::keyDown(TMenuRun& run) {
    // key has control keys mapped to arrows, while keyCode is the key as pressed. On a bar, Down
    // opens boxes only when it is the real key.
    const ushort keyCode = run.event.keyDown.keyCode;
    const ushort key = ctrlToArrow(keyCode);
    switch (key) {
    case kb::Up:
    case kb::Down:
        if (size.y != 1) {
            trackKey(key == kb::Down);
        } else if (keyCode == kb::Down) {
            run.autoSelect = true;
        }
        return maNothing;
    case kb::Left:
    case kb::Right:
        // The box closes and end puts the key back. The parent, if it is the bar, moves to the
        // next title, and with autoSelect still set it opens that box at once.
        if (parentMenu != nullptr) {
            return maReturn;
        }
        trackKey(key == kb::Right);
        return maNothing;
    case kb::Home:
    case kb::End:
        if (size.y != 1) {
            current = menu->items;
            if (keyCode == kb::End) {
                // Stepping back from the first entry wraps to the last one that is not a
                // separator.
                trackKey(false);
            }
        }
        return maNothing;
    case kb::Enter:
        if (size.y == 1) {
            run.autoSelect = true;
        }
        return maSelect;
    case kb::Esc:
        // A box under the bar leaves Esc to the bar, which closes too.
        if (parentMenu == nullptr || parentMenu->size.y != 1) {
            // Clearing the key stops end from passing it on, so only this menu closes.
            clearEvent(run.event);
        }
        return maReturn;
    default:
        return hotItem(run);
    }
}

// A plain letter is looked up in this menu, an Alt letter in the topmost one. If neither finds an
// entry, the key is tried as a hot key of the whole tree.
TMenuView::TMenuAction TMenuView::hotItem(TMenuRun& run) {
    const TEvent& e = run.event;
    TMenuView* target = this;
    char ch = getAltChar(e.keyDown.keyCode);
    if (ch == 0) {
        ch = static_cast<char>(e.keyDown.charScan.charCode);
    } else {
        target = topMenu();
    }
    TMenuItem* p = target->findItem(ch);
    if (p == nullptr) {
        p = topMenu()->hotKey(e.keyDown.keyCode);
        if (p != nullptr && commandEnabled(p->command)) {
            // The result passes through each open menu's execute, closing them all on the way up.
            run.result = p->command;
            return maReturn;
        }
        return maNothing;
    }
    if (target == this) {
        if (size.y == 1) {
            run.autoSelect = true;
        }
        current = p;
        return maSelect;
    }
    // An Alt letter of the bar: unless it names the title this box hangs from, the bar takes
    // it.
    return parentMenu != target || parentMenu->current != p ? maReturn : maNothing;
}

TMenuView::TMenuAction TMenuView::command(TMenuRun& run) {
    if (run.event.message.command != cmMenu) {
        // Any other command closes the menu, and end puts it back for the application.
        return maReturn;
    }
    // Stops a bar from opening boxes as the highlight moves. In a box, cmMenu closes it and is put
    // back, so it reaches the bar and does the same there.
    run.autoSelect = false;
    return parentMenu != nullptr ? maReturn : maNothing;
}

void TMenuView::chooseCurrent(TMenuAction action, TMenuRun& run) {
    // autoSelect alone opens submenus; a command is taken only on maSelect, so moving along a bar
    // does not run one.
    const bool wanted = action == maSelect || (action == maNothing && run.autoSelect);
    if (!wanted || current == nullptr || current->isSeparator()) {
        return;
    }
    if (current->command == 0) {
        openSubMenu(run);
    } else if (action == maSelect) {
        run.result = current->command;
    }
}

void TMenuView::openSubMenu(TMenuRun& run) {
    // The box goes on with the press or the drag that opened it.
    if ((run.event.what & (evMouseDown | evMouseMove)) != 0) {
        putEvent(run.event);
    }
    // The entry's rectangle is relative to this view; adding origin gives the owner's coordinates.
    // For a bar at (0, 0) and a title from (2, 0) to (8, 1), the box gets its corner at (1, 1),
    // directly below. r.b.y must be read before r.b is replaced by the owner's size, the limit
    // within which the box sizes itself.
    TRect r = getItemRect(current);
    r.a.x = r.a.x + origin.x;
    r.a.y = r.b.y + origin.y;
    r.b = owner->size;
    if (size.y == 1) {
        r.a.x--;
    }
    // Asking the topmost menu lets its class decide the kind of box at every depth.
    TMenuView* target = topMenu()->newSubView(r, current->subMenu, this);
    // Blocks until the box closes. Its result becomes this menu's, and execute checks it right
    // after chooseCurrent.
    run.result = owner->execView(target);
    destroy(target);
}

ushort TMenuView::end(TMenuRun& run) {
    // What closed a box is its parent's to act on too; a command goes on to the application.
    const TEvent& e = run.event;
    if (e.what != evNothing && (parentMenu != nullptr || e.what == evCommand)) {
        putEvent(run.event);
    }
    // The entry left highlighted is where the menu opens next time.
    if (current != nullptr) {
        menu->deflt = current;
        current = nullptr;
        drawView();
    }
    return run.result;
}

// The hot letter is the one after the first '~': "~F~ile" answers to f and F. Disabled entries and
// separators are passed over, and ch 0, meaning no letter, finds nothing.
TMenuItem* TMenuView::findItem(char ch) {
    if (menu == nullptr || ch == 0) {
        return nullptr;
    }
    ch = upper(ch);
    for (TMenuItem* p = menu->items; p != nullptr; p = p->next) {
        if (!p->isSeparator() && !p->disabled) {
            size_t loc = p->name.find('~');
            if (loc != std::string::npos && loc + 1 < p->name.size() &&
                ch == upper(p->name[loc + 1])) {
                return p;
            }
        }
    }
    return nullptr;
}

// Starts at this menu and climbs until a highlighted entry has a help context. If none has, the
// view's own is used.
ushort TMenuView::getHelpCtx() {
    TMenuView* c = this;
    while (c != nullptr && (c->current == nullptr || c->current->helpCtx == hcNoContext ||
                            c->current->isSeparator())) {
        c = c->parentMenu;
    }
    return c != nullptr ? c->current->helpCtx : helpCtx;
}

// Searches depth first and returns the first enabled match in menu order.
TMenuItem* TMenuView::findHotKey(TMenuItem* p, ushort keyCode) {
    for (; p != nullptr; p = p->next) {
        if (p->isSeparator()) {
            continue;
        }
        if (p->command == 0) {
            if (p->subMenu != nullptr) {
                if (TMenuItem* t = findHotKey(p->subMenu->items, keyCode)) {
                    return t;
                }
            }
        } else if (!p->disabled && p->keyCode != kb::NoKey && p->keyCode == keyCode) {
            return p;
        }
    }
    return nullptr;
}

TMenuItem* TMenuView::hotKey(ushort keyCode) {
    return menu != nullptr ? findHotKey(menu->items, keyCode) : nullptr;
}

// Brings disabled in line with commandEnabled through the whole tree. The return value tells
// whether anything changed, so the caller can skip a needless redraw.
bool TMenuView::updateMenu(TMenu* aMenu) {
    bool changed = false;
    if (aMenu == nullptr) {
        return false;
    }
    for (TMenuItem* p = aMenu->items; p != nullptr; p = p->next) {
        if (p->isSeparator()) {
            continue;
        }
        if (p->command == 0) {
            if (p->subMenu != nullptr && updateMenu(p->subMenu)) {
                changed = true;
            }
        } else {
            bool enabled = commandEnabled(p->command);
            // Equal values mean the flag is out of date, since the two are opposites.
            if (p->disabled == enabled) {
                p->disabled = !enabled;
                changed = true;
            }
        }
    }
    return changed;
}

void TMenuView::doSelect(TEvent& event) {
    // The event goes back first so that execute reads it as its own first event and acts on the
    // same press or key.
    putEvent(event);
    event.message.command = owner->execView(this);
    // The command is checked again and posted as a new event; the one that opened the menu is
    // cleared in either case.
    if (event.message.command != 0 && commandEnabled(event.message.command)) {
        event.what = evCommand;
        event.message.infoPtr = nullptr;
        putEvent(event);
    }
    clearEvent(event);
}

void TMenuView::handleEvent(TEvent& event) {
    if (menu == nullptr) {
        return;
    }
    switch (event.what) {
    case evMouseDown:
        doSelect(event);
        break;
    case evKeyDown:
        // Alt letters of this menu come before hot keys. For a key that is no Alt letter,
        // getAltChar gives 0 and findItem returns null.
        if (findItem(getAltChar(event.keyDown.keyCode)) != nullptr) {
            doSelect(event);
        } else {
            TMenuItem* p = hotKey(event.keyDown.keyCode);
            // With the command disabled, the key is left uncleared and goes on to other views.
            if (p != nullptr && commandEnabled(p->command)) {
                event.what = evCommand;
                event.message.command = p->command;
                event.message.infoPtr = nullptr;
                putEvent(event);
                clearEvent(event);
            }
        }
        break;
    case evCommand:
        if (event.message.command == cmMenu) {
            doSelect(event);
        }
        break;
    case evBroadcast:
        if (event.message.command == cmCommandSetChanged && updateMenu(menu)) {
            drawView();
        }
        break;
    default:
        break;
    }
}
