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
target_compile_definitions(tst_trellin PRIVATE TRELLIN_LAYERED_COMMONS=${TRELLIN_LAYERED_COMMONS})

# End to end on a virtual X server, with the real programs of the build.
add_executable(tst_trellin_e2e ${CMAKE_CURRENT_LIST_DIR}/tst_trellin_e2e.cpp)
target_link_libraries(tst_trellin_e2e PRIVATE testsupport Qt6::Test)
set_target_properties(tst_trellin_e2e PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${SUITE_TESTS_BIN})
add_dependencies(tst_trellin_e2e suite_commons_files trellin_program sign_program)
add_test(NAME tst_trellin_e2e
  COMMAND ${CMAKE_SOURCE_DIR}/scripts/xvfb-exec $<TARGET_FILE:tst_trellin_e2e>)
set_tests_properties(tst_trellin_e2e PROPERTIES
  TIMEOUT 300
  ENVIRONMENT "QT_QPA_PLATFORM=offscreen;LC_ALL=C.UTF-8;LANG=C.UTF-8;TZ=UTC;TMPDIR=${SUITE_TEST_TMP};HOME=${SUITE_TEST_TMP};PYTHONDONTWRITEBYTECODE=1;QT_LOGGING_RULES=*.debug=false;DBUS_SESSION_BUS_ADDRESS=disabled:")
