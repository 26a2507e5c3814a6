#pragma once

// The window probe (probedriver.h) of a wizard program, with the program's probe variable:
//   state [FIELD...] of "page", "title", "width", "height", "visible", "buttons",
//                   "pageButtons", "text", "combos", "modal": "buttons" are the wizard's
//                   buttons a click would take now (shown and enabled), "pageButtons" the
//                   current page's, "text" is what the current page shows (its labels,
//                   then its text views), "combos" its shown combo boxes' entries by
//                   object name, "modal" the modal box with its "title", "text" and
//                   "buttons"
//   press TEXT      presses the visible button of that text (without '&', line breaks as
//                   blanks) on the modal box, or anywhere in the wizard when no box is
//                   shown; answers {"pressed": bool}
//   type NAME TEXT  sets the line edit of that object name as the user types it
//   click NAME      clicks the button of that object name
//   select NAME I   makes entry I of the combo box of that object name current; these
//                   three answer {"done": bool} (false without such a visible, enabled widget)
//   tab TITLE       makes the tab of that title current; answers {"shown": bool}
//   close           closes the wizard as its window's close button does; answers
//                   {"closed": true}
// Without the variable it does nothing.

class QWizard;

void installWizardProbe(QWizard &wizard, const char *variable);
