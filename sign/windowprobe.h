#pragma once

// A test driver of the running program. With SIGN_WINDOW_PROBE set, the program reads
// commands from standard input, one a line, and answers each with one JSON line on
// standard output:
//   state          {"page", "title", "width", "height", "modal": {"title", "text", "buttons"},
//                  "text": the current page's labels and text views as plain text}
//   press TEXT     presses the button of that text (without '&', line breaks as blanks) on the
//   modal box, or on
//                  the wizard when no box is shown; answers {"pressed": bool}
//   request JSON   on the input page, sets the run's choices and starts it (signrunprobe.h)
//   close          closes the wizard as its window's close button does; answers {"closed": true}
// Without the variable it does nothing.

class QWizard;

void installWindowProbe(QWizard &wizard);
