/*
 * Turns the command line into simulator settings in one pass from left to right, stopping at the
 * first argument it cannot take. Values are checked and brought into their final form here:
 * numbers against a limit, the serial number padded, the password in upper case. Fault switches
 * are looked up in a table after the other options have been tried. A false result stands for an
 * error as well as for a request for the help or version text, so the caller has to look at those
 * two flags first.
 */
#include "tools/pagersim/TSimOptions.h"

#include "programmer/codeplug/model/TPasswordScramble.h"
#include "tools/pagersim/TSerialNumber.h"

#include <array>
#include <cctype>
#include <charconv>
#include <optional>
#include <utility>

namespace {

// The size must equal the number of rows: a row left empty would hold a null name, which the
// comparison in parse cannot take.
constexpr std::array<std::pair<const char*, TSimOptions::Fault>, 10> faults = {{
    {"--dead-line", TSimOptions::Fault::deadLine},
    {"--empty-nest", TSimOptions::Fault::emptyNest},
    {"--bad-identification", TSimOptions::Fault::badIdentification},
    {"--unprogrammed", TSimOptions::Fault::unprogrammed},
    {"--slow-identification", TSimOptions::Fault::slowIdentification},
    {"--slow-codeplug", TSimOptions::Fault::slowCodeplug},
    {"--slow-confirmation", TSimOptions::Fault::slowConfirmation},
    {"--no-confirmation", TSimOptions::Fault::noConfirmation},
    {"--hang-up", TSimOptions::Fault::hangUp},
    {"--bit-flip", TSimOptions::Fault::bitFlip},
}};

// Takes plain decimal digits only. from_chars accepts neither leading blanks nor a sign for an
// unsigned value, and the end check refuses "12x", where it stops at the x. On failure `out` keeps
// its value, so a caller can pass a setting directly and not lose its default.
bool number(const std::string& text, unsigned limit, unsigned& out) {
    unsigned value = 0;
    const auto* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (ec != std::errc() || ptr != end || text.empty() || value > limit) {
        return false;
    }
    out = value;
    return true;
}

} // namespace

// Shown for --help and after an error. The limits and defaults in it are plain text, so they must
// be changed together with parse and the member defaults.
const char* TSimOptions::usage() {
    return "usage: pagersim [OPTION]... [FAULT]\n"
           "  --link PATH       a symbolic link to the line's device at PATH\n"
           "  --store FILE      the pager's codeplug, kept in FILE between runs\n"
           "  --exec-dump FILE  every EXEC image received, raw, into FILE\n"
           "  --fast            no pacing at the line speed\n"
           "  --software N      the pager's software version, sent in its identification\n"
           "                    (0-255, default 12)\n"
           "  --password TEXT   the pager asks for this download password\n"
           "                    (up to 10 letters, digits, blanks)\n"
           "  --retries N       wrong passwords taken before it refuses every password\n"
           "                    (0-100, default 3)\n"
           "  --serial NUMBER   the pager's serial number: up to 10 digits, zeros added on\n"
           "                    the left (default 0012345678); with --store it replaces the\n"
           "                    stored one at start\n"
           "  --fresh-pagers    after each pager programmed and read back, a new pager from\n"
           "                    the box: the factory codeplug, the serial number one up\n"
           "  --help            this text\n"
           "  --version         the version of VORPAGER, given alone\n"
           "FAULT is one of --dead-line, --empty-nest, --bad-identification, --unprogrammed,\n"
           "  --slow-identification, --slow-codeplug, --slow-confirmation, --no-confirmation,\n"
           "  --hang-up, --bit-flip\n";
}

// Settings made before a failing argument stay set. A repeated option replaces its earlier value,
// except for faults, where a second one is an error.
bool TSimOptions::parse(const std::vector<std::string>& args, std::string& error) {
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // Takes the next argument whatever it looks like: "--link --fast" makes "--fast" the path.
        // It moves `i` forward, so the loop does not see the value again as an option.
        const auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) {
                error = arg + " needs a value";
                return false;
            }
            out = args[++i];
            return true;
        };
        std::string text;
        if (arg == "--help" || arg == "-h") {
            // Ends the parse at once: later arguments are not looked at, but a bad one before it
            // has already been reported. `error` is not written, as this is no failure.
            help = true;
            return false;
        } else if (arg == "--version") {
            // Once the pager's software version; a run that still says so is refused rather
            // than started without it.
            if (args.size() != 1) {
                error = "--version takes nothing else (the pager's software version is "
                        "--software N)";
                return false;
            }
            version = true;
            return false;
        } else if (arg == "--fast") {
            fast = true;
        } else if (arg == "--fresh-pagers") {
            freshPagers = true;
        } else if (arg == "--serial") {
            if (!value(text)) {
                return false;
            }
            const std::optional<std::string> number = TSerialNumber::parse(text);
            if (!number) {
                error = "--serial takes a number of 1 to " +
                        std::to_string(TSerialNumber::width()) + " digits";
                return false;
            }
            // The padded form is kept, so "12345679" becomes "0012345679" and fills the whole
            // codeplug field.
            serial = *number;
        } else if (arg == "--link") {
            if (!value(link)) {
                return false;
            }
        } else if (arg == "--store") {
            if (!value(store)) {
                return false;
            }
        } else if (arg == "--exec-dump") {
            if (!value(execDump)) {
                return false;
            }
        } else if (arg == "--software") {
            unsigned v = 0;
            if (!value(text) || !number(text, 255, v)) {
                // When the value is absent, the lambda has already written its message, and that
                // one is kept. A bad number writes none, so the range is named here. This relies
                // on `error` being empty when parse is called.
                error = error.empty() ? "--software takes a number from 0 to 255" : error;
                return false;
            }
            software = static_cast<uint8_t>(v);
        } else if (arg == "--retries") {
            // The number goes straight into the member, which still holds its default of 3 if the
            // text is refused.
            if (!value(text) || !number(text, maxRetries, retries)) {
                error = error.empty() ? "--retries takes a number from 0 to 100" : error;
                return false;
            }
        } else if (arg == "--password") {
            if (!value(text)) {
                return false;
            }
            // As the password prompt admits it: letters (made upper case), digits, blanks.
            for (char& c : text) {
                // The cast to unsigned char is needed because toupper is undefined for negative
                // values other than EOF, which bytes above 127 can give where char is signed. "ab
                // 1" becomes "AB 1".
                c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
                if (TPasswordScramble::alphabet.find(c) == std::string_view::npos) {
                    error = "--password takes letters, digits and blanks";
                    return false;
                }
            }
            // Checked after the characters, so a text that is both too long and wrong in a
            // character gets the message about characters. An empty text passes and means that no
            // password is asked for.
            if (text.size() > 10) {
                error = "--password takes at most 10 characters";
                return false;
            }
            password = text;
        } else {
            bool known = false;
            for (const auto& [name, mode] : faults) {
                if (arg == name) {
                    // Any earlier fault counts, even the same one: "--hang-up --hang-up" is
                    // refused too.
                    if (fault != Fault::none) {
                        error = "only one fault at a time";
                        return false;
                    }
                    fault = mode;
                    known = true;
                }
            }
            if (!known) {
                error = "unknown argument: " + arg;
                return false;
            }
        }
    }
    return true;
}
