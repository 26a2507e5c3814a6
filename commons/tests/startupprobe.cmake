# The start-up probe that the benchmarks read: a window with a label under it.
add_executable(startup_probe_window startupprobewindow.cpp)
target_link_libraries(startup_probe_window PRIVATE commons)
set_target_properties(startup_probe_window PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${SUITE_TESTS_BIN})
suite_test(tst_startupprobe SOURCES tst_startupprobe.cpp PROGRAMS startup_probe_window)
target_compile_definitions(tst_startupprobe PRIVATE
  PROBE_WINDOW="$<TARGET_FILE:startup_probe_window>")
