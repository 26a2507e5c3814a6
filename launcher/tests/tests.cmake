# Tests of the launcher: the command family through the real chain runner, and the
# real Trellin.exe (command-line mode, single instance, the engine archive).
suite_test(tst_launchbutton
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_launchbutton.cpp ${CMAKE_CURRENT_LIST_DIR}/recorder.h ${CMAKE_CURRENT_LIST_DIR}/recorder.cpp
  LIBRARIES launcherlib
  ENVIRONMENT "DBUS_SESSION_BUS_ADDRESS=disabled:")
suite_test(tst_trellin
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_trellin.cpp ${CMAKE_CURRENT_LIST_DIR}/recorder.h ${CMAKE_CURRENT_LIST_DIR}/recorder.cpp
  PROGRAMS trellin_program
  ENVIRONMENT "DBUS_SESSION_BUS_ADDRESS=disabled:")
