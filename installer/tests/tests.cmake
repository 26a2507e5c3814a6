# Tests of the installer: the password dialog, the load statuses and the step chain as
# tables through the real worker and the stand-in engine; Gearloft.exe from outside
# under Xvfb.
suite_test(tst_gearloft
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_gearloft.cpp
  LIBRARIES gearloftlib)

suite_command_test(e2e_gearloft KIND end-to-end
  COMMAND ${CMAKE_CURRENT_LIST_DIR}/e2e_gearloft.sh ${SUITE_DIR} ${SUITE_TEST_TMP})
