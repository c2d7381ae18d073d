#include "programmer/archive/file/TArchiveFile.h"

#include "tests/programmer/archive/ArchiveTestSupport.h"

#include <cctype>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace archive_test;

namespace {

// The values include 0x00, 0xFF, both sides of the sign bit and bytes with letter digits, so a
// mistake with signed characters or digit case would show.
const std::vector<uint8_t> kData = {0x00, 0x01, 0x7F, 0x80, 0xA5, 0xFE, 0xFF, 0x2C};
const std::string H = headerLine();
// Eight data bytes, two address bytes and the checksum give the count 0x0B. D has 26 characters:
// S1 at 0, count at 2, address at 4, data at 8 to 23, checksum at 24. The damaged cases below pick
// their positions by this layout.
const std::string D = srecLine(1, 0x0000, kData);
// 0x0008 is the address just after the eight bytes that start at 0.
const std::string E = endLine(0x0008);

// When opening fails, both fields hold that status, since no record is read.
struct ReadResult {
    uint16_t open;
    uint16_t last; // status of the last read, the loop ending at the end record or an error
};

class ArchiveReadTest : public ::testing::Test {
protected:
    // Opens, then reads records until the end record or an error, as a load does.
    ReadResult readAll(const fs::path& path) {
        TArchiveFile archive("MERIDOTEX");
        return readOpened(archive, archive.open(path, TArchiveFile::readMode));
    }
    // The same from the bytes in memory.
    ReadResult readBytes(const std::string& text) {
        TArchiveFile archive("MERIDOTEX");
        return readOpened(archive, archive.openBytes(text));
    }
    ReadResult readOpened(TArchiveFile& archive, uint16_t opened) {
        if (opened != 0) {
            cause = archive.cause();
            return {opened, opened};
        }
        TByteBuffer record(256, 0);
        uint16_t status = 0;
        data.clear();
        while (status == 0 && archive.recordType() != TArchiveFile::typeEnd) {
            uint16_t n = 0;
            status = archive.readRecord(record, n);
            if (status == 0 && archive.recordType() == TArchiveFile::typeData) {
                data.insert(data.end(), record.data(), record.data() + n);
            }
        }
        cause = archive.cause();
        return {opened, status};
    }

    ReadResult readText(const std::string& text) {
        const fs::path file = dir / "test.cpg";
        writeFile(file, text);
        return readAll(file);
    }

    TempDir dir;
    std::vector<uint8_t> data;
    std::string cause; // of the last read
};

// The text is a std::string and not a C string because some cases contain a NUL.
struct TextCase {
    const char* what;
    std::string text;
    uint16_t open;
    uint16_t last;
};

// The record with its hexadecimal letters in lower case: "S10B...a5fe...".
std::string lowerDigits(std::string line) {
    // Starts at 2 to leave the S and the type alone, as a lower-case s is refused with status 1.
    // The cast is needed because tolower is undefined for negative char values.
    for (std::size_t i = 2; i < line.size(); ++i) {
        line[i] = char(std::tolower(static_cast<unsigned char>(line[i])));
    }
    return line;
}

// pos must lie inside the line. The checksum is not worked out again, so changing a digit's value
// leaves a record whose checksum no longer fits.
std::string withChar(std::string line, std::size_t pos, char c) {
    line[pos] = c;
    return line;
}

} // namespace

