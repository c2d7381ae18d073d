#pragma once

#include <string_view>

// Where the printer port's bytes go: a device or plain file written directly (TDeviceStream)
// or a print job handed to CUPS (TLpJobStream). Every wait inside is bounded.
class TPrinterStream {
public:
    virtual ~TPrinterStream() = default;

    // All of the bytes, or false: the device refused them, went away or did not take them in
    // time, or the job's program ended.
    virtual bool write(std::string_view bytes) = 0;
    // Ends the output: true only when everything written was accepted (a device closed
    // cleanly, lp exited with 0).
    virtual bool finish() = 0;
    // What the other side said about a failure (lp's messages); empty when nothing.
    virtual std::string_view diagnostic() const { return {}; }
};
