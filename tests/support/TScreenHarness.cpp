/*
 * Turns a queue of scripted steps into the answers a headless terminal gives when an event loop
 * asks for input. The builder methods append steps and run nothing; run, exec or drive starts the
 * code whose loops then pull the steps through supply, the terminal's input source. Input steps go
 * back to the loop as events, while checks and actions are run inside supply itself, once an empty
 * poll has let the loop idle. When the queue is empty supply throws TScriptExhausted, which the
 * starting method catches before finish judges what was left open or unreached.
 */
#include "tests/support/TScreenHarness.h"

#include "platform/views/TGroup.h"
#include "platform/views/TProgram.h"
#include "tests/support/Cp437.h"
#include "tests/support/TGoldenScreen.h"
#include "tests/support/TScriptExhausted.h"

#include <algorithm>
#include <cstdio>
#include <typeinfo>

namespace {

std::string trimRight(std::string_view s) {
    size_t n = s.size();
    while (n > 0 && s[n - 1] == ' ') {
        --n;
    }
    return std::string(s.substr(0, n));
}

std::string hex(std::uint8_t v) {
    char buf[8];
    std::snprintf(buf, sizeof buf, "0x%02X", v);
    return buf;
}

} // namespace

TScreenHarness::TScreenHarness(int width, int height, int colors)
    : terminal_(width, height, colors), context_{terminal_, terminal_, clock_} {
    // The callback holds this, so the harness must stay at its address while the source is set;
    // copying is deleted and the destructor clears the source first.
    terminal_.setInputSource([this](InputEvent& e, int timeoutMs) { return supply(e, timeoutMs); });
}

TScreenHarness::~TScreenHarness() {
    terminal_.setInputSource(nullptr);
    // Without this a test that forgot to run its script would pass with none of its checks made.
    // After a run, finish has already reported and cleared the leftover steps.
    if (!started_ && !steps_.empty()) {
        const Step& s = steps_.front();
        ADD_FAILURE_AT(s.where.file_name(), s.where.lineNumber())
            << "the script was written but never run (" << steps_.size() << " steps)";
    }
}

// --- building the script --------------------------------------------------------------------

TScreenHarness& TScreenHarness::add(Step step) {
    steps_.push_back(std::move(step));
    return *this;
}

TScreenHarness& TScreenHarness::addInput(const InputEvent& e, std::string what, Where where) {
    return add(Step{Kind::Input, e, nullptr, 0, std::move(what), where});
}

TScreenHarness& TScreenHarness::press(std::uint16_t keyCode, std::uint8_t shiftState, Where where) {
    char what[32];
    std::snprintf(what, sizeof what, "press 0x%04X", keyCode);
    return addInput(THeadlessTerminal::keyEvent(keyCode, shiftState), what, where);
}

TScreenHarness& TScreenHarness::press(std::initializer_list<std::uint16_t> keyCodes, Where where) {
    for (std::uint16_t k : keyCodes) {
        // Each key becomes a step of its own, without shift state, and carries the line of the
        // whole call.
        press(k, 0, where);
    }
    return *this;
}

TScreenHarness& TScreenHarness::type(std::string_view text, Where where) {
    for (char c : text) {
        // One step per character, so the loop gets a chance to handle one before it is given the
        // next.
        addInput(THeadlessTerminal::charEvent(c), "type '" + std::string(1, c) + "'", where);
    }
    return *this;
}

TScreenHarness& TScreenHarness::mouseDown(int x, int y, std::uint8_t buttons, Where where) {
    return addInput(THeadlessTerminal::mouseEvent(InputEvent::Kind::MouseDown, x, y, buttons),
                    "mouse down at (" + std::to_string(x) + ", " + std::to_string(y) + ")", where);
}

TScreenHarness& TScreenHarness::mouseMove(int x, int y, std::uint8_t buttons, Where where) {
    return addInput(THeadlessTerminal::mouseEvent(InputEvent::Kind::MouseMove, x, y, buttons),
                    "mouse move to (" + std::to_string(x) + ", " + std::to_string(y) + ")", where);
}

TScreenHarness& TScreenHarness::mouseUp(int x, int y, Where where) {
    return addInput(THeadlessTerminal::mouseEvent(InputEvent::Kind::MouseUp, x, y, 0),
                    "mouse up at (" + std::to_string(x) + ", " + std::to_string(y) + ")", where);
}

