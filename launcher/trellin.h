#pragma once

// Trellin's start-up: the command-line mode, or the single dock of this user.

namespace Trellin {
int main(int argc, char **argv);
}
