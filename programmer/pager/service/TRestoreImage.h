#pragma once

#include "programmer/codeplug/model/TByteBuffer.h"

#include <cstring>

// Puts the desktop codeplug back into the image when it goes, however a programming ends:
// the merged image and what the pager held never stay on the desktop.
class TRestoreImage {
public:
    TRestoreImage(TByteBuffer& image, const TByteBuffer& desktop)
        : image_(image), desktop_(desktop) {}
    ~TRestoreImage() { std::memcpy(image_.data(), desktop_.data(), image_.size()); }
    TRestoreImage(const TRestoreImage&) = delete;
    TRestoreImage& operator=(const TRestoreImage&) = delete;

private:
    TByteBuffer& image_;
    const TByteBuffer& desktop_;
};
