# Tests of the software updater: its texts and sequence as tables through the real window
# and interpreter over a steered stand-in engine, and updater.exe from outside (command
# line, second instance, the hand-over to the copier, and the demo update end to end).
suite_test(tst_updater
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_updater.cpp
  LIBRARIES updaterlib)
