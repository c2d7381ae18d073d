// Builds the default codeplug archive, Vorpager.ini, from the named option values below.
//
//     mkcodeplug OUTPUT
//
// Every value here is what a new codeplug holds; data/codeplug/README.md tells why. The
// image is written with the programmer's own archive writer and read back before the tool
// reports success.

#include "programmer/codeplug/model/TPasswordScramble.h"
#include "programmer/pager/service/TPagerService.h"
#include "tools/mkcodeplug/CodeplugEncodings.h"

#include <cstdio>
#include <cstring>
#include <exception>
#include <string>
#include <string_view>

namespace {

using namespace mkcodeplug;

// Standard Options
constexpr bool memoryCleanup = false;       // 3005
constexpr bool outOfRangeIndicator = false; // 3006: pager software below 10 refuses it
constexpr bool beepOnBadData = true;        // 3007
constexpr bool invertData = false;          // 3008
constexpr bool customDisplay = false;       // 3009
constexpr bool downloadPassword = false;    // 3010
constexpr bool otaProgramming = false;      // 3011
constexpr bool prcCharacterSet = false;     // 3012
constexpr std::string_view displayEntry = "------------"; // 3014: what Custom Display off gives
constexpr std::string_view pagerPassword = "";            // 3015: none

// Time and Date Options
constexpr bool timeEnabled = true;     // 3018
constexpr bool timeStamping = true;    // 3019
constexpr bool dateEnabled = true;     // 3020
constexpr bool showSlotNumber = false; // 3021
constexpr bool showSource = false;     // 3022
constexpr int timeFormat = 0;          // 3023: 12 Hour
constexpr int dateFormat = 0;          // 3025: MM-DD

// Alert Options
constexpr bool completelySilent = false; // 3027
constexpr bool escalert = false;         // 3028
constexpr bool lowCellInSilent = false;  // 3030
constexpr bool reminderAlert = true;     // 3031
constexpr bool alertMenu = true;         // 3032
constexpr int pageAlertDuration = 1;     // 3033: 8 Seconds
constexpr int silentMode = 1;            // 3036: Vibrate
constexpr int pleasingAlert = 0;         // 3038: Beep Tone

// ZYRA(tm) Address Options
constexpr std::string_view serialNumber = "0000000000"; // 3065: the pager keeps its own
constexpr std::string_view inventory = "";              // 3043
constexpr uint32_t frequencyHertz = 929937500;          // 3044: 929.93750 MHz
constexpr uint32_t codeA = 1;                           // 3053
// Integer division puts neighbouring capcodes together: capcode 1 gives 1 / 4 % 4 = 0 here and 1 /
// 16 % 128 = 0 for the frame.
constexpr uint8_t phase = defaultPhase(codeA);          // 3045
constexpr uint8_t frameA = defaultFrame(codeA);         // 3054
constexpr uint8_t batteryCycleA = 4;                    // 3057
constexpr bool secondAddress = false;                   // 3064
// While Second Address is off its window gives Code B these values.
constexpr uint32_t codeB = 2;        // 3058: "0000002"
constexpr uint8_t frameB = 0;        // 3059
constexpr int typeOfCodeB = 0;       // 3060: Individual
constexpr uint8_t batteryCycleB = 4; // 3062

// ZYRA(tm) Terminal Options
constexpr int powerupSearchTime = 1;     // 3049: 2 minutes
constexpr int reacquisitionTimeout = 30; // 3063: minutes

// Set by no control: the timer value (6 to 12) that the clock-scaled field 3070 holds.
constexpr int clockTimerValue = 9;

// Bytes no option covers.
constexpr uint8_t programmedMark = ','; // byte 0 of a programmed pager
constexpr uint8_t unused = 0xFF;        // bytes 106 to 255
constexpr uint8_t reserved = 0x00;      // reserved bits and bytes

// Writes fields into the codeplug by byte offset and bit number, bit 0 being the lowest. It holds
// only a reference, so the buffer must outlive it, and it does not check offsets itself.
class Image {
public:
    explicit Image(TByteBuffer& buffer) : b_(buffer) {}

