#pragma once

#include <cstdint>
#include <ctime>
#include <string>

class TByteBuffer;

// One pager's programming as the programming log keeps it (TProgrammingLog): when, on which
// port and device, which pager (serial number and software version, as read from it), the numbers
// it got (inventory, Code A, and Code B while Second Address is on) and its frequency, how it ended
// and where the backup of its previous codeplug went; where the codeplug came from, which station
// and program did it, the run it belongs to, and what the registry of programmed pagers holds for
// it afterwards.
//
//     TProgrammingRecord record;
//     record.time = std::time(nullptr);
//     record.port = "COM1";
//     record.takePager(pagerImage);      // after the read
//     record.takeNumbers(sentImage);     // the desktop codeplug under the mask
//     record.status = 0;
//     log.append(record.jsonLine());
struct TProgrammingRecord {
    std::time_t time = 0;
    std::string port;         // "COM1", or the device path it was given as
    std::string device;       // the device it stood for: /dev/ttyS0, /dev/ttyUSB0
    std::string serial;       // empty until a pager was read
    int softwareVersion = -1; // -1 until a pager answered
    std::string inventory;
    std::string codeA;
    std::string codeB;     // empty while Second Address is off
    int64_t frequency = 0; // Hz; 0 when not known
    uint16_t status = 0;
    std::string backup;         // empty when none was written
    std::string archive;        // the archive the codeplug came from, or "desktop"
    std::string station;        // VORPAGER_STATION, or the host name
    std::string program;        // "vorpager", "vorpager-cpg"
    std::string programVersion; // its version
    std::string runId;          // one id for every pager of a sequential run or roster
    // What the registry of programmed pagers made of it (TRegistry): "programmed", "released"
    // (failed before the codeplug went out: its numbers given free), "suspect" (failed after:
    // its numbers stay held), "not claimed" (it ended before its numbers were claimed),
    // "not written" (the registry could not be written). Empty while the registry is off,
    // and then the line has no "registry" member.
    std::string registry;

    // The serial number of a codeplug read from the pager.
    void takePager(const TByteBuffer& image);
    // Inventory, Code A, Code B and the frequency of the codeplug the pager gets.
    void takeNumbers(const TByteBuffer& image);

    // "programmed", or what the status means (TransferStatusText).
    std::string result() const;
    // One line of JSON, without the line feed:
    // {"time":"2026-12-22T10:15:30+01:00","port":"COM1","device":"/dev/ttyS0",
    //  "serial":"0012345678","software":12,
    //  "inventory":"0000000199","codeA":"0000001","codeB":null,"frequency":929937500,
    //  "archive":"/home/ann/BATCH.CPG","station":"BENCH-2","program":"vorpager-cpg",
    //  "programVersion":"1.0.0","run":null,"result":"programmed","status":0,
    //  "backup":"/opt/vorpager/backups/20261222-101530-0012345678.cpg","registry":"programmed"}
    // Codeplug texts are code page 437 bytes: printable ASCII stands as it is, any other
    // byte as \u00XX of its value. Fields not known are null.
    std::string jsonLine() const;
};
