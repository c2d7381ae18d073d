#pragma once

struct TCpgPagerArgs;

// The files read and program write when the pager work is done, looked at before the first
// byte goes to the nest: read's OUT, program's --next and a roster's --next. Each is opened
// as its write will open it, its temporary file made and removed again, so that a run whose
// result could not be kept never touches the pager. What cannot be written is said as its
// write would say it, with the same exit status in `exit`. (The trace, the log and the
// registry are opened before the pager itself; the backups folder is TCpgNest's to check.)
bool outputsWritable(const TCpgPagerArgs& args, int& exit);
