# Tests of the software updater: its texts and sequence as tables through the real window
# and interpreter over a steered stand-in engine, and updater.exe from outside (command
# line, second instance, the hand-over to the copier, and the demo update end to end).
suite_test(tst_updater
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_updater.cpp
  LIBRARIES updaterlib)

# From outside, on a virtual X server: the message boxes are answered with xdotool.
suite_test(tst_updater_program SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_updater_program.cpp
  PROGRAMS updater_program ferrish_program NO_TEST)
target_compile_definitions(tst_updater_program PRIVATE FIXTURES_DIR="${CMAKE_CURRENT_LIST_DIR}/fixtures")
suite_command_test(tst_updater_program KIND end-to-end XVFB OFFSCREEN
  COMMAND $<TARGET_FILE:tst_updater_program>)
