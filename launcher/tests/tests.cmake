# Tests of the launcher: the command family through the real chain runner, and the
# real Trellin.exe (command-line mode, single instance, the engine archive).
suite_test(tst_launchbutton
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_launchbutton.cpp ${CMAKE_CURRENT_LIST_DIR}/recorder.h ${CMAKE_CURRENT_LIST_DIR}/recorder.cpp
  LIBRARIES launcherlib)
suite_test(tst_trellin
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_trellin.cpp ${CMAKE_CURRENT_LIST_DIR}/recorder.h ${CMAKE_CURRENT_LIST_DIR}/recorder.cpp
  PROGRAMS trellin_program)
target_compile_definitions(tst_trellin PRIVATE TRELLIN_LAYERED_COMMONS=${TRELLIN_LAYERED_COMMONS})

# End to end on a virtual X server, with the real programs of the build.
suite_test(tst_trellin_e2e SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_trellin_e2e.cpp
  PROGRAMS trellin_program sign_program NO_TEST)
suite_command_test(tst_trellin_e2e KIND end-to-end XVFB OFFSCREEN
  COMMAND $<TARGET_FILE:tst_trellin_e2e>)

# The dock's INI reader on odd link files, against Qt's own INI settings.
suite_test(tst_linkfile SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_linkfile.cpp LIBRARIES launcherlib)
