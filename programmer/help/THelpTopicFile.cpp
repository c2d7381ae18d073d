#include "programmer/help/THelpTopicFile.h"

#include "programmer/codeplug/model/TByteBuffer.h"

#include <algorithm>
#include <cstdint>

uint16_t THelpTopicFile::open(std::string_view path) {
    close();
    if (port_.open(path, TPort::modeReceive) != transferStatus::success) {
        return stNoFile;
    }
    if (!readWord(0, count_)) {
        count_ = 0;
        noCount_ = true;
        damaged_ = true;
    }
    return stOk;
}

void THelpTopicFile::close() {
    port_.close();
    count_ = 0;
    noCount_ = false;
    damaged_ = false;
    current_.reset();
    left_ = 0;
    pending_.reset();
}

bool THelpTopicFile::readWord(uint64_t at, uint32_t& word) {
    // Offsets are 32-bit: nothing beyond them can be addressed, whatever the file's size.
    if (at > UINT32_MAX || at + 4 > port_.size() ||
        port_.control(TFilePort::opSeek, static_cast<uint32_t>(at)) != transferStatus::success) {
        return false;
    }
    TByteBuffer bytes(4, 0);
    if (port_.read(bytes, 4) != 4) {
        return false;
    }
    word = static_cast<uint32_t>(bytes[0]) | static_cast<uint32_t>(bytes[1]) << 8 |
           static_cast<uint32_t>(bytes[2]) << 16 | static_cast<uint32_t>(bytes[3]) << 24;
    return true;
}

// Seeks to the topic's text and takes its length, cut to what the file holds.
void THelpTopicFile::start(uint32_t topic) {
    current_ = topic;
    left_ = 0;
    pending_.reset();
    damaged_ = false;
    uint32_t offset = 0;
    uint32_t length = 0;
    if (!readWord(4 + 4 * static_cast<uint64_t>(topic), offset) || !readWord(offset, length)) {
        damaged_ = true;
        return;
    }
    // Cannot wrap below zero: reading the length proved that offset + 4 is within the file. With
    // 100 bytes, offset 90 and length 20, left_ becomes 6.
    const uint64_t available = port_.size() - (static_cast<uint64_t>(offset) + 4);
    left_ = static_cast<uint32_t>(std::min<uint64_t>(length, available));
}

uint8_t THelpTopicFile::nextByte() {
    if (pending_) {
        const uint8_t b = *pending_;
        pending_.reset();
        return b;
    }
    return port_.getByte();
}

uint32_t THelpTopicFile::readLine(uint32_t topic, char (&line)[lineBufferSize]) {
    line[0] = '\0';
    if (!(current_ == topic && left_ > 0)) {
        if (topic >= count_) {
            damaged_ = noCount_;
            current_.reset();
            left_ = 0;
            pending_.reset();
            return 0;
        }
        start(topic);
    }
    std::size_t n = 0;
    while (left_ > 0) {
        const uint8_t c = nextByte();
        if (port_.takeStatus() == transferStatus::noData) {
            // The file shrank under the reader: nothing more is there.
            left_ = 0;
            break;
        }
        if (c == '\n') {
            --left_;
            break;
        }
        if (n == lineWidth) {
            pending_ = c;
            break;
        }
        line[n++] = static_cast<char>(c);
        --left_;
    }
    line[n] = '\0';
    return left_;
}
