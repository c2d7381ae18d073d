#pragma once

#include "programmer/port/TPort.h"

#include <cstdint>
#include <cstdio>
#include <string_view>

// A regular file read through the port interface (the programmer reads its help file this
// way). It has no rings: `read` and `getByte` take the bytes straight from the file, from the
// position `control(opSeek, offset)` chose. Nothing is ever written.
//
//     TFilePort file;
//     if (file.open("Vorpager.hlp", TPort::modeReceive) == transferStatus::success) {
//         TByteBuffer word(4, 0);
//         file.control(TFilePort::opSeek, 4);
//         uint16_t n = file.read(word, 4);   // fewer at the end of the file
//     }
class TFilePort : public TPort {
public:
    // Operation of `control`: the next read starts at byte `value` of the file.
    static constexpr uint16_t opSeek = 0;

    TFilePort();
    ~TFilePort() override;

    // Receiving only (any other mode is badOperation). notAvailable when the name is no
    // regular file that can be read: missing, a directory, a device or pipe (never waited
    // on), no permission. An open port is closed first.
    uint16_t open(std::string_view name, uint16_t mode) override;
    uint16_t close() override;
    // opSeek: noData for a position past the end of the file, which leaves the position
    // where it was; notInstalled when the port is not open; badOperation for another
    // operation.
    uint16_t control(uint16_t operation, uint32_t value) override;
    // Up to `count` bytes (never more than the buffer holds) from the current position;
    // fewer at the end of the file, where the status becomes noData.
    uint16_t read(TByteBuffer& buffer, uint16_t count) override;
    // One byte; 0 and status noData at the end of the file.
    uint8_t getByte() override;
    // Nothing is written to a file port.
    uint16_t write(const TByteBuffer&, uint16_t) override { return 0; }
    uint16_t putByte(uint8_t) override { return 0; }

    bool isOpen() const { return file_ != nullptr; }
    // The file's size in bytes when it was opened; 0 while closed.
    uint64_t size() const { return size_; }

private:
    std::FILE* file_ = nullptr;
    uint64_t size_ = 0;
};
