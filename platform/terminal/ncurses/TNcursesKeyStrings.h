#pragma once

class TInputDecoder;

// Hands the key strings of the current terminfo entry (set up by newterm or setupterm) to a
// decoder: the function keys kf1 to kf63 and the cursor and editing keys.
class TNcursesKeyStrings {
public:
    // The number of strings the decoder took (those its built-in forms do not cover).
    static int addTo(TInputDecoder& decoder);
};
