#include "tools/pagersim/TPagerEngine.h"

#include "programmer/codeplug/model/TPasswordScramble.h"
#include "tools/pagersim/TSerialNumber.h"

#include <algorithm>
#include <chrono>
#include <cstdio>

using namespace std::chrono_literals;

namespace {

// 10 bits a byte: at 9600 bit/s in the nest, at 2400 bit/s for the wake-up byte.
constexpr auto byteAt9600 = std::chrono::nanoseconds(10'000'000'000LL / 9600);
constexpr auto byteAt2400 = std::chrono::nanoseconds(10'000'000'000LL / 2400);

// Beyond the programmer's waits: 500 ms for the identification, 2000 ms for the codeplug,
// 10000 ms for the confirmation.
constexpr auto slowIdentification = 700ms;
constexpr auto slowCodeplug = 2500ms;
constexpr auto slowConfirmation = 10500ms;
// A pause this long inside a message means the programmer gave up: the pager waits for a
// wake-up byte again. The programmer's own pauses inside a transfer are at most 100 ms.
constexpr auto silenceResets = 400ms;

constexpr uint8_t statusReady = 0xC1;
constexpr uint8_t statusPassword = 0x3E;
// A refusal answers with the count of retries left in the same byte, so that count has to stay
// below 0xC1 (193) for the two to differ.
constexpr uint8_t passwordAccepted = 0xC1;
constexpr uint16_t codeplugLength = 256;

std::string hexByte(unsigned value) {
    char text[8];
    std::snprintf(text, sizeof text, "%02X", value & 0xFF);
    return text;
}

} // namespace

TPagerEngine::TPagerEngine(const TSimOptions& options, const Codeplug& codeplug, Listener& listener)
    : options_(options), listener_(listener), codeplug_(codeplug),
      byteTime_(options.fast ? duration::zero() : duration(byteAt9600)),
      wakeUpTime_(options.fast ? duration::zero() : duration(byteAt2400)),
      retriesLeft_(options.retries),
      serial_(TSerialNumber::parse(TSerialNumber::of(codeplug)).value_or(std::string())) {}

bool TPagerEngine::takeHangUp() {
    const bool hangUp = hangUp_;
    hangUp_ = false;
    return hangUp;
}

// The codeplug and the retries left are kept, so a new line gives no new password tries.
void TPagerEngine::restart() {
    line_.clear();
    state_ = State::idle;
    message_.clear();
    pending_.reset();
    lastReceived_.reset();
}

std::optional<TPagerEngine::time_point> TPagerEngine::nextTimer() const {
    if (!pending_) {
        return std::nullopt;
    }
    return pending_->at;
}

void TPagerEngine::tick(time_point now) {
    if (pending_ && pending_->at <= now) {
        const Answer answer = pending_->answer;
        pending_.reset();
        sendAnswer(answer, now);
    }
}

void TPagerEngine::receive(const uint8_t* bytes, std::size_t count, time_point now) {
    for (std::size_t i = 0; i < count; ++i) {
        handle(bytes[i], now);
    }
}

void TPagerEngine::handle(uint8_t byte, time_point now) {
    if (options_.fault == TSimOptions::Fault::deadLine) {
        return;
    }
    // A byte while an answer is still to come, or after a long silence inside a message,
    // starts over: the programmer has given up on the last exchange.
    if (pending_) {
        pending_.reset();
        state_ = State::idle;
    }
    if (state_ != State::idle) {
        time_point lastActivity = lastReceived_.value_or(now);
        if (line_.busyUntil() && *line_.busyUntil() > lastActivity) {
            lastActivity = *line_.busyUntil();
        }
        if (now - lastActivity > silenceResets) {
            state_ = State::idle;
        }
    }
    lastReceived_ = now;
    const bool wakeUp = state_ == State::idle && byte == 0x00;
    line_.send(byte, now, wakeUp ? wakeUpTime_ : byteTime_); // the echo
    if (options_.fault == TSimOptions::Fault::emptyNest) {
        return;
    }
    if (state_ == State::idle) {
        if (wakeUp) {
            listener_.event("wake-up");
            if (doneWith_) {
                takeFreshPager();
            }
            const bool slow = options_.fault == TSimOptions::Fault::slowIdentification;
            startAnswer(Answer::identification, now, slow ? slowIdentification : 0ms);
        }
        return;
    }
    message_.push_back(byte);
    if (message_.size() < expected_) {
        if (state_ == State::exec && options_.fault == TSimOptions::Fault::hangUp &&
            message_.size() == expected_ / 2) {
            listener_.event("hang-up in the middle of the EXEC image");
            hangUp_ = true;
            state_ = State::idle;
        }
        return;
    }
    switch (state_) {
    case State::password:
        checkPassword(now);
        break;
    case State::frame:
        takeFrame();
        break;
    case State::exec:
        takeExec(now);
        break;
    case State::codeplug:
        takeCodeplug(now);
        break;
    case State::idle:
        break;
    }
}

void TPagerEngine::startAnswer(Answer answer, time_point now, duration delay) {
    // The pager is idle while an answer is pending; handle drops that answer if a byte comes
    // before tick sends it.
    if (delay > duration::zero()) {
        pending_ = Pending{answer, now + delay};
        state_ = State::idle;
        return;
    }
    sendAnswer(answer, now);
}

void TPagerEngine::sendBytes(const uint8_t* bytes, std::size_t count, time_point now) {
    for (std::size_t i = 0; i < count; ++i) {
        line_.send(bytes[i], now, byteTime_);
    }
}

void TPagerEngine::sendAnswer(Answer answer, time_point now) {
    const auto expect = [this](State state, std::size_t length) {
        state_ = state;
        expected_ = length;
        message_.clear();
    };
    switch (answer) {
    case Answer::identification: {
        const bool password = !options_.password.empty();
        uint8_t reply[identificationLength] = {};
        reply[0] = 0x01;
        reply[1] = options_.software;
        const bool bad = options_.fault == TSimOptions::Fault::badIdentification;
        reply[2] = bad ? 'M' : 'C';
        reply[3] = bad ? 'X' : 'N';
        const std::string serial = TSerialNumber::of(codeplug_);
        std::copy_n(serial.begin(), std::min<std::size_t>(serial.size(), 10), reply + 4);
        reply[24] = password ? statusPassword : statusReady;
        sendBytes(reply, sizeof reply, now);
        listener_.event("identification sent: version " + std::to_string(options_.software) +
                        ", status " + hexByte(reply[24]));
        if (bad) {
            state_ = State::idle;
        } else if (password) {
            expect(State::password, passwordLength);
        } else {
            expect(State::frame, frameLength);
        }
        break;
    }
    case Answer::codeplug: {
        Codeplug out = codeplug_;
        if (options_.fault == TSimOptions::Fault::unprogrammed) {
            out[0] = 0xFF;
        }
        sendBytes(out.data(), out.size(), now);
        listener_.event("codeplug sent");
        state_ = State::idle;
        doneWith_ = options_.freshPagers && confirmed_ && out == *confirmed_;
        break;
    }
    case Answer::confirmation:
        sendBytes(codeplug_.data(), codeplug_.size(), now);
        listener_.event("confirmation sent");
        state_ = State::idle;
        confirmed_ = received_;
        break;
    }
}

void TPagerEngine::checkPassword(time_point now) {
    // The pager undoes the programmer's encoding: reverse, then scramble backwards.
    std::string received(message_.rbegin(), message_.rend());
    std::string clear = TPasswordScramble::unscramble(received);
    std::string expected = options_.password;
    // A shorter password is compared with blanks behind it: AB becomes AB and eight blanks.
    expected.resize(passwordLength, ' ');
    uint8_t reply = 0;
    // With no retries left even the right password is refused. From 3, a wrong one answers 2; a
    // right one leaves the count as it is.
    if (retriesLeft_ > 0 && clear == expected) {
        reply = passwordAccepted;
        listener_.event("password accepted");
    } else {
        if (retriesLeft_ > 0) {
            --retriesLeft_;
        }
        reply = static_cast<uint8_t>(retriesLeft_);
        listener_.event("password refused, " + std::to_string(retriesLeft_) + " retries left");
    }
    std::fill(clear.begin(), clear.end(), '\0');
    sendBytes(&reply, 1, now);
    if (reply == passwordAccepted) {
        state_ = State::frame;
        expected_ = frameLength;
        message_.clear();
    } else {
        state_ = State::idle;
    }
}

// Reads three words, high byte first, and a closing 0xA1. The frame 02 00 01 00 01 00 A1 announces
// a write with an EXEC image of 256 bytes and a codeplug of 256. The image needs at least 6 bytes
// because takeExec reads byte 5.
void TPagerEngine::takeFrame() {
    const auto word = [this](int i) { return (message_[2 * i] << 8) | message_[2 * i + 1]; };
    const int command = word(0);
    const int execLength = word(1);
    const int dataLength = word(2);
    if ((command != 0x0100 && command != 0x0200) || execLength < 6 || execLength > 512 ||
        dataLength != codeplugLength || message_[6] != 0xA1) {
        listener_.event("command frame not understood");
        state_ = State::idle;
        return;
    }
    programming_ = command == 0x0200;
    execLength_ = static_cast<std::size_t>(execLength);
    listener_.event(programming_ ? "command write" : "command read");
    state_ = State::exec;
    expected_ = execLength_;
    message_.clear();
}

void TPagerEngine::takeExec(time_point now) {
    // Handed over before the check, so an image that does not fit the command is reported too.
    listener_.execReceived(message_);
    const uint8_t direction = message_[5];
    listener_.event("EXEC image received, byte 5 = " + hexByte(direction));
    if (direction != (programming_ ? 0x01 : 0x00)) {
        listener_.event("EXEC image does not match the command; no answer");
        state_ = State::idle;
        return;
    }
    if (programming_) {
        state_ = State::codeplug;
        expected_ = codeplugLength;
        message_.clear();
        return;
    }
    const bool slow = options_.fault == TSimOptions::Fault::slowCodeplug;
    startAnswer(Answer::codeplug, now, slow ? slowCodeplug : 0ms);
}

void TPagerEngine::takeCodeplug(time_point now) {
    std::copy_n(message_.begin(), codeplugLength, codeplug_.begin());
    received_ = codeplug_;
    if (options_.fault == TSimOptions::Fault::bitFlip) {
        codeplug_[flippedByte] ^= flippedBit;
        listener_.event("bit flipped in the codeplug stored: byte " + std::to_string(flippedByte) +
                        ", mask " + hexByte(flippedBit));
    }
    state_ = State::idle;
    const bool kept = listener_.codeplugProgrammed(codeplug_);
    listener_.event(kept ? "codeplug programmed" : "codeplug could not be stored");
    if (!kept || options_.fault == TSimOptions::Fault::noConfirmation) {
        return;
    }
    const bool slow = options_.fault == TSimOptions::Fault::slowConfirmation;
    startAnswer(Answer::confirmation, now, slow ? slowConfirmation : 0ms);
}

void TPagerEngine::takeFreshPager() {
    doneWith_ = false;
    confirmed_.reset();
    const std::optional<std::string> serial = TSerialNumber::next(serial_);
    if (!serial) {
        listener_.event("no new pager: no serial number follows " +
                        (serial_.empty() ? std::string("this pager's") : serial_));
        return;
    }
    Codeplug fresh = TPagerStore::defaultCodeplug();
    TSerialNumber::put(fresh, *serial);
    if (!listener_.pagerReplaced(fresh)) {
        listener_.event("no new pager: the programmed one stays in the nest");
        return;
    }
    codeplug_ = fresh;
    serial_ = *serial;
    retriesLeft_ = options_.retries;
    listener_.event("a new pager in the nest: serial " + *serial);
}
