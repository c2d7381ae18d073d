#pragma once

// SIGWINCH and SIGCONT turned into bytes on a pipe, so that the input loop's poll() wakes up
// for them like for a key (the self-pipe pattern). One at a time.
class TResizeSignal {
public:
    TResizeSignal();
    ~TResizeSignal();
    TResizeSignal(const TResizeSignal&) = delete;
    TResizeSignal& operator=(const TResizeSignal&) = delete;

    bool ok() const { return readFd_ >= 0; }
    int fd() const { return readFd_; }
    // Empties the pipe; tells whether a resize and whether a continue came.
    void take(bool& resized, bool& continued);

private:
    int readFd_ = -1;
};
