/*
 * Runs menus as nested modal loops, with the same code for the bar and the pull-down boxes; a
 * height of one row marks a bar. handleEvent starts the loop through doSelect, and execute reads
 * events, moves current and, for a submenu entry, runs a child view whose execute works the same
 * way. A child returns the chosen command, which travels up through its parents, or 0, often after
 * putting back an event that its parent should handle. When a run ends, deflt keeps the highlight
 * for the next opening and current is cleared.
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
    // The cast matters because toupper is undefined for negative values, which characters above
    // 127 can have.
    return static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
}

} // namespace

TMenuView::TMenuView(const TRect& bounds, TMenu* aMenu, TMenuView* aParent)
    : TView(bounds), parentMenu(aParent), menu(aMenu) {
    eventMask |= evBroadcast;
}

TPalette& TMenuView::getPalette() const {
    static TPalette palette(cpMenuView, sizeof(cpMenuView) - 1);
    return palette;
}

TRect TMenuView::getItemRect(TMenuItem*) {
    return TRect(0, 0, 0, 0);
}

TMenuView* TMenuView::newSubView(const TRect& bounds, TMenu* aMenu, TMenuView* aParentMenu) {
    return new TMenuBox(bounds, aMenu, aParentMenu);
}

// Needs a current entry; from the last one it wraps to the first.
void TMenuView::nextItem() {
    current = current->next;
    if (current == nullptr) {
        current = menu->items;
    }
}

void TMenuView::prevItem() {
    // The list has no back links, so this walks forward until the next entry is the old current
    // one. From the first entry the target is null, which stops the walk at the last entry.
    TMenuItem* p = current == menu->items ? nullptr : current;
    do {
        nextItem();
    } while (current->next != p);
}

void TMenuView::trackKey(bool findNext) {
    if (current == nullptr) {
        return;
    }
    // Separators are stepped over, so the menu must hold at least one other entry for the loop to
    // end.
    do {
        if (findNext) {
            nextItem();
        } else {
            prevItem();
        }
    } while (current->isSeparator());
}

bool TMenuView::mouseInOwner(TEvent& e) {
    // Applies only to a box opened from a bar, and tests the bar entry the box belongs to.
    if (parentMenu == nullptr || parentMenu->size.y != 1) {
        return false;
    }
    TPoint mouse = parentMenu->makeLocal(e.mouse.where);
    TRect r = parentMenu->getItemRect(parentMenu->current);
    return r.contains(mouse);
}

bool TMenuView::mouseInMenus(TEvent& e) {
    TMenuView* p = parentMenu;
    while (p != nullptr && !p->mouseInView(e.mouse.where)) {
        p = p->parentMenu;
    }
    return p != nullptr;
}

void TMenuView::trackMouse(TEvent& e, bool& mouseActive) {
    TPoint mouse = makeLocal(e.mouse.where);
    // When no entry is under the mouse, current ends as null and the highlight goes out.
    // mouseActive is only ever set here, so it remembers that an entry was hit at some time in
    // this run.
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

ushort TMenuView::execute() {
    enum menuAction { doNothing, doSelect, doReturn };
    bool autoSelect = false;
    ushort result = 0;
    TMenuItem* itemShown = nullptr;
    TEvent e;
    bool mouseActive = false;

    current = menu != nullptr ? menu->deflt : nullptr;
    // Show the highlight at once rather than after the first event.
    itemShown = current;
    drawView();
    menuAction action;
    do {
        action = doNothing;
        getEvent(e);
        switch (e.what) {
        case evMouseDown:
            if (mouseInView(e.mouse.where) || mouseInOwner(e)) {
                trackMouse(e, mouseActive);
                if (size.y == 1) {
                    // Once set on a bar, autoSelect opens the box of whichever entry becomes
                    // current, without a further click or Enter.
                    autoSelect = true;
                }
            } else {
                action = doReturn;
            }
            break;
        case evMouseUp:
            trackMouse(e, mouseActive);
            if (mouseInOwner(e)) {
                // Releasing the button on the bar entry that opened this box leaves the box open
                // with its default highlighted.
                current = menu->deflt;
            } else if (current != nullptr && !current->isSeparator()) {
                action = doSelect;
            } else if (mouseActive) {
                // The mouse was over an entry earlier and was released elsewhere, so the menu
                // closes with no choice.
                action = doReturn;
            } else {
                current = menu->deflt;
                if (current == nullptr) {
                    current = menu->items;
                }
                action = doNothing;
            }
            break;
        case evMouseMove:
            if (e.mouse.buttons != 0) {
                trackMouse(e, mouseActive);
                // While dragging, moving onto a menu further up the chain closes this one; the
                // event is put back below so that the other menu can follow the mouse.
                if (!(mouseInView(e.mouse.where) || mouseInOwner(e)) && mouseInMenus(e)) {
                    action = doReturn;
                }
            }
            break;
        case evKeyDown:
            switch (ctrlToArrow(e.keyDown.keyCode)) {
            case kb::Up:
            case kb::Down:
                if (size.y != 1) {
                    trackKey(ctrlToArrow(e.keyDown.keyCode) == kb::Down);
                } else if (e.keyDown.keyCode == kb::Down) {
                    autoSelect = true;
                }
                break;
            case kb::Left:
            case kb::Right:
                if (parentMenu == nullptr) {
                    trackKey(ctrlToArrow(e.keyDown.keyCode) == kb::Right);
                } else {
                    // The key is put back on the way out, so each box closes in turn and the bar
                    // moves to the neighbouring entry, whose box then opens through autoSelect.
                    action = doReturn;
                }
                break;
            case kb::Home:
            case kb::End:
                if (size.y != 1) {
                    current = menu->items;
                    if (e.keyDown.keyCode == kb::End) {
                        // Stepping back from the first entry wraps to the last one that is not a
                        // separator.
                        trackKey(false);
                    }
                }
                break;
            case kb::Enter:
                if (size.y == 1) {
                    autoSelect = true;
                }
                action = doSelect;
                break;
            case kb::Esc:
                action = doReturn;
                // With a bar as parent the key is left in place and put back, so one Esc closes
                // the box and the bar together. In a nested box it is cleared, and only that box
                // closes.
                if (parentMenu == nullptr || parentMenu->size.y != 1) {
                    clearEvent(e);
                }
                break;
            default: {
                TMenuView* target = this;
                char ch = getAltChar(e.keyDown.keyCode);
                if (ch == 0) {
                    ch = static_cast<char>(e.keyDown.charScan.charCode);
                } else {
                    // Alt letters belong to the top menu, plain letters to the menu being run.
                    target = topMenu();
                }
                TMenuItem* p = target->findItem(ch);
                if (p == nullptr) {
                    // A key that matches no letter may still be a hot key of an entry anywhere in
                    // the tree.
                    p = topMenu()->hotKey(e.keyDown.keyCode);
                    if (p != nullptr && commandEnabled(p->command)) {
                        result = p->command;
                        action = doReturn;
                    }
                } else if (target == this) {
                    if (size.y == 1) {
                        autoSelect = true;
                    }
                    action = doSelect;
                    current = p;
                } else if (parentMenu != target || parentMenu->current != p) {
                    action = doReturn;
                }
                break;
            }
            }
            break;
        case evCommand:
            if (e.message.command == cmMenu) {
                autoSelect = false;
                if (parentMenu != nullptr) {
                    action = doReturn;
                }
            } else {
                action = doReturn;
            }
            break;
        default:
            break;
        }

        if (itemShown != current) {
            itemShown = current;
            drawView();
        }

        if ((action == doSelect || (action == doNothing && autoSelect)) && current != nullptr &&
            !current->isSeparator()) {
            if (current->command == 0) {
                if ((e.what & (evMouseDown | evMouseMove)) != 0) {
                    // The child's loop gets the same press or drag as its first event, so one
                    // movement of the mouse can go on into the box.
                    putEvent(e);
                }
                TRect r = getItemRect(current);
                r.a.x = r.a.x + origin.x;
                // The child starts just below the entry and may reach to the owner's lower right
                // corner. A bar at the origin whose first entry starts at cell 1 opens its box at
                // column 0, row 1.
                r.a.y = r.b.y + origin.y;
                r.b = owner->size;
                if (size.y == 1) {
                    r.a.x--;
                }
                TMenuView* target = topMenu()->newSubView(r, current->subMenu, this);
                // Returns only when the child has closed, with its command or 0.
                result = owner->execView(target);
                destroy(target);
            } else if (action == doSelect) {
                result = current->command;
            }
        }

        // A disabled command is dropped and does not itself close the menu. For an enabled one the
        // event is cleared, so it is not put back and handled twice.
        if (result != 0 && commandEnabled(result)) {
            action = doReturn;
            clearEvent(e);
        } else {
            result = 0;
        }
    } while (action != doReturn);

    // A parent menu gets the event that closed this one. The top menu passes on only commands, so
    // a click outside it just closes the menu.
    if (e.what != evNothing && (parentMenu != nullptr || e.what == evCommand)) {
        putEvent(e);
    }
    if (current != nullptr) {
        menu->deflt = current;
        current = nullptr;
        drawView();
    }
    return result;
}

TMenuItem* TMenuView::findItem(char ch) {
    if (menu == nullptr || ch == 0) {
        return nullptr;
    }
    ch = upper(ch);
    for (TMenuItem* p = menu->items; p != nullptr; p = p->next) {
        if (!p->isSeparator() && !p->disabled) {
            // The letter is the character after the first tilde, compared without regard to case:
            // E~x~it answers to x and X.
            size_t loc = p->name.find('~');
            if (loc != std::string::npos && loc + 1 < p->name.size() &&
                ch == upper(p->name[loc + 1])) {
                return p;
            }
        }
    }
    return nullptr;
}

ushort TMenuView::getHelpCtx() {
    TMenuView* c = this;
    // Climbs from this menu to its parents until a highlighted entry has a help context of its
    // own; failing that, the view's own context is used.
    while (c != nullptr && (c->current == nullptr || c->current->helpCtx == hcNoContext ||
                            c->current->isSeparator())) {
        c = c->parentMenu;
    }
    return c != nullptr ? c->current->helpCtx : helpCtx;
}

TMenuItem* TMenuView::findHotKey(TMenuItem* p, ushort keyCode) {
    for (; p != nullptr; p = p->next) {
        if (p->isSeparator()) {
            continue;
        }
        if (p->command == 0) {
            if (p->subMenu != nullptr) {
                // Submenus are searched in place, so the first match in reading order wins. The
                // key code of a submenu entry itself is not compared.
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
            // The search goes on after a change is found, as every command entry needs its flag
            // brought up to date.
            if (p->subMenu != nullptr && updateMenu(p->subMenu)) {
                changed = true;
            }
        } else {
            bool enabled = commandEnabled(p->command);
            // The two flags are opposites when up to date, so equal values mean that the entry
            // must change.
            if (p->disabled == enabled) {
                p->disabled = !enabled;
                changed = true;
            }
        }
    }
    return changed;
}

void TMenuView::doSelect(TEvent& event) {
    // Put back first, so that execute reads this same click or key as its first event and acts on
    // it.
    putEvent(event);
    event.message.command = owner->execView(this);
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
        // A key without an Alt letter gives 0, for which findItem returns null, and so goes on to
        // the hot key test. A key that matches neither is not cleared and stays available to other
        // views.
        if (findItem(getAltChar(event.keyDown.keyCode)) != nullptr) {
            doSelect(event);
        } else {
            TMenuItem* p = hotKey(event.keyDown.keyCode);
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
        // Redraws only if the new command set changed at least one entry of the tree.
        if (event.message.command == cmCommandSetChanged && updateMenu(menu)) {
            drawView();
        }
        break;
    default:
        break;
    }
}
