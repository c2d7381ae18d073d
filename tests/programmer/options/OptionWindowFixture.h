#pragma once

#include "platform/views/Commands.h"
#include "platform/views/TDeskTop.h"
#include "programmer/codeplug/tables/TControlDef.h"
#include "programmer/options/OptionWindowTable.h"
#include "programmer/options/TOptionDialog.h"
#include "programmer/shell/data/Commands.h"
#include "tests/programmer/options/TestProgrammer.h"
#include "tests/support/TScreenHarness.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

// The programmer side of the option windows on a headless screen, with the default codeplug.
class OptionWindow : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(app.loadStatus, 0) << "the default codeplug did not load";
        h.setGoldenDir(VP_GOLDEN_DIR);
    }
    // A command to the application, as the menu sends it.
    void command(ushort c) {
        TEvent e;
        e.what = evCommand;
        e.message.command = c;
        app.handleEvent(e);
    }
    // Opens the window of the group as its Options menu entry does, the entry enabled first.
    TOptionDialog* open(uint16_t group) {
        const TOptionWindowInfo* info = optionWindowInfo(group);
        if (info == nullptr) {
            ADD_FAILURE() << "no window for group " << group;
            return nullptr;
        }
        app.enableCommand(info->command);
        command(info->command);
        TOptionDialog* w = app.window(group);
        EXPECT_NE(w, nullptr) << group;
        return w;
    }
    // A control of the window by field id, as its class.
    template <class T>
    T* control(TOptionDialog* w, uint16_t id) {
        return dynamic_cast<T*>(w->control(id));
    }
    std::string text(TOptionDialog* w, uint16_t id) { return w->controlText(id); }
    bool shown(TOptionDialog* w, uint16_t id) {
        const TPlacedControl* c = w->placed(id);
        return c != nullptr && c->view->getState(sfVisible) && c->label->getState(sfVisible) &&
               !c->view->getState(sfDisabled);
    }
    // The text of the descriptor of field id in the field list.
    std::string field(uint16_t id) { return app.fields.find(id)->text(); }
    uint16_t word(uint16_t id, uint16_t mask = 1) {
        TFieldDescriptor* d = app.fields.find(id);
        d->setItemMask(mask);
        uint16_t w = 0;
        d->get(&w, sizeof w);
        return w;
    }
    // Where a point of the window is on the screen.
    static int sx(TOptionDialog* w, int x) { return w->makeGlobal(TPoint{x, 0}).x; }
    static int sy(TOptionDialog* w, int y) { return w->makeGlobal(TPoint{0, y}).y; }
    std::string screenRow(int y) { return h.terminal().row(y); }

    TScreenHarness h;
    TestProgrammer app{h.context()};
};
