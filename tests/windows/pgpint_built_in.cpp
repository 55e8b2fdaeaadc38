// The touch library's own source, built into the test program with its two
// pointer functions taken from the program's doubles (pgpint_test.cpp), so
// that the shipped DLL needs no test-only export.
#define POINTGATE_FUNCTIONS_FROM_PROGRAM
#include "pointgate/pointgate_windows.cpp"
