#include "programmer/archive/printer/TDeviceStream.h"

#include "platform/clock/TManualClock.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <fcntl.h>
#include <string>
#include <unistd.h>

using namespace std::chrono_literals;

namespace {

// The reader of a pipe, paced by the printer's own clock: at every look at the clock the time
// moves on by a step and the reader takes up to `take` bytes. Once it has taken `stopAfter` it
// stops, the pipe still open, for `stopFor`: a write that never gave up would end all the same.
class TPacedReader final : public TClock {
public:
    TPacedReader(int fd, std::size_t take, std::size_t stopAfter, duration stopFor, duration step)
        : fd_(fd), take_(take), stopAfter_(stopAfter), stopFor_(stopFor) {
        clock_.setReadStep(step);
    }

    time_point now() const override {
        last_ = clock_.now();
        if (first_ == time_point{}) {
            first_ = last_;
        }
        const bool stopped = taken_.size() >= stopAfter_;
        if (stopped && last_ - stoppedAt_ < stopFor_) {
            return last_;
        }
        const std::size_t want = stopped ? take_ : std::min(take_, stopAfter_ - taken_.size());
        std::string bytes(want, '\0');
        const ssize_t n = ::read(fd_, bytes.data(), want);
        taken_.append(bytes, 0, n > 0 ? static_cast<std::size_t>(n) : 0);
        if (!stopped && taken_.size() >= stopAfter_) {
            stoppedAt_ = last_;
        }
        return last_;
    }
    void sleepUntil(time_point deadline) override { clock_.sleepUntil(deadline); }
    std::tm localTime() const override { return clock_.localTime(); }
    int msToNextSecond() const override { return clock_.msToNextSecond(); }

    const std::string& taken() const { return taken_; }
    time_point firstLook() const { return first_; }
    time_point lastLook() const { return last_; }
    time_point stoppedAt() const { return stoppedAt_; }

private:
    int fd_;
    std::size_t take_;
    std::size_t stopAfter_;
    duration stopFor_;
    mutable TManualClock clock_;
    mutable std::string taken_;
    mutable time_point first_{};
    mutable time_point last_{};
    mutable time_point stoppedAt_{};
};

class TDeviceStreamStall : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(::pipe2(ends, O_CLOEXEC), 0);
        ASSERT_EQ(::fcntl(ends[0], F_SETFL, O_NONBLOCK), 0);
        for (std::size_t i = 0; i < job.size(); ++i) {
            job[i] = static_cast<char>(i * 7 % 251);
        }
    }
    void TearDown() override { ::close(ends[0]); }

    // What is still in the pipe.
    std::string rest() const {
        std::string bytes;
        char chunk[4096];
        ssize_t n;
        while ((n = ::read(ends[0], chunk, sizeof chunk)) > 0) {
            bytes.append(chunk, static_cast<std::size_t>(n));
        }
        return bytes;
    }

    static constexpr TClock::duration stall = 1s;
    static constexpr TClock::duration step = 100ms;
    int ends[2] = {-1, -1};
    // Many times what the pipe holds, in one write.
    std::string job = std::string(1 << 20, '\0');
};

} // namespace

// The job takes far longer than the stall time, but the device never stalls that long.
TEST_F(TDeviceStreamStall, AReaderThatKeepsTakingBytesGetsTheWholeJob) {
    TPacedReader reader(ends[0], 4096, job.size(), 0s, step);
    TDeviceStream stream(ends[1], true, reader, stall);
    EXPECT_TRUE(stream.write(job));
    EXPECT_TRUE(stream.finish());
    EXPECT_GT(reader.lastLook() - reader.firstLook(), 10 * stall);
    EXPECT_TRUE(reader.taken() + rest() == job);
}

TEST_F(TDeviceStreamStall, AReaderThatStopsFailsTheWriteOnceTheStallTimeHasPassed) {
    TPacedReader reader(ends[0], 4096, 256 * 1024, 10 * stall, step);
    TDeviceStream stream(ends[1], true, reader, stall);
    EXPECT_FALSE(stream.write(job));
    ASSERT_EQ(reader.taken().size(), 256u * 1024) << "the write gave up while the reader took";
    EXPECT_TRUE(reader.taken() == job.substr(0, reader.taken().size()));
    const TClock::duration waited = reader.lastLook() - reader.stoppedAt();
    EXPECT_GE(waited, stall);
    EXPECT_LE(waited, stall + 5 * step);
}
