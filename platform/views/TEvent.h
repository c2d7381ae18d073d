#pragma once

#include "platform/views/TPoint.h"
#include "platform/views/ViewTypes.h"

#include <bit>
#include <cstring>

// Event classes (TEvent::what) and masks.
enum : ushort {
    evNothing = 0x0000,
    evMouseDown = 0x0001,
    evMouseUp = 0x0002,
    evMouseMove = 0x0004,
    evMouseAuto = 0x0008,
    evKeyDown = 0x0010,
    evCommand = 0x0100,
    evBroadcast = 0x0200,

    evMouse = 0x000F,
    evKeyboard = 0x0010,
    evMessage = 0xFF00,
};

// Mouse buttons and mouse event flags.
enum : uchar {
    mbLeftButton = 0x01,
    mbRightButton = 0x02,
};
enum : ushort {
    meMouseMoved = 0x01,
    meDoubleClick = 0x02,
};

struct MouseEventType {
    TPoint where;      // global cell
    ushort eventFlags; // meMouseMoved, meDoubleClick
    ushort controlKeyState;
    uchar buttons;
};

// The key code's low byte is the character and its high byte the scan code, as the BIOS
// reports them; the union lets views read either way.
static_assert(std::endian::native == std::endian::little, "key code layout assumes little endian");
struct CharScanType {
    uchar charCode;
    uchar scanCode;
};
struct KeyDownEvent {
    union {
        ushort keyCode;
        CharScanType charScan;
    };
    ushort controlKeyState;
};

struct MessageEvent {
    ushort command;
    union {
        void* infoPtr;
        long infoLong;
        ushort infoWord;
        short infoInt;
        uchar infoByte;
        char infoChar;
    };
};

struct TEvent {
    ushort what;
    union {
        MouseEventType mouse;
        KeyDownEvent keyDown;
        MessageEvent message;
    };

    TEvent() { std::memset(static_cast<void*>(this), 0, sizeof(*this)); }
};
