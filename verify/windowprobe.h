#pragma once

// The window probe (probedriver.h) of the running verify.exe, with VERIFY_WINDOW_PROBE:
//   state [FIELD...] of "title", "status", "enabled", "visible", "current", "tree" (key,
//                  texts, colour of the verdict, children), "detail", "detailHtml",
//                  "certificate" (the panes), "detailEnabled", "certificateEnabled",
//                  "tools", "workFolder" and "modal" (the modal dialog when one shows)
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
