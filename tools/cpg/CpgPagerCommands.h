#pragma once

#include <string>
#include <vector>

// The commands of vorpager-cpg that talk to a pager in the nest.
struct TCpgPagerArgs {
    std::string command; // "read" or "program"
    std::vector<std::string> operands;
    std::string port = "COM1";     // COM1..COM4 in any case, or a device path
    std::string passwordFile;      // empty: VORPAGER_PAGER_PASSWORD, or none
    std::string trace;             // empty: VORPAGER_TRACE, or none
    std::string log;               // program: the JSON lines, beside programming.log
    std::string next;              // program: the codeplug for the pager after the last one; with
                                   // a roster, the rows not done
    std::string roster;            // program: the CSV file of one pager a row
    int sequential = 0;            // program: so many pagers, numbers counted up; 0 for one
    bool noPrompt = false;         // program --sequential: no wait for Enter between pagers
    bool allowReuse = false;       // program: numbers another pager holds are given to this one
    bool allowCorrections = false; // program --roster: corrected values are taken
    bool quiet = false;
};

// Whether the command is one of these.
bool isPagerCommand(const std::string& command);
// args[0] is the command: read [--port PORT] OUT.CPG, program [--port PORT] [--sequential N]
// IN.CPG, each with its options; the exit status (CpgExit).
int runPagerCommand(const std::vector<std::string>& args);
int runPagerCommand(const TCpgPagerArgs& args);
