#pragma once

#include "programmer/port/TFilePort.h"
#include "programmer/port/TransferStatus.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

// Reads the topics of the help file, line by line, on a file port. The file (all numbers
// 32-bit little-endian):
//
//   0              topic count N
//   4              N offsets, one per topic, from the start of the file
//   at an offset   the topic's length L, then its L bytes: lines of at most 74 characters,
//                  each ended by a line feed
//
// Nothing in the file is trusted: a count, an offset or a length is checked against the
// file's size before it is used, so a damaged or hostile file gives empty or cut topics,
// never a read outside the file or the line buffer.
//
//     THelpTopicFile file;
//     char line[THelpTopicFile::lineBufferSize];
//     if (file.open(path) == THelpTopicFile::stOk) {
//         do {
//             left = file.readLine(topic, line);   // one line, without its line feed
//         } while (left > 0);
//     }
class THelpTopicFile {
public:
    static constexpr uint16_t stOk = 0;
    static constexpr uint16_t stNoFile = transferStatus::notAvailable; // 2: missing or unreadable

    // The widest line; a longer one goes on in the next line.
    static constexpr std::size_t lineWidth = 74;
    static constexpr std::size_t lineBufferSize = lineWidth + 1;

    uint16_t open(std::string_view path);
    void close();

    // N; 0 for a file too short to hold it.
    uint32_t topicCount() const { return count_; }

    // The next line of topic t into `line` (zero-terminated, without the line feed), and the
    // number of the topic's bytes not yet read. Asking for another topic, or for the same one
    // once it has been read to its end, starts it from its first line. A topic not below N
    // gives one empty line.
    uint32_t readLine(uint32_t topic, char (&line)[lineBufferSize]);

    // True when the file has no room for its count, or the topic last started has an index
    // entry or an offset outside the file; its lines are then empty. A length that runs past
    // the end of the file is cut to the bytes there, without this flag.
    bool damaged() const { return damaged_; }

private:
    void start(uint32_t topic);
    bool readWord(uint64_t at, uint32_t& word);
    uint8_t nextByte();

    TFilePort port_;
    uint32_t count_ = 0;
    bool noCount_ = false;
    bool damaged_ = false;
    // The topic being read and its bytes not yet taken into lines.
    std::optional<uint32_t> current_;
    uint32_t left_ = 0;
    // A byte read from the file that starts the next line (after a line of 74 characters).
    std::optional<uint8_t> pending_;
};
