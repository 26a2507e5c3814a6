#pragma once

// Turns SIGTERM, SIGINT and SIGHUP into an ordinary quit of the application, so that a
// program asked to end by the session or a terminal closes its windows and stops its
// engine thread the way closing the window does, instead of dying on the spot.

class QCoreApplication;

void quitOnTerminationSignals(QCoreApplication &app);