TScreenHarness& TScreenHarness::click(int x, int y, std::uint8_t buttons, Where where) {
    mouseDown(x, y, buttons, where);
    return mouseUp(x, y, where);
}

TScreenHarness& TScreenHarness::doubleClick(int x, int y, Where where) {
    // Queues down, up, down, up with no clock step between them, so the script itself puts no time
    // between the two clicks.
    click(x, y, 1, where);
    return click(x, y, 1, where);
}

TScreenHarness& TScreenHarness::resize(int width, int height, Where where) {
    return addInput(THeadlessTerminal::resizeEvent(width, height),
                    "resize to " + std::to_string(width) + " x " + std::to_string(height), where);
}

TScreenHarness& TScreenHarness::idle(Where where) {
    return add(Step{Kind::Idle, InputEvent{}, nullptr, 0, "idle", where});
}

TScreenHarness& TScreenHarness::advanceClock(std::uint64_t ms, Where where) {
    return add(Step{Kind::Advance, InputEvent{}, nullptr, ms, "advance clock", where});
}

TScreenHarness& TScreenHarness::check(std::function<void()> fn, Where where) {
    return add(Step{Kind::Check, InputEvent{}, std::move(fn), 0, "check", where});
}

TScreenHarness& TScreenHarness::act(std::function<void()> fn, Where where) {
    return add(Step{Kind::Act, InputEvent{}, std::move(fn), 0, "action", where});
}

TScreenHarness& TScreenHarness::expectRow(int y, std::string_view text, Where where) {
    // The text is copied because the check runs later, when the caller's buffer may be gone. The
    // other text checks do the same.
    std::string expected(text);
    return check([this, y, expected] { EXPECT_TRUE(rowIs(y, expected)); }, where);
}

TScreenHarness& TScreenHarness::expectText(int x, int y, std::string_view text, Where where) {
    std::string expected(text);
    return check([this, x, y, expected] { EXPECT_TRUE(textIs(x, y, expected)); }, where);
}

TScreenHarness& TScreenHarness::expectAttr(int x, int y, std::uint8_t attr, Where where) {
    return check([this, x, y, attr] { EXPECT_TRUE(attrIs(x, y, attr)); }, where);
}

TScreenHarness& TScreenHarness::expectAttrs(int x, int y, int count, std::uint8_t attr,
                                            Where where) {
    return check(
        [this, x, y, count, attr] {
            // Asserts cell by cell, so each wrong cell gets its own message: x = 5 and count = 3
            // test columns 5, 6 and 7.
            for (int i = 0; i < count; ++i) {
                EXPECT_TRUE(attrIs(x + i, y, attr));
            }
        },
        where);
}

TScreenHarness& TScreenHarness::expectCursor(int x, int y, Where where) {
    return check([this, x, y] { EXPECT_TRUE(cursorIs(x, y)); }, where);
}

TScreenHarness& TScreenHarness::expectGolden(const std::string& name, Where where) {
    return check([this, name] { EXPECT_TRUE(matchesGolden(name)); }, where);
}

// --- feeding the event loop -----------------------------------------------------------------

