/*
 * Builds a small installation world on disk for each test and takes it down again. The constructor
 * makes a temporary root, fills the diskette folder from contents() and maps both folders as
 * drives; makeApp then starts an installer on them. Because contents() is computed from the name
 * alone, tests can ask for the expected bytes at any time, even after a source file is gone.
 */
#include "tests/install/TInstallFixture.h"

#include "install/InstallFileTable.h"

#include <fstream>
#include <iterator>
#include <unistd.h>

namespace fs = std::filesystem;

TInstallFixture::TInstallFixture() : saved_(fs::current_path()) {
    char pattern[] = "/tmp/vpinstall.XXXXXX";
    if (::mkdtemp(pattern) == nullptr) {
        ADD_FAILURE() << "no temporary directory";
        return;
    }
    // Resolves symbolic links, so that paths compared later have one spelling.
    root = fs::canonical(pattern);
    origin = root / "diskette";
    home = root / "home";
    fs::create_directories(origin);
    fs::create_directories(home);
    for (const TInstallFile& row : installFiles) {
        write(origin / row.source, contents(row.source));
    }
    drives = dos::TDriveTable(origin, home);
    h.setGoldenDir(VP_INSTALL_GOLDEN_DIR);
}

TInstallFixture::~TInstallFixture() {
    // The application goes first, then the current directory is restored, and only then is the
    // folder removed.
    app.reset();
    std::error_code error;
    fs::current_path(saved_, error);
    if (!root.empty()) {
        for (const auto& entry : fs::recursive_directory_iterator(root, error)) {
            // Installed files and folders may be read-only, and a folder without owner write would
            // keep its entries from being deleted.
            fs::permissions(entry.path(), fs::perms::owner_all, fs::perm_options::add, error);
        }
        fs::remove_all(root, error);
    }
}

TInstallApp& TInstallFixture::makeApp(TInstallWindow::TFreeSpace freeSpace) {
    app = std::make_unique<TInstallApp>(h.context(), drives, "A:\\", freeSpace);
    return *app;
}

std::string TInstallFixture::contents(std::string_view sourceName) {
    // Sizes that give every percentage more than once, and bytes that tell the files apart.
    const std::size_t size = sourceName == "ZYRA1.DAT" ? 5000 : 300 + sourceName[4] * 7;
    std::string bytes(size, '\0');
    for (std::size_t i = 0; i < size; ++i) {
        bytes[i] = static_cast<char>((i * 31 + static_cast<std::size_t>(sourceName[4])) & 0xFF);
    }
    return bytes;
}

void TInstallFixture::write(const fs::path& file, std::string_view bytes) {
    std::ofstream(file, std::ios::binary | std::ios::trunc)
        .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string TInstallFixture::read(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}
