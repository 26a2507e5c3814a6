# Tests of the PIN manager: options, tabs, the digit rule, the message tables, the
# attempt counter and the information views through the real interpreter and a steered
# stand-in; Tumbrel.exe from outside under Xvfb on a private copy of the demo token.
suite_test(tst_tumbrel
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_tumbrel.cpp
  LIBRARIES tumbrellib)

suite_command_test(e2e_tumbrel KIND end-to-end
  COMMAND ${CMAKE_CURRENT_LIST_DIR}/e2e_tumbrel.sh ${SUITE_DIR} ${SUITE_TEST_TMP})
