#pragma once

// The one-entry palette of the read-only texts and the address code displays: colour 1 is
// entry 31 of the owner's palette, the "Read only" item of a dialog.
#define cpReadOnly "\x1F"
