#pragma once

#include <string>

struct TCpgPagerArgs;
class TCpgCodeplug;
class TCpgNest;
class TCpgProgramming;
class TCpgReporter;
class TCpgRoster;

// program --roster: one pager per row, each with the row's codeplug and its numbers claimed as
// the row gives them. Between rows the tool asks for the next pager (unless --no-prompt); a
// row whose pager failed is offered again at once (with --no-prompt, or q, the run ends
// there). A refusal of the registry ends the run. The summary names the row it stopped at;
// --next FILE gets the rows not done, as a roster with the same header. The exit status is
// that of the first pager that failed.
int runRoster(const TCpgRoster& roster, const TCpgPagerArgs& args, TCpgProgramming& programming,
              TCpgCodeplug& codeplug, TCpgNest& nest, TCpgReporter& reporter);

// Whether --next FILE could take the rows not done now: FILE is a file or nothing yet, reached
// through links the protected-symlinks rule follows, and a file can be made beside it (it is
// removed again).
bool rosterRestWritable(const std::string& path);
