#pragma once

#include "platform/clock/TClock.h"
#include "platform/clock/TSystemClock.h"
#include "programmer/pager/service/TTransferObserver.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

// How far a transfer has come: the bytes moved both ways against the bytes a transfer that
// goes well moves, for a progress row such as
//
//     Writing   ████████░░░░ 310/1,321 bytes
//
// (code page 437: 0xDB for a moved part, 0xB0 for the rest). It asks for a redraw when a
// transfer begins and ends and, in between, at most every `redrawEvery`, so that drawing
// never slows the transfer down.
//
//     TTransferProgress progress;
//     progress.setRedraw([&] { view->drawView(); });
//     progress.start("Reading");
//     service.attach(&progress); ... service.detach(&progress);   // or a THardContact's
class TTransferProgress : public TTransferObserver {
public:
    static constexpr auto redrawEvery = std::chrono::milliseconds(40);
    static constexpr std::size_t labelWidth = 9;
    static constexpr char doneCell = '\xDB';
    static constexpr char leftCell = '\xB0';

    explicit TTransferProgress(TClock& clock = TSystemClock::instance());

    void setRedraw(std::function<void()> redraw) { redraw_ = std::move(redraw); }
    // A new step: its label, nothing moved yet, the clock started.
    void start(std::string_view label);
    // No step: the row is empty.
    void clear();

    bool active() const { return !label_.empty(); }
    const std::string& label() const { return label_; }
    uint32_t done() const { return done_; }
    uint32_t total() const { return total_; }
    TClock::duration elapsed() const;

    // The row in `width` columns: the label, the bar and "done/total bytes" (the bar takes
    // what the rest leaves, at least 4 cells); empty without a step.
    std::string row(std::size_t width) const;
    // The bar alone: `cells` cells, the moved part first.
    static std::string bar(uint32_t done, uint32_t total, std::size_t cells);
    // 1321 as "1,321".
    static std::string grouped(uint32_t n);

    void transferBegins(Direction direction, uint32_t expected) override;
    void expectMore(uint32_t more) override;
    void bytesSent(const uint8_t* bytes, std::size_t count) override;
    void bytesReceived(const uint8_t* bytes, std::size_t count) override;
    void transferEnds(uint16_t status) override;

private:
    void moved(std::size_t count);
    void redraw();

    TClock& clock_;
    std::function<void()> redraw_;
    std::string label_;
    uint32_t done_ = 0;
    uint32_t total_ = 0;
    TClock::time_point started_{};
    TClock::time_point drawn_{};
};
