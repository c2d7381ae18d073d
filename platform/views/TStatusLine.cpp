/*
 * Shows the keys that apply to the current help context and turns a click or key press on one into
 * its command. update notices a new context, findItems picks the matching definition, and
 * drawSelect paints its keys and the hint. Drawing, keysWidth and itemMouseIsIn must agree that a
 * visible key takes its text length plus two cells.
 */
#include "platform/views/TStatusLine.h"

#include "platform/views/Commands.h"
#include "platform/views/Palettes.h"
#include "platform/views/ViewHelpers.h"

#include <cstring>
#include <string>

TStatusLine::TStatusLine(const TRect& bounds, TStatusDef& aDefs) : TView(bounds), defs(&aDefs) {
    options |= ofPreProcess;
    eventMask |= evBroadcast;
    growMode = gfGrowLoY | gfGrowHiX | gfGrowHiY;
    findItems();
}

// The line owns its definitions and their items. Each node is unlinked before it is deleted,
// because its next pointer is gone afterwards.
TStatusLine::~TStatusLine() {
    while (defs != nullptr) {
        TStatusDef* def = defs;
        defs = def->next;
        while (def->items != nullptr) {
            TStatusItem* item = def->items;
            def->items = item->next;
            delete item;
        }
        delete def;
    }
}

TPalette& TStatusLine::getPalette() const {
    static TPalette palette(cpStatusLine, sizeof(cpStatusLine) - 1);
    return palette;
}

void TStatusLine::draw() {
    drawSelect(nullptr);
}

void TStatusLine::drawSelect(TStatusItem* selected) {
    TDrawBuffer b;
    // Each pair holds two palette indexes: the low byte for plain text, the high byte for the
    // ~highlighted~ part.
    ushort cNormal = getColor(0x0301);
    ushort cSelect = getColor(0x0604);
    ushort cNormDisabled = getColor(0x0202);
    ushort cSelDisabled = getColor(0x0505);
    b.moveChar(0, ' ', static_cast<uchar>(cNormal), size.x);
    int i = 0;
    for (TStatusItem* t = items; t != nullptr; t = t->next) {
        if (!t->visible()) {
            continue;
        }
        int l = static_cast<int>(cstrlen(t->text.c_str()));
        // A key that does not fit is left out, yet i still moves on, so the width counted here
        // matches keysWidth. The blank after the last key may fall just past the edge.
        if (i + l < size.x) {
            ushort color;
            if (commandEnabled(t->command)) {
                color = t == selected ? cSelect : cNormal;
            } else {
                color = t == selected ? cSelDisabled : cNormDisabled;
            }
            b.moveChar(i, ' ', static_cast<uchar>(color), 1);
            b.moveCStr(i + 1, t->text.c_str(), color);
            b.moveChar(i + l + 1, ' ', static_cast<uchar>(color), 1);
        }
        i += l + 2;
    }
    // The separator takes two cells. In 80 columns with keys up to 50, the hint starts at 52 and
    // is cut to 28 characters, the same number hintRoom gives.
    if (i < size.x - 2) {
        const char* h = hint(helpCtx);
        std::string text = h != nullptr ? h : "";
        if (!text.empty()) {
            b.moveStr(i, hintSeparator, static_cast<uchar>(cNormal));
            i += 2;
            if (static_cast<int>(text.size()) + i > size.x) {
                text.resize(static_cast<size_t>(size.x - i));
            }
            b.moveStr(i, text.c_str(), static_cast<uchar>(cNormal));
        }
    }
    writeLine(0, 0, size.x, 1, b);
}

int TStatusLine::keysWidth() const {
    int width = 0;
    for (TStatusItem* t = items; t != nullptr; t = t->next) {
        if (t->visible()) {
            width += static_cast<int>(cstrlen(t->text.c_str())) + 2;
        }
    }
    return width;
}

int TStatusLine::hintRoom() const {
    const int start = keysWidth();
    return start < size.x - 2 ? size.x - start - 2 : 0;
}

void TStatusLine::findItems() {
    TStatusDef* p = defs;
    // Both ends of the range count, and the first definition that matches wins. With no match the
    // line has no keys.
    while (p != nullptr && (helpCtx < p->min || helpCtx > p->max)) {
        p = p->next;
    }
    items = p == nullptr ? nullptr : p->items;
}

TStatusItem* TStatusLine::itemMouseIsIn(TPoint mouse) {
    if (mouse.y != 0) {
        return nullptr;
    }
    int i = 0;
    for (TStatusItem* t = items; t != nullptr; t = t->next) {
        if (t->visible()) {
            // k is one past the key's trailing blank, so neighbours leave no gap: texts of 4 and 6
            // characters take cells 0 to 5 and 6 to 13.
            int k = i + static_cast<int>(cstrlen(t->text.c_str())) + 2;
            if (mouse.x >= i && mouse.x < k) {
                return t;
            }
            i = k;
        }
    }
    return nullptr;
}

void TStatusLine::handleEvent(TEvent& event) {
    TView::handleEvent(event);
    switch (event.what) {
    case evMouseDown: {
        TStatusItem* t = nullptr;
        do {
            TPoint mouse = makeLocal(event.mouse.where);
            TStatusItem* under = itemMouseIsIn(mouse);
            // The highlight follows the mouse until release, and the key under it then is the one
            // that counts. Releasing off the keys sends nothing.
            if (t != under) {
                t = under;
                drawSelect(t);
            }
        } while (mouseEvent(event, evMouseMove));
        if (t != nullptr && commandEnabled(t->command)) {
            event.what = evCommand;
            event.message.command = t->command;
            event.message.infoPtr = nullptr;
            // The command is queued as a new event before the click itself is cleared.
            putEvent(event);
        }
        clearEvent(event);
        drawView();
        break;
    }
    case evKeyDown:
        for (TStatusItem* t = items; t != nullptr; t = t->next) {
            // Invisible items match too. The key event is rewritten in place and left uncleared,
            // so it goes on as the command.
            if (event.keyDown.keyCode == t->keyCode && commandEnabled(t->command)) {
                event.what = evCommand;
                event.message.command = t->command;
                event.message.infoPtr = nullptr;
                return;
            }
        }
        break;
    case evBroadcast:
        if (event.message.command == cmCommandSetChanged) {
            // Enabled and disabled keys differ in colour.
            drawView();
        }
        break;
    default:
        break;
    }
}

const char* TStatusLine::hint(ushort) {
    return "";
}

void TStatusLine::update() {
    // The topmost modal view decides the context, so a dialog can bring its own keys.
    TView* p = TopView();
    ushort h = p != nullptr ? p->getHelpCtx() : static_cast<ushort>(hcNoContext);
    if (helpCtx != h) {
        helpCtx = h;
        findItems();
        drawView();
    }
}
