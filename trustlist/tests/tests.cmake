# Tests of the trusted-list updater: its texts and window as tables, and the real
# Listkeeper.exe over the stand-in engine (two instances, the store it writes).
suite_test(tst_listkeeper
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_listkeeper.cpp
  LIBRARIES listkeeperlib
  PROGRAMS listkeeper_program)
