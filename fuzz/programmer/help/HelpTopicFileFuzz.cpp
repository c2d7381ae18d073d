// Feeds arbitrary bytes to the help file reader through a file, as the help window reads
// Vorpager.hlp, and compares every topic it gives with a reading of the same bytes in
// memory, straight from the format (a count, the offsets, each topic's length and text; a
// length cut to the end of the file). Traps when a line is longer than 74 characters, the
// reader runs past the topic, the lines or the damaged flag differ, or a topic never ends.

#include "programmer/help/THelpTopicFile.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <sys/mman.h>
#include <unistd.h>
#include <vector>

namespace {

int helpFile() {
    static const int fd = ::memfd_create("help", MFD_CLOEXEC);
    return fd;
}

struct Expected {
    std::vector<std::string> lines;
    bool damaged = false;
};

class Bytes {
public:
    Bytes(const uint8_t* data, size_t size) : data_(data), size_(size) {}
    bool word(uint64_t at, uint32_t& w) const {
        if (at + 4 > size_) {
            return false;
        }
        w = uint32_t(data_[at]) | uint32_t(data_[at + 1]) << 8 | uint32_t(data_[at + 2]) << 16 |
            uint32_t(data_[at + 3]) << 24;
        return true;
    }
    size_t size() const { return size_; }
    uint8_t at(uint64_t i) const { return data_[i]; }

private:
    const uint8_t* data_;
    size_t size_;
};

Expected expectedTopic(const Bytes& file, uint32_t topic) {
    Expected e;
    uint32_t count = 0;
    uint32_t offset = 0;
    uint32_t length = 0;
    e.damaged = !file.word(0, count);
    if (!e.damaged && topic < count) {
        e.damaged = !file.word(4 + 4 * uint64_t(topic), offset) || !file.word(offset, length);
    }
    if (e.damaged || topic >= count) {
        e.lines.emplace_back();
        return e;
    }
    const uint64_t begin = uint64_t(offset) + 4;
    const uint64_t end = begin + std::min<uint64_t>(length, file.size() - begin);
    uint64_t pos = begin;
    do {
        std::string line;
        while (pos < end) {
            const uint8_t c = file.at(pos);
            if (c == '\n') {
                ++pos;
                break;
            }
            if (line.size() == THelpTopicFile::lineWidth) {
                break;
            }
            line.push_back(static_cast<char>(c));
            ++pos;
        }
        // The window keeps a line as a zero-terminated text.
        e.lines.emplace_back(line.c_str());
    } while (pos < end);
    return e;
}

void checkTopic(THelpTopicFile& reader, const Bytes& file, uint32_t topic) {
    const Expected e = expectedTopic(file, topic);
    char line[THelpTopicFile::lineBufferSize];
    std::memset(line, 0x5A, sizeof line);
    std::vector<std::string> lines;
    uint32_t left = 0;
    uint32_t before = UINT32_MAX;
    do {
        left = reader.readLine(topic, line);
        if (std::memchr(line, '\0', sizeof line) == nullptr || std::strlen(line) > 74) {
            __builtin_trap();
        }
        if (!lines.empty() && left >= before) {
            __builtin_trap(); // no progress: the topic would never end
        }
        before = left;
        lines.emplace_back(line);
    } while (left > 0);
    if (lines != e.lines || reader.damaged() != e.damaged) {
        __builtin_trap();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const int fd = helpFile();
    if (fd < 0 || ::ftruncate(fd, 0) != 0 ||
        (size > 0 && ::pwrite(fd, data, size, 0) != ssize_t(size))) {
        return 0;
    }
    const Bytes file(data, size);
    THelpTopicFile reader;
    if (reader.open("/proc/self/fd/" + std::to_string(fd)) != THelpTopicFile::stOk) {
        __builtin_trap();
    }
    uint32_t count = 0;
    file.word(0, count);
    if (reader.topicCount() != count) {
        __builtin_trap();
    }
    // The first topics, the last one, one past it, and one named by the input's last bytes;
    // topic 0 again after the others, as F1 in the window asks for it.
    uint32_t named = 0;
    if (size >= 8) {
        file.word(size - 4, named);
    }
    for (uint32_t topic : {0u, 1u, 2u, count - 1, count, named, 0u}) {
        checkTopic(reader, file, topic);
    }
    return 0;
}
