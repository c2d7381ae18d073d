/*
 * Splits the CSI or SS3 sequence at the start of a byte buffer into a TControlSequence. parse
 * hands the two forms that break the general grammar, ESC [ [ and ESC [ M, to helpers of their
 * own, and scans the rest as parameter bytes, intermediate bytes and a final byte. Nothing is kept
 * between calls, so after Incomplete the caller has to pass the same bytes again with more behind
 * them. length is set for every status but Incomplete.
 */
#include "platform/terminal/TSequenceParser.h"

namespace {

using Status = TSequenceParser::Status;

// Tested before a digit is added, so a value can reach 999999 but cannot overflow an int:
// 123456789 stops at 123456.
constexpr int maxParamValue = 99999;

bool isParameterByte(uint8_t b) {
    return b >= 0x30 && b <= 0x3F;
}
bool isIntermediateByte(uint8_t b) {
    return b >= 0x20 && b <= 0x2F;
}
bool isFinalByte(uint8_t b) {
    return b >= 0x40 && b <= 0x7E;
}

// The parameter bytes (digits, ';', ':' sub-parameters, and a leading private prefix).
void splitParameters(const uint8_t* p, size_t n, TControlSequence& seq) {
    size_t i = 0;
    if (n > 0 && (p[0] == '<' || p[0] == '=' || p[0] == '>' || p[0] == '?')) {
        seq.prefix = static_cast<char>(p[0]);
        i = 1;
    }
    if (i == n) {
        return;
    }
    // -1 marks a parameter left empty: ";5" gives -1 and 5, while "0;5" gives 0 and 5.
    int value = -1;
    bool inSub = false; // after ':' the rest of the parameter is a sub-parameter, ignored
    for (;; ++i) {
        if (i == n || p[i] == ';') {
            if (seq.count < TControlSequence::maxParams) {
                seq.params[seq.count++] = value;
            }
            if (i == n) {
                break;
            }
            value = -1;
            inSub = false;
        } else if (p[i] == ':') {
            inSub = true;
        } else if (!inSub && p[i] >= '0' && p[i] <= '9') {
            value = value < 0 ? 0 : value;
            if (value <= maxParamValue) {
                value = value * 10 + (p[i] - '0');
            }
        }
    }
}

bool digitsOnly(const uint8_t* p, size_t n) {
    if (n == 0) {
        return false;
    }
    for (size_t i = 0; i < n; ++i) {
        if (p[i] < '0' || p[i] > '9') {
            return false;
        }
    }
    return true;
}

Status parseX10(const uint8_t* data, size_t size, TControlSequence& seq, size_t& length) {
    for (size_t i = 3; i < 6; ++i) {
        if (i >= size) {
            return Status::Incomplete;
        }
        // A control byte cannot be mouse data. length stops short of it, so an ESC here is left to
        // start the next sequence.
        if (data[i] < 0x20) {
            length = i;
            return Status::Malformed;
        }
        seq.mouse[i - 3] = data[i];
    }
    seq.type = TControlSequence::Type::X10Mouse;
    seq.final = 'M';
    length = 6;
    return Status::Complete;
}

Status parseLinuxFn(const uint8_t* data, size_t size, TControlSequence& seq, size_t& length) {
    if (size < 4) {
        return Status::Incomplete;
    }
    if (!isFinalByte(data[3])) {
        length = 3;
        return Status::Malformed;
    }
    seq.type = TControlSequence::Type::LinuxFn;
    seq.final = static_cast<char>(data[3]);
    length = 4;
    return Status::Complete;
}

} // namespace

TSequenceParser::Status TSequenceParser::parse(const uint8_t* data, size_t size,
                                               TControlSequence& seq, size_t& length) {
    seq = TControlSequence{};
    seq.type = data[1] == 'O' ? TControlSequence::Type::Ss3 : TControlSequence::Type::Csi;
    // '[' and 'M' are final bytes themselves: the general scan would end the sequence after three
    // bytes and leave its tail behind as stray input.
    if (seq.type == TControlSequence::Type::Csi && size >= 3) {
        if (data[2] == '[') {
            return parseLinuxFn(data, size, seq, length);
        }
        if (data[2] == 'M') {
            return parseX10(data, size, seq, length);
        }
    }
    const size_t paramStart = 2;
    size_t i = paramStart;
    while (i < size && isParameterByte(data[i])) {
        ++i;
    }
    const size_t paramEnd = i;
    while (i < size && isIntermediateByte(data[i])) {
        // rxvt ends Shift-F keys and shifted editing keys with '$' (ESC [ 2 3 $): a final
        // byte there, though '$' is an intermediate in the standard's grammar.
        if (data[i] == '$' && i == paramEnd &&
            digitsOnly(data + paramStart, paramEnd - paramStart)) {
            break;
        }
        ++i;
    }
    // Tested before Incomplete, or a run without a final byte would ask for more data for ever.
    // The longest sequence accepted has 64 bytes, its final byte at index 63.
    if (i >= maxLength) {
        length = i;
        return Status::TooLong;
    }
    if (i >= size) {
        return Status::Incomplete;
    }
    const uint8_t last = data[i];
    // True only when the loop above stopped at '$', as in ESC [ 2 3 $. In ESC [ ? 1 $ p the prefix
    // makes digitsOnly fail, so '$' is passed over as an intermediate.
    const bool rxvtDollar = last == '$' && i == paramEnd;
    if (!isFinalByte(last) && !rxvtDollar) {
        length = i;
        return Status::Malformed;
    }
    splitParameters(data + paramStart, paramEnd - paramStart, seq);
    if (i > paramEnd) {
        seq.intermediate = static_cast<char>(data[paramEnd]);
    }
    seq.final = static_cast<char>(last);
    length = i + 1;
    return Status::Complete;
}
