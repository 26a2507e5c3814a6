# Tests of the decryption program: its names and texts; the wizard and its bridge on the
# real interpreter and the stand-in engine, one flow per process (one interpreter each).
set(decrypt_tests_dir ${CMAKE_CURRENT_LIST_DIR})
suite_test(tst_decryptmessages SOURCES ${decrypt_tests_dir}/tst_decryptmessages.cpp
  LIBRARIES decryptlib)
suite_test(tst_decrypt SOURCES ${decrypt_tests_dir}/tst_decrypt.cpp LIBRARIES decryptlib NO_TEST)
foreach(flow firstFrame cardCheck token pkcs12 retry damaged truncated notEncrypted)
  suite_command_test(tst_decrypt_${flow} OFFSCREEN COMMAND tst_decrypt ${flow})
endforeach()

# Both programs from outside under Xvfb, driven with xdotool.
suite_test(tst_decrypt_e2e SOURCES ${decrypt_tests_dir}/tst_decrypt_e2e.cpp
  PROGRAMS decrypt_program timestamp_program NO_TEST)
suite_command_test(tst_decrypt_e2e KIND end-to-end XVFB
  COMMAND $<TARGET_FILE:tst_decrypt_e2e>)
