suite_test(tst_qsigntypes SOURCES tst_qsigntypes.cpp LIBRARIES commons)
suite_test(tst_pyembed SOURCES tst_pyembed.cpp LIBRARIES commons pybind11::embed
  ENVIRONMENT "PROBE_ENGINE=${probe_engine}")
suite_test(tst_interpreterlibrary SOURCES tst_interpreterlibrary.cpp LIBRARIES commons_engine)
suite_test(tst_pythonworker SOURCES tst_pythonworker.cpp LIBRARIES commons
  ENVIRONMENT "PROBE_ENGINE=${probe_engine}")
suite_test(tst_paths SOURCES tst_paths.cpp LIBRARIES commons)
suite_test(tst_partialoutput SOURCES tst_partialoutput.cpp LIBRARIES commons_core)
suite_test(tst_profilestep SOURCES tst_profilestep.cpp LIBRARIES commons)
