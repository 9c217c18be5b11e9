/*
 * Passes the process arguments to TamselMain and returns its exit code.
 */
#include "runtime/CTamselStartup.h"

int main(int argc, char** argv)
{
    return NTamsel::TamselMain(argc, argv);
}
