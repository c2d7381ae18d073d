#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The simulator's command line.
struct TSimOptions {
    // How the simulated pager misbehaves; one at a time.
    enum class Fault {
        none,
        deadLine,           // no echo, no answer
        emptyNest,          // echo only
        badIdentification,  // an identification without 'C' 'N'
        unprogrammed,       // the codeplug goes out with byte 0 other than ','
        slowIdentification, // identification later than the programmer waits
        slowCodeplug,       // codeplug later than the programmer waits
        slowConfirmation,   // confirmation later than the programmer waits
        noConfirmation,     // takes the codeplug, never confirms
        hangUp,             // closes the line in the middle of the EXEC image
        bitFlip,            // stores the codeplug it takes with one bit changed
    };

    std::string link;      // a symbolic link to the slave device, or none
    std::string store;     // the codeplug archive, or none (kept in memory only)
    std::string execDump;  // where each received EXEC image is written, or none
    bool fast = false;     // no pacing at the line speed
    uint8_t software = 12; // the pager's software version, in the identification
    std::string password;  // empty: the pager asks for none
    // Wrong passwords the pager takes before it refuses everything. The refusal answers
    // the number left, which must never read as the acceptance byte 0xC1.
    static constexpr unsigned maxRetries = 100;
    unsigned retries = 3;
    // The pager's serial number, as wide as its codeplug field; empty: the one it has (the
    // store's, or the factory number).
    std::string serial;
    // After each pager programmed and read back, a new one from the box takes its place.
    bool freshPagers = false;
    Fault fault = Fault::none;

    // Parses argv; false with a message in `error` (or with `help` or `version` set for
    // --help, or for --version given alone).
    bool parse(const std::vector<std::string>& args, std::string& error);
    bool help = false;
    bool version = false;

    static const char* usage();
};