// The loop polls (timeout 0) before it waits; when a poll finds nothing it idles and flushes
// the screen, then waits. So "nothing" answered to a poll is what makes the loop idle.
bool TScreenHarness::supply(InputEvent& event, int timeoutMs) {
    const bool poll = timeoutMs == 0;
    if (!poll) {
        lastWaitMs_ = timeoutMs;
    }
    // Runs through steps until one has an answer for the loop. Take a key followed by a check: one
    // call returns the key and lowers the barrier, the next poll raises it and answers "nothing",
    // the loop idles and flushes, and the call after that runs the check. Further checks then run
    // in the same call, as the barrier stays up.
    while (!steps_.empty()) {
        Step& s = steps_.front();
        switch (s.kind) {
        case Kind::Input:
            event = s.event;
            steps_.pop_front();
            barrierPassed_ = false;
            return true;
        case Kind::Check:
        case Kind::Act: {
            // The step stays queued while the barrier is down. A wait leaves the barrier down,
            // because it is the empty poll that makes the loop idle and flush.
            if (!barrierPassed_) {
                if (poll) {
                    barrierPassed_ = true;
                }
                return false;
            }
            // The step is taken off the queue before it runs, since its function may open a modal
            // loop that calls supply again and must find the next step in front. It is moved out
            // first because s refers to the element being popped.
            Step step = std::move(s);
            steps_.pop_front();
            ::testing::ScopedTrace trace(step.where.file_name(), step.where.lineNumber(),
                                         step.what);
            // An action may open a modal loop of its own, whose checks must wait for it to
            // idle and flush too.
            if (step.kind == Kind::Act) {
                barrierPassed_ = false;
            }
            step.fn();
            if (step.kind == Kind::Act) {
                barrierPassed_ = false; // what it changed is seen by the next check
            }
            break;
        }
        case Kind::Idle:
            // A wait leaves this step in place, so the idle turn it asks for really takes place.
            // That turn also flushes the screen, so the barrier goes up and a check right after
            // needs no second one.
            if (poll) {
                steps_.pop_front();
                barrierPassed_ = true;
            }
            return false;
        case Kind::Advance:
            // The clock moves at once and the same call goes on to the next step. The barrier is
            // left as it is, so a check straight after may run before the loop has idled at the
            // new time; put an idle step between them when the check depends on that.
            clock_.advance(std::chrono::milliseconds(s.ms));
            steps_.pop_front();
            break;
        }
    }
    if (!barrierPassed_) {
        if (poll) {
            barrierPassed_ = true; // one last idle turn and flush before the end
        }
        return false;
    }
    ranOut_ = true;
    // Depth and innermost view are noted before the throw, because unwinding leaves the modal
    // loops they describe. The type name is kept as a string so that finish need not touch the
    // view.
    depthAtEnd_ = TGroup::execViewDepth();
    topViewAtEnd_ = TView::TheTopView != nullptr ? typeid(*TView::TheTopView).name() : "none";
    throw TScriptExhausted{depthAtEnd_};
}

// The baseline is the modal depth that counts as normal for the caller. If exec starts at depth 0
// its baseline is 1, for the view it runs; a script that ends at depth 2 then leaves one modal
// view open, which is a failure unless allowed.
void TScreenHarness::finish(int baseline, const char* how) {
    if (ranOut_) {
        modalsOpenAtEnd_ = depthAtEnd_ - baseline;
        if (modalsOpenAtEnd_ > 0 && !allowOpenModals_) {
            ADD_FAILURE() << "the script ran out while " << modalsOpenAtEnd_
                          << " modal view(s) were still running inside " << how
                          << " (innermost: " << topViewAtEnd_ << ")";
        }
    }
    if (!steps_.empty()) {
        const Step& s = steps_.front();
        ADD_FAILURE_AT(s.where.file_name(), s.where.lineNumber())
            << steps_.size() << " script step(s) were never reached, the first: " << s.what;
        // Steps left over from this run must not feed the next one.
        steps_.clear();
    }
}

void TScreenHarness::run(TProgram& app) {
    started_ = true;
    ranOut_ = false;
    // Taken before the program starts, so modal views that already enclose this call are not
    // counted against the script.
    const int baseline = TGroup::execViewDepth();
    try {
        app.run();
    } catch (const TScriptExhausted&) {
    }
    finish(baseline, "run");
}

std::optional<unsigned short> TScreenHarness::exec(TGroup& owner, TView* view) {
    started_ = true;
    ranOut_ = false;
    // One more than the current depth, because execView adds the view being run.
    const int baseline = TGroup::execViewDepth() + 1;
    std::optional<unsigned short> result;
    try {
        // Skipped by the exception when the script runs out first, which leaves the result without
        // a value.
        result = owner.execView(view);
    } catch (const TScriptExhausted&) {
    }
    finish(baseline, "exec");
    return result;
}

bool TScreenHarness::drive(const std::function<void()>& body) {
    started_ = true;
    ranOut_ = false;
    const int baseline = TGroup::execViewDepth();
    bool finished = false;
    try {
        body();
        // Reached when the body returns by itself, not when the exhausted script ends it.
        finished = true;
    } catch (const TScriptExhausted&) {
    }
    finish(baseline, "drive");
    return finished;
}

// --- immediate checks -----------------------------------------------------------------------

