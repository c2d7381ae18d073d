#pragma once

#include "platform/clock/TClock.h"
#include "tools/pagersim/TPagerStore.h"
#include "tools/pagersim/TSimLine.h"
#include "tools/pagersim/TSimOptions.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// The pager in the nest, as the programmer meets it over the shared line: it echoes every
// byte, answers the wake-up byte with its identification, checks the download password,
// takes the command frame and the EXEC image, then sends its codeplug or takes a new one
// and confirms it. Time is given by the caller, so the logic runs without a clock.
//
// With --fresh-pagers the operator takes a pager out once it is done, and puts a new one from
// the box in: done means it confirmed a codeplug and then sent exactly that codeplug back
// to a read, the programmer's verification. The swap comes at the next wake-up byte, so
// every transfer of a programming (read, write, read-back) meets the same pager, and the
// next one meets the new pager.
class TPagerEngine {
public:
    using Codeplug = TPagerStore::Codeplug;
    using time_point = TClock::time_point;
    using duration = TClock::duration;

    // What the simulator does with the pager's doings.
    class Listener {
    public:
        virtual ~Listener() = default;
        virtual void event(const std::string& text) = 0;
        virtual void execReceived(const std::vector<uint8_t>& image) = 0;
        // False when the new codeplug could not be kept: the pager then does not confirm.
        virtual bool codeplugProgrammed(const Codeplug& codeplug) = 0;
        // A new pager with this codeplug is about to take the nest; false when it could not
        // be kept: the pager in the nest then stays.
        virtual bool pagerReplaced(const Codeplug& codeplug) = 0;
    };

    static constexpr uint16_t identificationLength = 25;
    static constexpr uint16_t passwordLength = 10;
    static constexpr uint16_t frameLength = 7;
    // The bit --bit-flip changes in what the pager stores: byte 20, bit 0.
    static constexpr std::size_t flippedByte = 20;
    static constexpr uint8_t flippedBit = 0x01;

    TPagerEngine(const TSimOptions& options, const Codeplug& codeplug, Listener& listener);

    // Bytes from the programmer, all arrived at `now`.
    void receive(const uint8_t* bytes, std::size_t count, time_point now);
    // Sends an answer whose time has come.
    void tick(time_point now);
    std::optional<time_point> nextTimer() const;

    TSimLine& line() { return line_; }
    // True once after the pager decided to hang the line up.
    bool takeHangUp();
    // A new line after a hang-up: nothing queued, waiting for a wake-up byte.
    void restart();

    const Codeplug& codeplug() const { return codeplug_; }
    unsigned retriesLeft() const { return retriesLeft_; }

private:
    enum class State { idle, password, frame, exec, codeplug };
    enum class Answer { identification, codeplug, confirmation };

    void handle(uint8_t byte, time_point now);
    void startAnswer(Answer answer, time_point now, duration delay);
    void sendAnswer(Answer answer, time_point now);
    void sendBytes(const uint8_t* bytes, std::size_t count, time_point now);
    void checkPassword(time_point now);
    void takeFrame();
    void takeExec(time_point now);
    void takeCodeplug(time_point now);
    void takeFreshPager();

    const TSimOptions& options_;
    Listener& listener_;
    Codeplug codeplug_;
    TSimLine line_;
    duration byteTime_;
    duration wakeUpTime_;

    State state_ = State::idle;
    std::vector<uint8_t> message_; // the bytes of the message being received
    std::size_t expected_ = 0;     // its length
    bool programming_ = false;
    std::size_t execLength_ = 256;
    unsigned retriesLeft_;
    bool hangUp_ = false;
    std::optional<time_point> lastReceived_;
    struct Pending {
        Answer answer;
        time_point at;
    };
    std::optional<Pending> pending_;

    // For --fresh-pagers: the serial number the next pager's is counted from, the codeplug
    // the programmer sent in the last write, what of it the pager confirmed, and whether a
    // read has since given that back.
    std::string serial_;
    Codeplug received_{};
    std::optional<Codeplug> confirmed_;
    bool doneWith_ = false;
};
