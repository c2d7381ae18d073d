/*
 * Builds key, command and broadcast events by setting the kind and the fields that go with it, so
 * a test needs no event loop.
 */
#pragma once

#include "platform/views/TEvent.h"

// Events for tests that hand them to a view directly.
class TTestEvents {
public:
    static TEvent key(ushort keyCode, ushort shiftState = 0) {
        TEvent e;
        e.what = evKeyDown;
        e.keyDown.keyCode = keyCode;
        e.keyDown.controlKeyState = shiftState;
        return e;
    }
    static TEvent command(ushort command, void* info = nullptr) {
        TEvent e;
        e.what = evCommand;
        e.message.command = command;
        e.message.infoPtr = info;
        return e;
    }
    static TEvent broadcast(ushort command, void* info = nullptr) {
        TEvent e = TTestEvents::command(command, info);
        // Both kinds carry their data in the message part, so changing the kind is enough.
        e.what = evBroadcast;
        return e;
    }
};
