# Callback bridge, prompts, file dialog and the identity choice of signed time-stamp
# requests.
suite_test(tst_prompts SOURCES tst_prompts.cpp LIBRARIES commons)
suite_test(tst_bridge SOURCES tst_bridge.cpp LIBRARIES commons
  ENVIRONMENT "PROBE_ENGINE=${probe_engine}")
suite_test(tst_identities SOURCES tst_identities.cpp LIBRARIES commons
  ENVIRONMENT "PROBE_ENGINE=${probe_engine}")
# The identity choice on the stand-in's demo token.
suite_test(tst_identitiestoken SOURCES tst_identitiestoken.cpp LIBRARIES commons)
