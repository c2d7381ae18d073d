/*
 * Moves the settings between memory and the configuration file. Reading loads the bytes, parses
 * them into a record and applies it to the fields; writing gathers the fields into a record,
 * formats it and commits it as a whole. The palettes belong to the caller and are held by
 * reference, so a change made there reaches the file with the next write. When the stored hash is
 * replaced or cleared, the clear text that belonged to the old one is wiped with it.
 */
#include "programmer/setup/config/TProgrammerConfig.h"

#include "platform/dos/DosFiles.h"
#include "programmer/setup/config/TConfigFileFormat.h"
#include "programmer/setup/config/TPasswordHash.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// A well-formed file is well under a kilobyte; reading stops here whatever lies there.
constexpr std::size_t readLimit = 64 * 1024;

constexpr unsigned modeWhileWritten = 0600;

// Only a regular file is read: a FIFO or device under that name must not block the start.
bool readSmallFile(const std::filesystem::path& path, std::string& bytes) {
    // O_NONBLOCK lets the open of a FIFO return at once, before fstat can tell what it is;
    // O_NOCTTY keeps a terminal from becoming the controlling one.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        return false;
    }
    struct stat st {};
    bool ok = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
    bytes.clear();
    char chunk[4096];
    while (ok && bytes.size() < readLimit) {
        // The last request is cut to what is left of the limit. A longer file is truncated there
        // and still counts as read.
        const ssize_t got = ::read(fd, chunk, std::min(sizeof chunk, readLimit - bytes.size()));
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got <= 0) {
            // Zero is the end of the file, a success; a negative count is a failure, even if
            // earlier chunks arrived.
            ok = got == 0;
            break;
        }
        bytes.append(chunk, static_cast<std::size_t>(got));
    }
    ::close(fd);
    return ok;
}

// The overwrite comes first because clear() alone resets the length and can leave the characters
// in the buffer.
void wipe(std::string& text) {
    ::explicit_bzero(text.data(), text.size());
    text.clear();
}

} // namespace

TProgrammerConfig::TProgrammerConfig(TPaletteSet& palettes, std::filesystem::path directory)
    : palettes_(palettes), directory_(std::move(directory)) {
    // Only a file that cannot be read is replaced by defaults here; a damaged one has been parsed
    // as far as possible and counts as opened.
    if (read() == statusNotOpened) {
        apply(TConfigRecord{});
        write();
    }
}

// Saves palette changes made through the reference since the last write, which is why the palettes
// must still exist here.
TProgrammerConfig::~TProgrammerConfig() {
    write();
    forgetTypedPassword();
}

std::filesystem::path TProgrammerConfig::filePath() const {
    return dos::findCaseInsensitive(directory_, fileName);
}

int TProgrammerConfig::read() {
    std::string bytes;
    // On failure the fields keep their values and only the status changes.
    if (!readSmallFile(filePath(), bytes)) {
        openStatus_ = statusNotOpened;
        return openStatus_;
    }
    apply(TConfigFileFormat::parse(bytes));
    openStatus_ = statusOpened;
    return openStatus_;
}

int TProgrammerConfig::write() {
    TConfigRecord record;
    record.port = port_;
    record.printer = printer_;
    record.sound = sound_;
    record.mask = mask_;
    record.passwordHash = passwordHash_;
    record.palettes = palettes_;

    // Looked up once, so that the attributes below are set on the same path that was written.
    const std::filesystem::path path = filePath();
    dos::TAtomicFile out(path, dos::newFileMode(modeWhileWritten));
    if (!out.isOpen() || !out.write(TConfigFileFormat::format(record)) || !out.commit()) {
        openStatus_ = statusNotOpened;
        return openStatus_;
    }
    // Neither attribute matters to the contents; where one cannot be set it is dropped.
    dos::setReadOnly(path, true);
    dos::setHidden(path, true);
    openStatus_ = statusOpened;
    return openStatus_;
}

void TProgrammerConfig::apply(const TConfigRecord& record) {
    port_ = record.port;
    printer_ = record.printer;
    sound_ = record.sound;
    mask_ = record.mask;
    // Reading the same hash back keeps the typed password, which still matches it; a different
    // hash makes it stale.
    if (record.passwordHash != passwordHash_) {
        forgetTypedPassword();
    }
    passwordHash_ = record.passwordHash;
    palettes_ = record.palettes;
}

bool TProgrammerConfig::setFileMask(std::string_view mask) {
    if (!TConfigRecord::isValidMask(mask)) {
        return false;
    }
    mask_ = mask;
    return true;
}

TProgrammerSettings TProgrammerConfig::getSettings() const {
    TProgrammerSettings settings;
    settings.port = static_cast<std::uint16_t>(port_);
    settings.printer = static_cast<std::uint16_t>(printer_);
    settings.sound = static_cast<std::uint16_t>(sound_);
    settings.setPassword(typedPassword_);
    return settings;
}

// An empty password removes the hash, one equal to the remembered text keeps the hash and its
// salt, and any other is hashed anew. The file is written in each case, even when hashing failed.
int TProgrammerConfig::setSettings(const TProgrammerSettings& settings) {
    applyChoices(settings);
    const std::string_view password = settings.passwordText();
    if (password.empty()) {
        passwordHash_.clear();
        forgetTypedPassword();
    } else if (password != typedPassword_) {
        std::string hash = TPasswordHash::make(password);
        // Without a hash the old password stays: the clear text is never stored.
        if (!hash.empty()) {
            passwordHash_ = std::move(hash);
            // `password` views the caller's record, not typedPassword_, so it survives this wipe
            // and can be copied next.
            forgetTypedPassword();
            typedPassword_ = password;
        }
    }
    return write();
}

int TProgrammerConfig::setSettingsKeepingPassword(const TProgrammerSettings& settings) {
    applyChoices(settings);
    return write();
}

// Each value is judged on its own: port 7 with printer 1 leaves the port as it was and changes the
// printer.
void TProgrammerConfig::applyChoices(const TProgrammerSettings& settings) {
    if (TConfigRecord::isValidPort(settings.port)) {
        port_ = settings.port;
    }
    if (TConfigRecord::isValidPrinter(settings.printer)) {
        printer_ = settings.printer;
    }
    if (TConfigRecord::isValidSound(settings.sound)) {
        sound_ = settings.sound;
    }
}

bool TProgrammerConfig::passwordMatches(std::string_view typed) const {
    // matches() refuses an empty hash, so the case without a password is answered here.
    if (!hasPassword()) {
        return typed.empty();
    }
    return TPasswordHash::matches(typed, passwordHash_);
}

// Without a stored password nothing is remembered, not even the empty text that passwordMatches()
// accepts.
bool TProgrammerConfig::rememberTypedPassword(std::string_view typed) {
    if (!hasPassword() || !passwordMatches(typed)) {
        return false;
    }
    forgetTypedPassword();
    typedPassword_ = typed;
    return true;
}

void TProgrammerConfig::forgetTypedPassword() {
    wipe(typedPassword_);
}