TEST_F(ArchiveReadTest, StatusOfEachKindOfFile) {
    const std::string nul(1, '\0');
    const std::string overLong = "S1" + std::string(298, '0');
    const TextCase cases[] = {
        {"CR LF line ends", joinLines({H, D, E}, "\r\n"), 0, 0},
        {"LF line ends", joinLines({H, D, E}, "\n"), 0, 0},
        {"lone CR line ends", joinLines({H, D, E}, "\r"), 0, 0},
        {"mixed line ends", H + "\r" + D + "\n" + E + "\r\n", 0, 0},
        {"end record without line end", joinLines({H, D}, "\r\n") + E, 0, 0},
        {"lower-case digits", joinLines({H, lowerDigits(D), E}, "\r\n"), 0, 0},
        {"lines after the end record are not read", joinLines({H, D, E, "garbage"}, "\n"), 0, 0},
        {"header name followed by more", joinLines({headerLine("MERIDOTEXTRA"), D, E}, "\n"), 0, 0},

        {"first line without S", "hello\r\n", 1, 1},
        {"NUL before the first record", nul + H + "\n", 1, 1},
        {"lower-case s", joinLines({H, "s" + D.substr(1), E}, "\n"), 0, 1},
        {"record type 5", joinLines({H, withChar(D, 1, '5'), E}, "\n"), 0, 1},
        {"empty line", joinLines({H, "", D, E}, "\n"), 0, 1},
        {"line of a lone S", joinLines({H, "S", E}, "\n"), 0, 1},

        {"a data digit changed", joinLines({H, withChar(D, 9, '1'), E}, "\n"), 0, 2},
        {"checksum digit changed", joinLines({H, withChar(D, D.size() - 1, '0'), E}, "\n"), 0, 2},
        {"non-hexadecimal data", joinLines({H, withChar(D, 10, 'G'), E}, "\n"), 0, 2},
        {"NUL in the data", joinLines({H, withChar(D, 10, '\0'), E}, "\n"), 0, 2},
        {"non-hexadecimal count", joinLines({H, withChar(D, 2, 'X'), E}, "\n"), 0, 2},
        {"non-hexadecimal address", joinLines({H, withChar(D, 5, ' '), E}, "\n"), 0, 2},
        {"header checksum wrong", joinLines({withChar(H, H.size() - 1, '3'), D, E}, "\n"), 2, 2},

        {"data line cut short", joinLines({H, D.substr(0, 14), E}, "\n"), 0, 3},
        // The data bytes are all there, shifted one digit left; the checksum is one digit short.
        {"one data digit dropped", joinLines({H, D.substr(0, 12) + D.substr(13), E}, "\n"), 0, 2},
        {"odd number of data digits", joinLines({H, D.substr(0, 13), E}, "\n"), 0, 3},
        {"count promises more bytes", joinLines({H, "S1200000" + D.substr(8), E}, "\n"), 0, 3},
        {"count below 3", joinLines({H, "S1020000FD", E}, "\n"), 0, 3},
        {"checksum missing", joinLines({H, D.substr(0, D.size() - 2), E}, "\n"), 0, 2},
        {"checksum cut to one digit", joinLines({H, D.substr(0, D.size() - 1), E}, "\n"), 0, 2},
        {"record of no data without its checksum", joinLines({H, "S1030000", E}, "\n"), 0, 2},
        {"no address", joinLines({H, "S10300", E}, "\n"), 0, 3},
        {"line over 255 characters", joinLines({H, overLong, E}, "\n"), 0, 3},
        {"whole record with more after the 255th character",
         joinLines({H, srecLine(1, 0, std::vector<uint8_t>(122, 0)) + "00", E}, "\n"), 0, 3},
        {"characters after the checksum", joinLines({H, D + "  ", E}, "\n"), 0, 0},

        {"header of another name", joinLines({headerLine("OTHERNAME"), D, E}, "\n"), 4, 4},
        {"header shorter than the name", joinLines({headerLine("MERIDO"), D, E}, "\n"), 4, 4},
        {"data record first", joinLines({D, E}, "\n"), 4, 4},

        {"empty file", "", 7, 7},
        {"only line ends", "\r\n", 1, 1},
        {"header only", H + "\r\n", 0, 7},
        {"no end record", joinLines({H, D}, "\r\n"), 0, 7},
    };
    for (const TextCase& c : cases) {
        const ReadResult r = readText(c.text);
        EXPECT_EQ(r.open, c.open) << c.what;
        EXPECT_EQ(r.last, c.last) << c.what;
        EXPECT_EQ(cause, "") << c.what << ": a record's fault has no cause of the system's";
        if (r.last == 0) {
            EXPECT_EQ(data, kData) << c.what;
        }
        // An archive that came through a pipe reads as the same file would.
        const std::vector<uint8_t> fromFile = data;
        const ReadResult bytes = readBytes(c.text);
        EXPECT_EQ(bytes.open, c.open) << c.what << " in memory";
        EXPECT_EQ(bytes.last, c.last) << c.what << " in memory";
        EXPECT_EQ(data, fromFile) << c.what << " in memory";
    }
}

