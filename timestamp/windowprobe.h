#pragma once

// The window probe (probedriver.h) of the running timestamp.exe, with
// TIMESTAMP_WINDOW_PROBE:
//   state [FIELD...] of "title", "visible", "buttons" (the window's buttons a click would
//                    take now), "services" and "formats" (the entries of the two lists),
//                    "format" (the chosen one), "output" (the path of the result) and
//                    "modal" (the modal box with its "title", "text" and "buttons")
//   press TEXT       presses the button of that text (without '&') on the modal box, or
//                    on the window when no box is shown; {"pressed": bool}
//   close            closes the window as its close button does; {"closed": true}
// Without the variable it does nothing.

class QTimestamp;

void installWindowProbe(QTimestamp &window);
