#include "tools/cpg/CpgOutputs.h"

#include "programmer/archive/file/TArchiveFile.h"
#include "programmer/pager/service/TPagerService.h"
#include "tools/cpg/CpgErrors.h"
#include "tools/cpg/CpgExit.h"
#include "tools/cpg/CpgPagerCommands.h"
#include "tools/cpg/CpgRosterRun.h"

namespace {

bool archiveWritable(const std::string& path, int& exit) {
    TArchiveFile archive(TPagerService::archiveName);
    if (const uint16_t status = archive.testWrite(path); status != 0) {
        exit = fileError(path, status, archive.cause());
        return false;
    }
    return true;
}

} // namespace

bool outputsWritable(const TCpgPagerArgs& args, int& exit) {
    if (args.command == "read") {
        return archiveWritable(args.operands.at(0), exit);
    }
    if (args.next.empty()) {
        return true;
    }
    if (args.roster.empty()) {
        return archiveWritable(args.next, exit);
    }
    if (!rosterRestWritable(args.next)) {
        complain(args.next + ": the rest of the roster cannot be written");
        exit = exFile;
        return false;
    }
    return true;
}