::testing::AssertionResult TScreenHarness::rowIs(int y, std::string_view text) const {
    // Both sides are trimmed, so blanks at the end of the expected text do not matter either. The
    // comparison is on CP437 bytes, one per cell; UTF-8 is made just for the message.
    std::string actual = trimRight(terminal_.row(y));
    std::string expected = trimRight(text);
    if (actual == expected) {
        return ::testing::AssertionSuccess();
    }
    size_t col = 0;
    // Stops at the end of the shorter text too: "File" against "File Edit" differs from column 4.
    while (col < actual.size() && col < expected.size() && actual[col] == expected[col]) {
        ++col;
    }
    return ::testing::AssertionFailure()
           << "row " << y << " differs from column " << col << ":\n  expected |"
           << cp437ToUtf8(expected) << "|\n  actual   |" << cp437ToUtf8(actual) << "|";
}

::testing::AssertionResult TScreenHarness::textIs(int x, int y, std::string_view text) const {
    // Reads as many cells as the text has bytes. Unlike in rowIs, blanks at the end of the text
    // count, which allows a check that cells are blank.
    std::string actual = terminal_.text(x, y, static_cast<int>(text.size()));
    if (actual == text) {
        return ::testing::AssertionSuccess();
    }
    size_t col = 0;
    while (col < text.size() && actual[col] == text[col]) {
        ++col;
    }
    return ::testing::AssertionFailure() << "text at (" << x << ", " << y << ") differs at column "
                                         << x + col << ":\n  expected |" << cp437ToUtf8(text)
                                         << "|\n  actual   |" << cp437ToUtf8(actual) << "|";
}

::testing::AssertionResult TScreenHarness::attrIs(int x, int y, std::uint8_t attr) const {
    std::uint8_t actual = terminal_.attr(x, y);
    if (actual == attr) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure()
           << "cell (" << x << ", " << y << ") '" << cp437Glyph(terminal_.ch(x, y))
           << "' has attribute " << hex(actual) << ", expected " << hex(attr);
}

::testing::AssertionResult TScreenHarness::cursorIs(int x, int y) const {
    // A hidden cursor fails even at the right position.
    if (terminal_.cursorX() == x && terminal_.cursorY() == y &&
        terminal_.cursorShape() != CursorShape::Hidden) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure()
           << "cursor is at (" << terminal_.cursorX() << ", " << terminal_.cursorY() << ")"
           << (terminal_.cursorShape() == CursorShape::Hidden ? " and hidden" : "")
           << ", expected a visible cursor at (" << x << ", " << y << ")";
}

::testing::AssertionResult TScreenHarness::matchesGolden(const std::string& name) const {
    // Without a folder the path would become "/name.txt", in the root of the file system.
    if (goldenDir_.empty()) {
        return ::testing::AssertionFailure() << "no golden folder set (setGoldenDir)";
    }
    return TGoldenScreen::matches(terminal_, goldenDir_ + "/" + name + ".txt");
}

::testing::AssertionResult TScreenHarness::shows(std::string_view text) const {
    return shows(text, 0, terminal_.height());
}

::testing::AssertionResult TScreenHarness::shows(std::string_view text, int first, int end) const {
    // The range is clipped to the screen: rows -2 to 30 on a 25-row terminal search rows 0 to 24.
    // An empty range finds nothing and fails.
    const int from = std::max(first, 0);
    const int to = std::min(end, terminal_.height());
    for (int y = from; y < to; ++y) {
        if (terminal_.row(y).find(text) != std::string::npos) {
            return ::testing::AssertionSuccess()
                   << "row " << y << " shows |" << cp437ToUtf8(text) << "|:\n"
                   << screenText();
        }
    }
    return ::testing::AssertionFailure() << "no row from " << from << " to " << to - 1 << " shows |"
                                         << cp437ToUtf8(text) << "|:\n"
                                         << screenText();
}

int TScreenHarness::rowsShowing(std::string_view text) const {
    int n = 0;
    for (int y = 0; y < terminal_.height(); ++y) {
        // Adds 1 for a row that holds the text, however often it occurs there.
        n += terminal_.row(y).find(text) != std::string::npos;
    }
    return n;
}

std::string TScreenHarness::screenText() const {
    std::string all;
    for (int y = 0; y < terminal_.height(); ++y) {
        // Row numbers below 10 get a leading blank, so that the left edges of rows 0 to 99 line
        // up.
        all +=
            (y < 10 ? " " : "") + std::to_string(y) + " |" + cp437ToUtf8(terminal_.row(y)) + "|\n";
    }
    return all;
}
