# Tests of the encryption wizard: its rules as tables, the bridge over the real
# interpreter and stand-in engine, the wizard's pages driven in process, and the
# program from outside under its own X server.
suite_test(tst_encryptrules SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_encryptrules.cpp
  LIBRARIES encryptlib)
suite_test(tst_encryptbridge SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_encryptbridge.cpp
  ${CMAKE_CURRENT_LIST_DIR}/bridgefixture.h LIBRARIES encryptlib)
suite_test(tst_encryptbridgenoengine SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_encryptbridgenoengine.cpp
  ${CMAKE_CURRENT_LIST_DIR}/bridgefixture.h LIBRARIES encryptlib)
suite_test(tst_encryptwizard SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_encryptwizard.cpp
  LIBRARIES encryptlib)

# encrypt.exe from outside under Xvfb: exit codes, runs over files and a tree checked by
# openssl, a quit during the run.
suite_command_test(e2e_encrypt KIND end-to-end
  COMMAND ${CMAKE_CURRENT_LIST_DIR}/e2e_encrypt.sh ${SUITE_DIR} ${SUITE_TEST_TMP})
