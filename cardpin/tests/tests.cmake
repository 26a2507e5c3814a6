# Tests of the PIN manager: options, tabs, the digit rule, the message tables, the
# attempt counter and the information views through the real interpreter and a steered
# stand-in; Tumbrel.exe from outside under Xvfb on a private copy of the demo token.
suite_test(tst_tumbrel
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_tumbrel.cpp
  LIBRARIES tumbrellib)

add_test(NAME e2e_tumbrel COMMAND ${CMAKE_CURRENT_LIST_DIR}/e2e_tumbrel.sh ${SUITE_DIR} ${SUITE_TEST_TMP})
set_tests_properties(e2e_tumbrel PROPERTIES TIMEOUT 300
  ENVIRONMENT "LC_ALL=C.UTF-8;TZ=UTC;DBUS_SESSION_BUS_ADDRESS=disabled:;PYTHONDONTWRITEBYTECODE=1;TMPDIR=${SUITE_TEST_TMP}")
