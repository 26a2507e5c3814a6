# The engine-thread core: PythonWorker, the bridge's link per interpreter, stopping,
# and quitting a program on a PythonWorker at any moment.
add_executable(engine_quit_probe enginequitprobe.cpp)
target_link_libraries(engine_quit_probe PRIVATE commons)
set_target_properties(engine_quit_probe PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${SUITE_TESTS_BIN})
suite_test(tst_enginethread SOURCES tst_enginethread.cpp LIBRARIES commons
  PROGRAMS engine_quit_probe
  ENVIRONMENT "PROBE_ENGINE=${probe_engine};QUIT_PROBE=$<TARGET_FILE:engine_quit_probe>")
# The one thread of the programs' engine bridges, over a bridge without an engine.
suite_test(tst_bridgethread SOURCES tst_bridgethread.cpp LIBRARIES commons)
