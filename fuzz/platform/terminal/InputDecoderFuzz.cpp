// The input decoder on arbitrary terminal input: it must never crash, never loop, and never
// hold bytes back once the escape timeout has passed.

#include "platform/terminal/TInputDecoder.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    TInputDecoder decoder;
    decoder.addTerminfoKey("kcbt", "\x1b\t");
    decoder.addTerminfoKey("kf5", "\x1b[99~");
    decoder.addTerminfoKey("kf14", "\x1bZq");
    uint64_t now = 0;
    size_t fed = 0;
    size_t events = 0;
    size_t i = 0;
    // Each control byte says how many of the following bytes arrive in one read (low nibble)
    // and how long after the read before (high nibble, 5 ms steps).
    while (i < size) {
        const uint8_t control = data[i++];
        size_t n = control & 0x0F;
        if (n > size - i) {
            n = size - i;
        }
        now += (control >> 4) * 5u;
        decoder.feed(data + i, n, now);
        fed += n;
        i += n;
        InputEvent ev;
        while (decoder.next(ev, now)) {
            if (ev.kind == InputEvent::Kind::None || ++events > fed) {
                __builtin_trap();
            }
        }
    }
    now += 1000;
    InputEvent ev;
    while (decoder.next(ev, now)) {
        if (++events > fed) {
            __builtin_trap();
        }
    }
    if (decoder.waitMs(now) != -1) {
        __builtin_trap();
    }
    return 0;
}
