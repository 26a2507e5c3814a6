# Tests of the decryption program: its names and texts; the wizard and its bridge on the
# real interpreter and the stand-in engine, one flow per process (one interpreter each).
set(decrypt_tests_dir ${CMAKE_CURRENT_LIST_DIR})
suite_test(tst_decryptmessages SOURCES ${decrypt_tests_dir}/tst_decryptmessages.cpp
  LIBRARIES decryptlib)
suite_test(tst_decrypt SOURCES ${decrypt_tests_dir}/tst_decrypt.cpp LIBRARIES decryptlib)
set_tests_properties(tst_decrypt PROPERTIES DISABLED TRUE)
get_test_property(tst_decrypt ENVIRONMENT decrypt_test_environment)
foreach(flow cardCheck token pkcs12 retry notEncrypted)
  add_test(NAME tst_decrypt_${flow} COMMAND tst_decrypt ${flow})
  set_tests_properties(tst_decrypt_${flow} PROPERTIES TIMEOUT 300
    ENVIRONMENT "${decrypt_test_environment}")
endforeach()
