#pragma once

#include "platform/views/Commands.h"
#include "platform/views/TApplication.h"
#include "platform/views/TButton.h"
#include "platform/views/TDeskTop.h"
#include "platform/views/TDialog.h"
#include "platform/views/TProgram.h"
#include "tests/support/TScreenHarness.h"
#include "tests/support/TTestEvents.h"

#include <gtest/gtest.h>

// An application whose palette also has the programmer's "Read only" colour (entry 62, what
// entry 31 of a dialog maps to).
class HostApp : public TApplication {
public:
    static constexpr uchar readOnly = 0x3E;

    using TApplication::TApplication;
    TPalette& getPalette() const override {
        static TPalette palette = [this] {
            TPalette p = TApplication::getPalette();
            p[62] = readOnly;
            return p;
        }();
        return palette;
    }
};

// A dialog of 60 by 20 at screen (10, 2) (window (0, 0) is screen (10, 2)) on a headless
// application, with a button so that the focus can leave a control and come back. Keys go to
// the dialog as the event loop would hand them over.
class ControlHost : public ::testing::Test {
protected:
    ControlHost() {
        dialog->insert(new TButton(TRect(45, 17, 55, 19), "O~k~", cmOK, bfDefault));
        TProgram::deskTop->insert(dialog);
    }
    template <class T>
    T* add(T* view) {
        dialog->insert(view);
        return view;
    }
    // True when some view used the key.
    bool key(ushort code, ushort shift = 0) {
        TEvent e = TTestEvents::key(code, shift);
        dialog->handleEvent(e);
        return e.what == evNothing;
    }
    void type(std::string_view s) {
        for (char c : s) {
            key(static_cast<uchar>(c));
        }
    }
    // Screen position of a point of the dialog.
    static int sx(int x) { return 10 + x; }
    static int sy(int y) { return 2 + y; }

    TScreenHarness h;
    HostApp app{h.context()};
    TDialog* dialog = new TDialog(TRect(10, 1, 70, 21), "Host");
};
