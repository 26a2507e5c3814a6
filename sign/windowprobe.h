#pragma once

// A test driver of the running program. With SIGN_WINDOW_PROBE set, the program reads
// commands from standard input, one a line, and answers each with one JSON line on
// standard output:
//   state          {"page", "title", "width", "height", "modal": {"title", "text", "buttons"},
//                  "text": the current page's labels and text views as plain text,
//                  "combos": {object name: [entries]} of its shown combo boxes}
//   press TEXT     presses the button of that text (without '&', line breaks as blanks) on
//                  the modal box, or on the wizard when no box is shown; {"pressed": bool}
//   type NAME TEXT, click NAME, select NAME INDEX
//                  a line edit, a button or a combo box of that object name; {"done": bool}
//   close          closes the wizard as its window's close button does; answers {"closed": true}
// Without the variable it does nothing.

class QWizard;

void installWindowProbe(QWizard &wizard);
