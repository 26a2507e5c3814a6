# Tests of the software updater: its texts and sequence as tables through the real window
# and interpreter over a steered stand-in engine, and updater.exe from outside (command
# line, second instance, the hand-over to the copier, and the demo update end to end).
suite_test(tst_updater
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_updater.cpp
  LIBRARIES updaterlib)

# From outside, on a virtual X server: the message boxes are answered with xdotool.
add_executable(tst_updater_program ${CMAKE_CURRENT_LIST_DIR}/tst_updater_program.cpp)
target_link_libraries(tst_updater_program PRIVATE testsupport Qt6::Test)
target_compile_definitions(tst_updater_program PRIVATE FIXTURES_DIR="${CMAKE_CURRENT_LIST_DIR}/fixtures")
set_target_properties(tst_updater_program PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${SUITE_TESTS_BIN})
add_dependencies(tst_updater_program suite_commons_files updater_program ferrish_program)
add_test(NAME tst_updater_program
  COMMAND ${CMAKE_SOURCE_DIR}/scripts/xvfb-exec $<TARGET_FILE:tst_updater_program>)
set_tests_properties(tst_updater_program PROPERTIES
  TIMEOUT 300
  ENVIRONMENT "QT_QPA_PLATFORM=offscreen;LC_ALL=C.UTF-8;LANG=C.UTF-8;TZ=UTC;TMPDIR=${SUITE_TEST_TMP};HOME=${SUITE_TEST_TMP};PYTHONDONTWRITEBYTECODE=1;QT_LOGGING_RULES=*.debug=false;DBUS_SESSION_BUS_ADDRESS=disabled:")
