# Quitting every engine-hosting program at any moment, and no core dump of a program
# that holds secrets: the real programs in a temporary installation.
suite_test(tst_programquit SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_programquit.cpp
  LIBRARIES Qt6::Gui
  PROGRAMS sign_program verify_program options_program encrypt_program decrypt_program
           timestamp_program folioscope_program listkeeper_program updater_program
           gearloft_program tumbrel_program inkrill_tool)
target_include_directories(tst_programquit PRIVATE ${CMAKE_SOURCE_DIR}/sign/pdf/tests)
# Some forty runs of real programs, each waiting on the state it needs.
set_tests_properties(tst_programquit PROPERTIES TIMEOUT 900)
