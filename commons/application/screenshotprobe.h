#pragma once

// Pictures of a running program for checking how its windows look. With FIRMA_SHOTS
// naming a folder, every window the program shows is saved there as NAME-WINDOW.png once
// it has painted, then once more for each further tab of its tab widgets
// (NAME-WINDOW-TAB.png); a wizard is saved again at every page it turns to. Windows
// opened after the first are closed once saved, so a message box does not stop the
// program. The first window is taken again once at rest, and as it closes, when it has
// changed since: a wizard page replaces its picture, another window adds WINDOW-end. With
// FIRMA_SHOTS_WALK set, a wizard that has come to rest goes on as its Next button would
// while it can: it presses the buttons FIRMA_SHOTS_TICK names (object names, comma
// separated) once each, types FIRMA_SHOTS_PIN into an empty password field that holds
// Next back, and ticks a confirmation box that does. Once nothing new has shown for a
// while, NAME.done is written beside the pictures.
// NAME is FIRMA_SHOTS_NAME, else the program file's name without ".exe". Without
// FIRMA_SHOTS it does nothing.

void installScreenshotProbe();
