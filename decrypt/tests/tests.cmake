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

# Both programs from outside under Xvfb, driven with xdotool.
add_executable(tst_decrypt_e2e ${decrypt_tests_dir}/tst_decrypt_e2e.cpp)
target_link_libraries(tst_decrypt_e2e PRIVATE testsupport Qt6::Test)
set_target_properties(tst_decrypt_e2e PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${SUITE_TESTS_BIN})
add_dependencies(tst_decrypt_e2e suite_commons_files decrypt_program timestamp_program)
# The envelope's flow clicks through five windows with fixed waits that the sanitized
# build is too slow for; there its steps run in process (tst_decrypt_token) and only the
# exit codes and the time-stamp window are driven from outside.
if(SUITE_SANITIZE)
  set(decrypt_e2e_functions exitCodes timestampFromTheWindow)
endif()
add_test(NAME tst_decrypt_e2e
  COMMAND ${CMAKE_SOURCE_DIR}/scripts/xvfb-exec $<TARGET_FILE:tst_decrypt_e2e>
          ${decrypt_e2e_functions})
set_tests_properties(tst_decrypt_e2e PROPERTIES TIMEOUT 300
  ENVIRONMENT "LC_ALL=C.UTF-8;TZ=UTC;TMPDIR=${SUITE_TEST_TMP};HOME=${SUITE_TEST_TMP};DBUS_SESSION_BUS_ADDRESS=disabled:;PYTHONDONTWRITEBYTECODE=1")
