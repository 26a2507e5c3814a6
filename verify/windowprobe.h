#pragma once

// A test driver of the running verify.exe. With VERIFY_WINDOW_PROBE set, the program
// reads commands from standard input, one a line, and answers each with one JSON line:
//   state          the window: title, status line, enabled, the result tree (key, texts,
//                  colour of the verdict, children), both detail panes as plain text, the
//                  tool buttons, and the modal dialog when one shows
//   select KEY     makes the row of that key current; {"selected": bool}
//   anchor LINK    follows a link of the detail pane; {"done": true}
//   press TEXT     presses the button of that text (without '&') on the modal dialog, or
//                  the tool button of that tool tip; {"pressed": bool}
//   trigger TEXT   triggers the window's action of that text (the tree's menu entries);
//                  {"triggered": bool}
//   pickdate STAMP on the date dialog, picks the local date and time "yyyyMMddhhmmss"
//                  and presses Ok; {"picked": bool}
//   close          closes the window as its close button does; {"closed": true}
// Without the variable it does nothing.

class VerifyWindow;

void installWindowProbe(VerifyWindow &window);
