#include "platform/terminal/TInputDecoder.h"

#include "platform/terminal/KeyCodes.h"
#include "platform/terminal/TBiosKeys.h"
#include "platform/terminal/TCodePage437.h"
#include "platform/terminal/TSequenceKeys.h"
#include "platform/terminal/TSequenceParser.h"

namespace {

constexpr uint8_t ESC = 0x1B;

InputEvent keyEvent(uint16_t keyCode, unsigned mods) {
    InputEvent ev;
    ev.kind = InputEvent::Kind::Key;
    ev.keyCode = keyCode;
    ev.shiftState = TBiosKeys::shiftState(mods);
    return ev;
}

// A single byte that is no part of a sequence; false when it stands for no key.
bool plainKey(uint8_t b, InputEvent& event) {
    switch (b) {
    case 0x00:
        return false;
    case 0x08:
    case 0x7F:
        event = keyEvent(kb::Back, 0);
        return true;
    case 0x09:
        event = keyEvent(kb::Tab, 0);
        return true;
    case 0x0D:
        event = keyEvent(kb::Enter, 0);
        return true;
    default:
        if (b < 0x20) {
            event = keyEvent(b, TBiosKeys::ModCtrl);
            return true;
        }
        event = keyEvent(b, 0);
        return true;
    }
}

// Alt with the key whose byte follows ESC; 0 when the BIOS has no code for it.
uint16_t altWith(uint8_t b, unsigned& mods) {
    mods = TBiosKeys::ModAlt;
    if (b >= 0x01 && b <= 0x1A && b != 0x08 && b != 0x09 && b != 0x0D) {
        mods |= TBiosKeys::ModCtrl;
        return TBiosKeys::altKey(static_cast<uint8_t>('a' + b - 1));
    }
    return TBiosKeys::altKey(b);
}

} // namespace

TInputDecoder::TInputDecoder(int escapeTimeoutMs) : escapeTimeoutMs_(escapeTimeoutMs) {}

void TInputDecoder::feed(const uint8_t* data, size_t size, uint64_t nowMs) {
    if (size == 0) {
        return;
    }
    // Drop what was decoded, so that a stream that always ends inside a sequence (a long
    // mouse drag read in pieces) does not grow the buffer.
    buffer_.erase(buffer_.begin(), buffer_.begin() + static_cast<std::ptrdiff_t>(head_));
    head_ = 0;
    buffer_.insert(buffer_.end(), data, data + size);
    lastByteMs_ = nowMs;
}

bool TInputDecoder::addTerminfoKey(std::string_view capName, std::string_view sequence) {
    return terminfo_.add(capName, sequence);
}

void TInputDecoder::clear() {
    buffer_.clear();
    head_ = 0;
    skipping_ = false;
}

int TInputDecoder::waitMs(uint64_t nowMs) const {
    if (head_ == buffer_.size()) {
        return -1;
    }
    const uint64_t due = lastByteMs_ + static_cast<uint64_t>(escapeTimeoutMs_);
    return nowMs >= due ? 0 : static_cast<int>(due - nowMs);
}

bool TInputDecoder::skipOverlong(bool timedOut) {
    // The rest of a sequence that grew too long: its parameter and intermediate bytes, then
    // its final byte. Bytes that stopped coming end it too.
    if (timedOut) {
        skipping_ = false;
        return false;
    }
    while (head_ < buffer_.size()) {
        const uint8_t b = buffer_[head_];
        if (b >= 0x20 && b <= 0x3F) {
            ++head_;
            continue;
        }
        if (b >= 0x40 && b <= 0x7E) {
            ++head_;
        }
        skipping_ = false;
        return false;
    }
    return true;
}

bool TInputDecoder::next(InputEvent& event, uint64_t nowMs) {
    const bool timedOut = nowMs >= lastByteMs_ + static_cast<uint64_t>(escapeTimeoutMs_);
    while (true) {
        if (skipping_ && skipOverlong(timedOut)) {
            return false;
        }
        if (head_ == buffer_.size()) {
            buffer_.clear();
            head_ = 0;
            return false;
        }
        size_t length = 1;
        InputEvent ev;
        const Step result =
            step(buffer_.data() + head_, buffer_.size() - head_, timedOut, ev, length);
        if (result == Step::Wait) {
            return false;
        }
        head_ += length;
        if (result == Step::Event) {
            event = ev;
            return true;
        }
    }
}

TInputDecoder::Step TInputDecoder::step(const uint8_t* p, size_t avail, bool timedOut,
                                        InputEvent& event, size_t& length) {
    const uint8_t b = p[0];
    length = 1;
    if (b == ESC) {
        return escape(p, avail, timedOut, event, length);
    }
    if (b >= 0x80) {
        return utf8(p, avail, timedOut, event, length);
    }
    return plainKey(b, event) ? Step::Event : Step::Drop;
}

