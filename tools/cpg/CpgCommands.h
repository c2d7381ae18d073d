#pragma once

// vorpager-cpg: shows, prints and changes codeplug archives from the command line, with the
// programmer's own model, definition tables and controls. Exit codes: 0 success, 1 usage,
// 2 file error (the archive message's text on standard error), 3 a value was corrected
// (nothing saved unless --allow-corrections), 4 printer error (message 30 or 33) or standard
// output that cannot be written; the pager and registry commands add theirs (CpgExit.h).
int runCpg(int argc, char** argv);
