#pragma once

#include <string>
#include <string_view>

// Standard input and output of vorpager-cpg.

// An archive given as "-": all of standard input, up to a megabyte (far more than any
// archive; the reader decides what the bytes are). False with the system's cause when it
// cannot be read.
bool readStandardInput(std::string& bytes, std::string& cause);

// Standard output. SIGPIPE is ignored for the whole run (main), so that a
// reader going away can never end the program in the middle of a transfer or a save; a
// write it refuses is an error of that write, told apart here:
//
//   a closed pipe (vorpager-cpg show X.CPG | head -1)   nothing said; the program ends as
//                                                       SIGPIPE ends other Unix tools (the
//                                                       shell's status 141)
//   any other cause (a full disk, /dev/full)            "standard output could not be
//                                                       written"; exPrinter
//
// Writes a listing: exOk, or what outputFailed gives.
int printOut(std::string_view text);
// After standard output refused a write: ends the program for a closed pipe, else says so
// on standard error and answers exPrinter.
int outputFailed();
// Whether standard output is a pipe or socket that nobody reads any more.
bool standardOutputClosed();
// Ends the program by SIGPIPE, as its default action would have done.
[[noreturn]] void endByClosedPipe();