TInputDecoder::Step TInputDecoder::escape(const uint8_t* p, size_t avail, bool timedOut,
                                          InputEvent& event, size_t& length) {
    if (avail == 1) {
        if (!timedOut) {
            return Step::Wait;
        }
        event = keyEvent(kb::Esc, 0);
        return Step::Event;
    }
    const uint8_t c = p[1];
    if (c == '[' || c == 'O') {
        return sequence(p, avail, timedOut, event, length);
    }
    if (c == ESC) {
        // ESC and a key's sequence: that key with Alt, as rxvt sends it.
        if (avail == 2 && !timedOut) {
            return Step::Wait;
        }
        if (avail >= 3 && (p[2] == '[' || p[2] == 'O')) {
            TControlSequence seq;
            size_t n = 0;
            auto status = TSequenceParser::parse(p + 1, avail - 1, seq, n);
            if (status == TSequenceParser::Status::Incomplete && !timedOut) {
                return Step::Wait;
            }
            uint16_t keyCode;
            unsigned mods;
            if (status == TSequenceParser::Status::Complete &&
                TSequenceKeys::toKey(seq, keyCode, mods, TBiosKeys::ModAlt)) {
                event = keyEvent(keyCode, mods);
                length = n + 1;
                return Step::Event;
            }
        }
        event = keyEvent(kb::Esc, 0);
        return Step::Event;
    }
    uint16_t keyCode;
    unsigned mods;
    size_t n = 0;
    switch (terminfo_.match(p, avail, !timedOut, keyCode, mods, n)) {
    case TTerminfoKeys::Match::Partial:
        return Step::Wait;
    case TTerminfoKeys::Match::Full:
        event = keyEvent(keyCode, mods);
        length = n;
        return Step::Event;
    case TTerminfoKeys::Match::None:
        break;
    }
    if (c >= 0x80) {
        // Alt with a character outside ASCII has no BIOS code: the character alone is kept.
        return Step::Drop;
    }
    length = 2;
    keyCode = altWith(c, mods);
    if (keyCode == 0) {
        return Step::Drop;
    }
    event = keyEvent(keyCode, mods);
    return Step::Event;
}

TInputDecoder::Step TInputDecoder::sequence(const uint8_t* p, size_t avail, bool timedOut,
                                            InputEvent& event, size_t& length) {
    TControlSequence seq;
    size_t n = 0;
    switch (TSequenceParser::parse(p, avail, seq, n)) {
    case TSequenceParser::Status::Incomplete: {
        if (!timedOut) {
            return Step::Wait;
        }
        // ESC [ or ESC O alone: Alt-[ or Alt-O, typed rather than sent.
        unsigned mods;
        const uint16_t keyCode = avail == 2 ? altWith(p[1], mods) : 0;
        length = avail;
        if (keyCode == 0) {
            return Step::Drop;
        }
        event = keyEvent(keyCode, mods);
        return Step::Event;
    }
    case TSequenceParser::Status::Malformed:
        length = n;
        return Step::Drop;
    case TSequenceParser::Status::TooLong:
        length = n;
        skipping_ = true;
        return Step::Drop;
    case TSequenceParser::Status::Complete:
        break;
    }
    length = n;
    if (mouse_.decode(seq, event)) {
        return Step::Event;
    }
    uint16_t keyCode;
    unsigned mods;
    if (TSequenceKeys::toKey(seq, keyCode, mods)) {
        event = keyEvent(keyCode, mods);
        return Step::Event;
    }
    size_t matched = 0;
    if (terminfo_.match(p, n, false, keyCode, mods, matched) == TTerminfoKeys::Match::Full &&
        matched == n) {
        event = keyEvent(keyCode, mods);
        return Step::Event;
    }
    return Step::Drop;
}

TInputDecoder::Step TInputDecoder::utf8(const uint8_t* p, size_t avail, bool timedOut,
                                        InputEvent& event, size_t& length) {
    const uint8_t lead = p[0];
    size_t n = 0;
    if (lead >= 0xC2 && lead <= 0xDF) {
        n = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        n = 3;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        n = 4;
    } else {
        return Step::Drop; // a stray continuation byte or no lead byte of UTF-8
    }
    char32_t cp = lead & (0x7F >> n);
    for (size_t i = 1; i < n; ++i) {
        if (i >= avail) {
            if (!timedOut) {
                return Step::Wait;
            }
            length = avail;
            return Step::Drop;
        }
        if ((p[i] & 0xC0) != 0x80) {
            length = i; // the byte that broke the character starts afresh
            return Step::Drop;
        }
        cp = (cp << 6) | (p[i] & 0x3F);
    }
    length = n;
    static constexpr char32_t smallest[5] = {0, 0, 0x80, 0x800, 0x10000};
    if (cp < smallest[n] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
        return Step::Drop;
    }
    // Only the code page's upper half: a glyph of its control range (an arrow, say) must not
    // turn into a control key.
    const int ch = TCodePage437::fromUnicode(cp);
    if (ch < 0x80) {
        return Step::Drop;
    }
    event = keyEvent(static_cast<uint16_t>(ch), 0);
    return Step::Event;
}