TEST_F(ArchiveReadTest, AnOverLongLineIsSkippedWholeAndReadingGoesOnAtTheNextLine) {
    const fs::path file = dir / "long.cpg";
    // The long line has 1002 characters. If its rest were not discarded, the second readRecord
    // would start among the Fs instead of at D.
    writeFile(file, joinLines({H, "S1" + std::string(1000, 'F'), D, E}, "\r\n"));
    TArchiveFile archive("MERIDOTEX");
    ASSERT_EQ(archive.open(file, TArchiveFile::readMode), 0);
    TByteBuffer record(256, 0);
    uint16_t n = 0;
    EXPECT_EQ(archive.readRecord(record, n), TArchiveFile::badLength);
    ASSERT_EQ(archive.readRecord(record, n), 0);
    EXPECT_EQ(archive.recordType(), TArchiveFile::typeData);
    ASSERT_EQ(n, kData.size());
    EXPECT_TRUE(std::equal(kData.begin(), kData.end(), record.data()));
    // The buffer came in with 256 bytes; readRecord has set its count to the length of the data.
    EXPECT_EQ(record.count(), kData.size());
    EXPECT_EQ(archive.readRecord(record, n), 0);
    EXPECT_EQ(archive.recordType(), TArchiveFile::typeEnd);
    EXPECT_EQ(archive.address(), 0x0008);
}

// A line takes 10 characters plus two for each data byte: 122 bytes give 254, 123 give 256, over
// the limit of 255. A length of exactly 255 cannot occur, as the sum is even.
TEST_F(ArchiveReadTest, TheLongestRecordALineHoldsIsRead) {
    const std::vector<uint8_t> bytes(TArchiveFile::maxRecordBytes, 0x5A);
    const std::string longest = srecLine(1, 0x1234, bytes);
    ASSERT_EQ(longest.size(), 254u);
    EXPECT_EQ(readText(joinLines({H, longest, E}, "\n")).last, 0);
    EXPECT_EQ(data, bytes);
    EXPECT_EQ(readText(joinLines({H, srecLine(1, 0, std::vector<uint8_t>(123, 0)), E}, "\n")).last,
              TArchiveFile::badLength);
}

TEST_F(ArchiveReadTest, RecordAddressesAreReportedButNotChecked) {
    const fs::path file = dir / "addr.cpg";
    // The second address lies below the first, yet both reads succeed. A caller that cares about
    // the order has to compare address() itself.
    writeFile(file, joinLines({H, srecLine(1, 0xBEEF, {1}), srecLine(1, 0x0000, {2}), E}, "\n"));
    TArchiveFile archive("MERIDOTEX");
    ASSERT_EQ(archive.open(file, TArchiveFile::readMode), 0);
    TByteBuffer record(256, 0);
    uint16_t n = 0;
    ASSERT_EQ(archive.readRecord(record, n), 0);
    EXPECT_EQ(archive.address(), 0xBEEF);
    ASSERT_EQ(archive.readRecord(record, n), 0);
    EXPECT_EQ(archive.address(), 0x0000);
}

TEST_F(ArchiveReadTest, ReadHeaderStartsAgainFromTheTop) {
    const fs::path file = dir / "again.cpg";
    writeFile(file, joinLines({H, D, E}, "\n"));
    TArchiveFile archive("MERIDOTEX");
    ASSERT_EQ(archive.open(file, TArchiveFile::readMode), 0);
    TByteBuffer record(256, 0);
    uint16_t n = 0;
    ASSERT_EQ(archive.readRecord(record, n), 0);
    // Without going back to the start, this call would meet the end record, and the data record
    // could not be read a second time. The count of 9 is the length of MERIDOTEX.
    ASSERT_EQ(archive.readHeader(record), 0);
    EXPECT_EQ(record.count(), 9);
    ASSERT_EQ(archive.readRecord(record, n), 0);
    EXPECT_EQ(archive.recordType(), TArchiveFile::typeData);
}

