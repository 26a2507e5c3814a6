# Tests of the decryption program: its names and texts; the wizard and its bridge on the
# real interpreter and the stand-in engine, one flow per process (one interpreter each).
set(decrypt_tests_dir ${CMAKE_CURRENT_LIST_DIR})
suite_test(tst_decryptmessages SOURCES ${decrypt_tests_dir}/tst_decryptmessages.cpp
  LIBRARIES decryptlib)
