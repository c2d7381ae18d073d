#pragma once

// Counts calls of the global operator new while counting is on. The replacement operators
// live in their own file so that the compiler never sees them inlined beside their callers.
void setAllocationCounting(bool on);
long allocationCount();
