// Trellin.exe: the launcher dock of the suite.

#include "trellin.h"

int main(int argc, char *argv[])
{
    return Trellin::main(argc, argv);
}
