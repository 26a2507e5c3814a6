#pragma once

struct SignCommand;

// When SIGN_RUN_REPORT names a file, writes there, as JSON, the run the command line
// described; nothing else. It lets a test see what a started sign.exe took in.
void writeSignRunReport(const SignCommand &run);
