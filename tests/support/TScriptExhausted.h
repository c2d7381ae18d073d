#pragma once

// Thrown by the screen-test script when the program asks for input and no step is left. It
// unwinds every event loop back to the harness; it is deliberately not a std::exception, so
// that nothing but the harness catches it.
struct TScriptExhausted {
    int openModals;
};
