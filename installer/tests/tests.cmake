# Tests of the installer: the password dialog, the load statuses and the step chain as
# tables through the real worker and the stand-in engine; Gearloft.exe from outside
# under Xvfb.
suite_test(tst_gearloft
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_gearloft.cpp
  LIBRARIES gearloftlib)

add_test(NAME e2e_gearloft COMMAND ${CMAKE_CURRENT_LIST_DIR}/e2e_gearloft.sh ${SUITE_DIR} ${SUITE_TEST_TMP})
set_tests_properties(e2e_gearloft PROPERTIES TIMEOUT 300
  ENVIRONMENT "LC_ALL=C.UTF-8;TZ=UTC;DBUS_SESSION_BUS_ADDRESS=disabled:;PYTHONDONTWRITEBYTECODE=1;TMPDIR=${SUITE_TEST_TMP}")
