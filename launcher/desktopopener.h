#pragma once

// Opens addresses with the desktop's opener (xdg-open) in the environment the launcher
// started with: the variables RUN sets for the suite's programs (library path, Python
// home, ...) must not reach the desktop's file manager or browser.

class QUrl;

// Takes the snapshot; the first call wins. main() calls it before anything runs.
void rememberStartEnvironment();
void openWithDesktop(const QUrl &address);
