// Status 6 needs an allocation that fails. This test program replaces the array forms of
// operator new and delete, so that while `failRecordBuffers` is set the 256-byte record
// buffer cannot be obtained, as when memory runs out.

#include "programmer/archive/file/TArchiveFile.h"
#include "programmer/pager/service/TPagerService.h"

#include "tests/programmer/archive/ArchiveTestSupport.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <new>

namespace {
bool failRecordBuffers = false;
}

void* operator new[](std::size_t size) {
    if (failRecordBuffers && size == 256) {
        throw std::bad_alloc();
    }
    if (void* p = std::malloc(size ? size : 1)) {
        return p;
    }
    throw std::bad_alloc();
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}

using namespace archive_test;

TEST(ArchiveWithoutMemory, NoRecordBufferIsStatus6AndTheImageStaysAsItWas) {
    TempDir dir;
    const fs::path file = dir / "a.cpg";
    writeFile(file, joinLines({headerLine(), srecLine(1, 0, {1, 2, 3}), endLine(3)}, "\r\n"));
    TArchiveFile archive("MERIDOTEX");
    TPagerService service(TPagerService::codeplugSize);

    failRecordBuffers = true;
    const uint16_t opened = archive.open(file, TArchiveFile::readMode);
    const uint16_t loaded = service.loadArchive(file);
    failRecordBuffers = false;

    EXPECT_EQ(opened, TArchiveFile::noBuffer);
    EXPECT_FALSE(archive.isOpen());
    EXPECT_EQ(loaded, TArchiveFile::noBuffer);
    EXPECT_EQ(service[0], 0xFF);
    EXPECT_EQ(service[2], 0xFF);
    // With memory back, the same file opens.
    EXPECT_EQ(archive.open(file, TArchiveFile::readMode), 0);
    EXPECT_EQ(service.loadArchive(file), 0);
    EXPECT_EQ(service[2], 3);
}
