#pragma once

#include <array>
#include <cstdint>
#include <optional>

// How help contexts map to the topics of the help file. The contexts come in four blocks,
// and the topics of a block follow those of the blocks below it:
//
//   contexts 0 to 3        topics 0 to 3 (0 is the general topic)
//   contexts 1000 to 1044  topics 4 to 48
//   contexts 2000 to 2024  topics 49 to 73
//   contexts 3000 to 3072  topics 74 to 146
//
// The help file of the programmer holds one topic for each: helpTopicCount in all.
namespace help {

struct TTopicBlock {
    std::uint16_t firstContext;
    std::uint16_t size;
    std::uint16_t firstTopic;
};

inline constexpr std::array<TTopicBlock, 4> topicBlocks{{
    {0, 4, 0},
    {1000, 45, 4},
    {2000, 25, 49},
    {3000, 73, 74},
}};

inline constexpr std::uint16_t helpTopicCount = 147;

// The topic of a help context; none for a context outside the four blocks.
constexpr std::optional<std::uint16_t> topicOfContext(std::uint16_t context) {
    for (const TTopicBlock& b : topicBlocks) {
        if (context >= b.firstContext && context - b.firstContext < b.size) {
            return static_cast<std::uint16_t>(b.firstTopic + (context - b.firstContext));
        }
    }
    return std::nullopt;
}

// The help context whose topic this is; none for a topic number past the last.
constexpr std::optional<std::uint16_t> contextOfTopic(std::uint16_t topic) {
    for (const TTopicBlock& b : topicBlocks) {
        if (topic >= b.firstTopic && topic - b.firstTopic < b.size) {
            return static_cast<std::uint16_t>(b.firstContext + (topic - b.firstTopic));
        }
    }
    return std::nullopt;
}

static_assert(topicOfContext(1007) == 11);
static_assert(topicOfContext(3058) == 132);
static_assert(topicOfContext(3072) == helpTopicCount - 1);
static_assert(!topicOfContext(4) && !topicOfContext(1045) && !topicOfContext(3073));

} // namespace help