    // Clears the bit before setting it and leaves the other seven alone, so the options that share
    // a byte can be written in any order.
    void bit(int byte, int bit, bool on) {
        b_[uint16_t(byte)] = uint8_t((b_[uint16_t(byte)] & ~(1 << bit)) | (on ? 1 << bit : 0));
    }
    // The lowest bit of the value goes to the lowest position. A field must end within its byte,
    // since nothing carries over to the next one, and higher bits of a value too wide for the
    // field are dropped.
    void bits(int byte, int bit, int width, unsigned value) {
        for (int i = 0; i < width; ++i) {
            this->bit(byte, bit + i, (value >> i) & 1);
        }
    }
    void byte(int at, uint8_t value) { b_[uint16_t(at)] = value; }
    // Big-endian: the highest byte of the value goes to the lowest offset.
    void word32(int at, uint32_t value) {
        for (int i = 0; i < 4; ++i) {
            byte(at + i, uint8_t(value >> (24 - 8 * i)));
        }
    }
    // Writes exactly length bytes with no terminator: a longer text is cut and a shorter one is
    // filled up on the right.
    void text(int at, std::string_view text, std::size_t length, char fill) {
        for (std::size_t i = 0; i < length; ++i) {
            byte(at + int(i), uint8_t(i < text.size() ? text[i] : fill));
        }
    }

private:
    TByteBuffer& b_;
};

void build(TByteBuffer& buffer) {
    Image image(buffer);
    // Gives every byte a known value first. The bit writes below keep the bits they do not name,
    // so this fill has to come before them.
    for (int i = 0; i < 256; ++i) {
        image.byte(i, i < 106 ? reserved : unused);
    }
    image.byte(0, programmedMark);

    image.bit(1, 0, timeEnabled);
    image.bit(1, 1, showSource);
    image.bit(1, 2, showSlotNumber);
    image.bit(1, 3, timeStamping);
    image.bits(1, 4, 1, timeFormat);
    image.bit(1, 5, memoryCleanup);
    image.bit(1, 6, customDisplay);

    image.bit(2, 0, otaProgramming);
    image.bit(2, 4, beepOnBadData);
    image.bit(2, 5, prcCharacterSet);
    image.bit(2, 6, downloadPassword);

    image.bit(3, 1, dateEnabled);
    image.bits(3, 2, 1, dateFormat);
    image.bit(3, 3, outOfRangeIndicator);

    image.bit(4, 5, alertMenu);

    // The stored field skips the value 1: duration 0 is stored as 0, 1 as 2 and 2 as 3. Two bits
    // leave no room for a duration above 2.
    image.bits(5, 0, 2, pageAlertDuration == 0 ? 0 : pageAlertDuration + 1);
    image.bit(5, 2, completelySilent);
    image.bits(5, 3, 1, silentMode);
    image.bit(5, 4, reminderAlert);
    image.bit(5, 6, escalert);
    image.bit(5, 7, lowCellInSilent);

    // The option counts from 0 but the stored byte from 1, so Beep Tone is stored as 1.
    image.byte(6, uint8_t(pleasingAlert + 1));

    // Both calls throw std::invalid_argument for an illegal capcode, which main reports before any
    // archive is written.
    const auto wordsA = addressCodewords(codeA);
    const auto wordsB = addressCodewords(codeB);
    // Stored the other way round: the bit is set while Invert Data is off.
    image.bit(9, 1, !invertData);
    // Set when a long Code B shares its first codeword with Code A, which happens when the two lie
    // a multiple of 32768 apart. Short and long first words never coincide, so Code A is then long
    // too. With capcodes 1 and 2 the bit stays clear.
    image.bit(9, 4, isLongAddress(codeB) && wordsB[0] == wordsA[0]);
    image.bit(11, 0, isLongAddress(codeA));
    image.bit(12, 0, isLongAddress(codeB));
    image.bits(12, 1, 1, typeOfCodeB);
    image.bit(12, 7, secondAddress);

    image.byte(14, phase);
    image.byte(15, batteryCycleA);
    image.byte(16, batteryCycleB);
    image.byte(17, frameA);
    image.byte(18, frameB);

    // The clock code comes first because the timer in byte 20 is looked up by it; a new frequency
    // can change both bytes. The default frequency selects code 24, for which timer value 9 is
    // stored as 9.
    const uint8_t clockCode = selectClockCode(frequencyHertz);
    image.byte(20, clockScaledTimer(clockCode, clockTimerValue));
    image.byte(27, clockCode);
    const auto reacquisition = reacquisitionWord(reacquisitionTimeout);
    image.byte(28, reacquisition[0]);
    image.byte(29, reacquisition[1]);

    // Search time 1 is stored as 96 and 2 as 144, while 0 has the special value 50. The largest
    // setting that fits the byte is 4, stored as 240.
    image.byte(36, uint8_t(powerupSearchTime == 0 ? 50 : 48 * powerupSearchTime + 48));
    // Each address takes eight bytes, its two codewords in order; the second is 0 for a short
    // address, as both are here.
    image.word32(37, wordsA[0]);
    image.word32(41, wordsA[1]);
    image.word32(45, wordsB[0]);
    image.word32(49, wordsB[1]);

    std::string password(pagerPassword);
    // The scrambler is handed ten characters whatever the length of the password: a short one is
    // padded with spaces, a longer one cut.
    password.resize(10, ' ');
    image.text(60, TPasswordScramble::scramble(password), 10, ' ');
    // These twelve bytes hold display codes and not ASCII: each dash is stored as 13, and
    // positions past the end of the entry get 12, the space.
    for (int i = 0; i < 12; ++i) {
        image.byte(70 + i, displayCode(i < int(displayEntry.size()) ? displayEntry[i] : ' '));
    }
    image.text(82, inventory, 10, ' ');
    image.text(92, serialNumber, 10, '0');
    // The four digit pairs fill bytes 102 to 105, the last ones before the unused area.
    const auto frequency = bcdFrequency(frequencyHertz);
    for (int i = 0; i < 4; ++i) {
        image.byte(102 + i, frequency[std::size_t(i)]);
    }
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: mkcodeplug OUTPUT\n");
        return 2;
    }
    try {
        // The service is itself the byte buffer that build fills, so saving needs no copy of the
        // image.
        TPagerService service(TPagerService::codeplugSize);
        build(service);
        if (const uint16_t status = service.saveArchive(argv[1], 16); status != 0) {
            std::fprintf(stderr, "mkcodeplug: %s: archive status %u\n", argv[1], status);
            return 1;
        }
        // A second service does the reading, so the comparison is made against what the archive
        // yields and not against the bytes still held by the first.
        TPagerService check(TPagerService::codeplugSize);
        // The load status is tested first; the bytes are compared only after a load that returned
        // 0.
        if (check.loadArchive(argv[1]) != 0 ||
            std::memcmp(check.data(), service.data(), service.size()) != 0) {
            std::fprintf(stderr, "mkcodeplug: %s does not read back\n", argv[1]);
            return 1;
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "mkcodeplug: %s\n", e.what());
        return 1;
    }
    return 0;
}
