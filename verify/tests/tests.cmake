# Tests of the verification program's records, texts and engine worker, and of the
# stand-in verification engine on files signed by the stand-in and by outside tools.
suite_test(tst_verifyrecords SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_verifyrecords.cpp
  LIBRARIES verifycore)
suite_test(tst_verifytexts SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_verifytexts.cpp
  LIBRARIES verifycore)
suite_test(tst_verifythread SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_verifythread.cpp
  LIBRARIES verifycore)
