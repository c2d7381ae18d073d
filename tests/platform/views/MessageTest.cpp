// message() and broadcasts: the answer is the view that cleared the event, or what it left
// in the info field; no answer is null.
#include "platform/views/Commands.h"
#include "platform/views/TApplication.h"
#include "platform/views/TDeskTop.h"
#include "platform/views/TWindow.h"
#include "tests/support/TEventRecorder.h"
#include "tests/support/TScreenHarness.h"

#include <gtest/gtest.h>

namespace {

const ushort cmWhoIsGroup = 1003;
const ushort cmGetTable = 2001;
const ushort cmCountMe = 400;

// A window that answers the query for its group number and counts broadcasts it sees.
class TGroupWindow : public TWindow {
public:
    TGroupWindow(ushort g, int x) : TWindow(TRect(x, 1, x + 20, 8), "W", wnNoNumber), group(g) {}
    void handleEvent(TEvent& event) override {
        TWindow::handleEvent(event);
        if (event.what == evBroadcast) {
            if (event.message.command == group) {
                clearEvent(event);
            } else if (event.message.command == cmCountMe) {
                ++seen;
            }
        }
    }
    ushort group;
    int seen = 0;
};

// The application answers a table request by clearing the event and then leaving the
// table's address in the info field.
class TAnsweringApp : public TApplication {
public:
    explicit TAnsweringApp(TPlatformContext& c) : TApplication(c) {}
    void handleEvent(TEvent& event) override {
        if (event.what == evBroadcast && event.message.command == cmGetTable) {
            clearEvent(event);
            event.message.infoPtr = &table;
            return;
        }
        TApplication::handleEvent(event);
    }
    int table = 42;
};

} // namespace

TEST(Message, ReturnsTheViewThatClearedTheEventOrNull) {
    TScreenHarness h;
    TApplication app(h.context());
    auto* a = new TGroupWindow(1002, 0);
    auto* b = new TGroupWindow(cmWhoIsGroup, 30);
    TProgram::deskTop->insert(a);
    TProgram::deskTop->insert(b);
    EXPECT_EQ(message(TProgram::deskTop, evBroadcast, cmWhoIsGroup, nullptr), b);
    EXPECT_EQ(message(TProgram::deskTop, evBroadcast, 1002, nullptr), a);
    EXPECT_EQ(message(TProgram::deskTop, evBroadcast, 1004, nullptr), nullptr);
    EXPECT_EQ(message(nullptr, evBroadcast, 1002, nullptr), nullptr);
}

TEST(Message, AHandlerCanAnswerThroughTheInfoField) {
    TScreenHarness h;
    TAnsweringApp app(h.context());
    auto* w = new TGroupWindow(1000, 0);
    TProgram::deskTop->insert(w);
    void* answer = message(TProgram::application, evBroadcast, cmGetTable, w);
    EXPECT_EQ(answer, &app.table);
}

TEST(Message, ABroadcastReachesEveryViewUntilOneClearsIt) {
    TScreenHarness h;
    TApplication app(h.context());
    auto* a = new TGroupWindow(1000, 0);
    auto* b = new TGroupWindow(1001, 30);
    TProgram::deskTop->insert(a);
    TProgram::deskTop->insert(b);
    EXPECT_EQ(message(TProgram::application, evBroadcast, cmCountMe, nullptr), nullptr);
    EXPECT_EQ(a->seen, 1);
    EXPECT_EQ(b->seen, 1);
    // b is in front and answers first: a never sees the query.
    message(TProgram::deskTop, evBroadcast, 1001, nullptr);
    message(TProgram::deskTop, evBroadcast, cmCountMe, nullptr);
    EXPECT_EQ(a->seen, 2);
}

TEST(Message, FocusChangesAreBroadcastToTheOwner) {
    TScreenHarness h;
    TApplication app(h.context());
    auto* w = new TWindow(TRect(0, 0, 30, 10), "W", wnNoNumber);
    auto* recorder = new TEventRecorder(evBroadcast);
    w->insert(recorder);
    auto* a = new TView(TRect(1, 2, 5, 3));
    auto* b = new TView(TRect(1, 3, 5, 4));
    a->options |= ofSelectable;
    b->options |= ofSelectable;
    w->insert(a);
    w->insert(b);
    TProgram::deskTop->insert(w);
    recorder->seen.clear();
    a->select();
    EXPECT_EQ(recorder->commands(evBroadcast),
              (std::vector<ushort>{cmReleasedFocus, cmReceivedFocus}));
    EXPECT_EQ(recorder->lastInfo(cmReleasedFocus), b);
    EXPECT_EQ(recorder->lastInfo(cmReceivedFocus), a);
}
