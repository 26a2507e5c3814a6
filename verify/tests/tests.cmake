# Tests of the verification program's records, texts and engine worker, and of the
# stand-in verification engine on files signed by the stand-in and by outside tools.
suite_test(tst_verifyrecords SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_verifyrecords.cpp
  LIBRARIES verifycore)
suite_test(tst_verifytexts SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_verifytexts.cpp
  LIBRARIES verifycore)
suite_test(tst_engineanswers SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_engineanswers.cpp
  LIBRARIES verifycore)
suite_test(tst_verificationrun SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_verificationrun.cpp
  LIBRARIES verifycore)
suite_test(tst_verifythread SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_verifythread.cpp
  LIBRARIES verifycore)
# The stand-in engine runs in the interpreter of Debian, as in the programs. A test of the
# stand-in: `-L engine` runs it with the others.
suite_command_test(test_verify_module FOLDER engine
  COMMAND ${Python3_EXECUTABLE} ${CMAKE_CURRENT_LIST_DIR}/test_verify_module.py)
suite_test(tst_verifyparts SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_verifyparts.cpp
  LIBRARIES verifylib)
# The real verify.exe over the stand-in engine, on samples the signing stand-in signs.
suite_test(tst_verify_program SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_verify_program.cpp
  PROGRAMS verify_program inkrill_tool brackwen_tool folioscope_program)
target_compile_definitions(tst_verify_program PRIVATE
  PYTHON_EXECUTABLE="${Python3_EXECUTABLE}"
  MAKE_SAMPLES="${CMAKE_CURRENT_LIST_DIR}/make_samples.py")
target_link_libraries(tst_verify_program PRIVATE Qt6::Network)