TEST_F(ArchiveReadTest, OnlyRegularFilesAreOpenedAndAFifoDoesNotBlock) {
    const fs::path fifo = dir / "fifo.cpg";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
    const fs::path target = dir / "real.cpg";
    writeFile(target, joinLines({H, D, E}, "\n"));
    fs::create_symlink(target, dir / "link.cpg");
    fs::create_symlink(dir / "nowhere.cpg", dir / "dangling.cpg");
    fs::create_directory(dir / "folder.cpg");

    struct Case {
        const char* what;
        fs::path path;
        uint16_t status;
        const char* cause; // as the system says it, or of no regular file
    };
    const Case cases[] = {
        {"missing file", dir / "missing.cpg", 5, "No such file or directory"},
        {"directory", dir / "folder.cpg", 5, "Is a directory"},
        {"FIFO", fifo, 5, "not a regular file"},
        {"character device", "/dev/null", 5, "not a regular file"},
        {"dangling symbolic link", dir / "dangling.cpg", 5, "No such file or directory"},
        {"empty path", fs::path(), 5, "No such file or directory"},
        {"symbolic link to an archive", dir / "link.cpg", 0, ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(readAll(c.path).open, c.status) << c.what;
        EXPECT_EQ(cause, c.cause) << c.what;
    }
}

TEST_F(ArchiveReadTest, AFileTheUserCannotReadCannotBeOpened) {
    const fs::path file = dir / "locked.cpg";
    writeFile(file, joinLines({H, D, E}, "\n"));
    auto openAsUser = [&file] {
        TArchiveFile archive("MERIDOTEX");
        return int(archive.open(file, TArchiveFile::readMode));
    };
    // The same user reads it with mode 0644, so what fails below is the permission.
    ASSERT_EQ(::chmod(file.c_str(), 0644), 0);
    ASSERT_EQ(runUnprivileged(openAsUser), 0);
    ASSERT_EQ(::chmod(file.c_str(), 0), 0);
    EXPECT_EQ(runUnprivileged(openAsUser), TArchiveFile::cannotOpen);
    EXPECT_EQ(runUnprivileged([&file] {
                  TArchiveFile archive("MERIDOTEX");
                  archive.open(file, TArchiveFile::readMode);
                  return archive.cause() == "Permission denied" ? 1 : 0;
              }),
              1);
}

TEST_F(ArchiveReadTest, EveryOperationOnAClosedArchiveAnswers5) {
    TArchiveFile archive("MERIDOTEX");
    TByteBuffer buffer(256, 0);
    uint16_t n = 0;
    EXPECT_FALSE(archive.isOpen());
    EXPECT_EQ(archive.open(dir / "any.cpg", 3), 5); // neither reading nor writing
    // A refused mode must not leave a file behind under that name.
    EXPECT_FALSE(fs::exists(dir / "any.cpg"));
    EXPECT_EQ(archive.readHeader(buffer), 5);
    EXPECT_EQ(archive.readRecord(buffer, n), 5);
    EXPECT_EQ(archive.writeHeader(), 5);
    EXPECT_EQ(archive.writeRecord(buffer, 16), 5);
    EXPECT_EQ(archive.writeTrailer(), 5);
    EXPECT_EQ(archive.commit(), 5);
    EXPECT_EQ(archive.status(), 5);
}

TEST_F(ArchiveReadTest, TheHeaderTestLeavesNothingOpen) {
    const fs::path archiveFile = dir / "a.cpg";
    const fs::path textFile = dir / "notes.txt";
    const fs::path otherFile = dir / "other.cpg";
    writeFile(archiveFile, joinLines({H, D, E}, "\r\n"));
    writeFile(textFile, "Shopping list\r\n");
    writeFile(otherFile, joinLines({headerLine("OTHERNAME"), D, E}, "\r\n"));
    TArchiveFile archive("MERIDOTEX");
    // The same object tests four files with no close() between them, so a match and each kind of
    // failure must all end closed.
    EXPECT_EQ(archive.testFile(archiveFile), 0);
    EXPECT_FALSE(archive.isOpen());
    // 'S' then 'h': a line beginning with 'S' whose type is no digit.
    EXPECT_EQ(archive.testFile(textFile), TArchiveFile::badRecordType);
    EXPECT_EQ(archive.testFile(otherFile), TArchiveFile::badHeader);
    EXPECT_EQ(archive.testFile(dir / "missing.cpg"), TArchiveFile::cannotOpen);
    EXPECT_FALSE(archive.isOpen());
}
