# Tests of the settings program: the command line, the document viewer, each option form
# against settings files, the wizard's handling of the configuration, the engine bridge
# through the real interpreter and the stand-in engine, and options.exe from outside.
set(options_tests_dir ${CMAKE_CURRENT_LIST_DIR})
suite_test(tst_optionscommandline SOURCES ${options_tests_dir}/tst_optionscommandline.cpp
  LIBRARIES optionslib)
suite_test(tst_docviewer SOURCES ${options_tests_dir}/tst_docviewer.cpp LIBRARIES optionslib)
suite_test(tst_optionsforms SOURCES ${options_tests_dir}/tst_optionsforms.cpp LIBRARIES optionslib)
suite_test(tst_signforms SOURCES ${options_tests_dir}/tst_signforms.cpp LIBRARIES optionslib)
suite_test(tst_optionswizard SOURCES ${options_tests_dir}/tst_optionswizard.cpp LIBRARIES optionslib)
suite_test(tst_optionsreceiver SOURCES ${options_tests_dir}/tst_optionsreceiver.cpp ${options_tests_dir}/bridgefixture.h
  LIBRARIES optionslib)
suite_test(tst_optionsnoengine SOURCES ${options_tests_dir}/tst_optionsnoengine.cpp ${options_tests_dir}/bridgefixture.h
  LIBRARIES optionslib)
suite_test(tst_optionspage SOURCES ${options_tests_dir}/tst_optionspage.cpp ${options_tests_dir}/messageboxes.h
  LIBRARIES optionslib)
suite_test(tst_optionsengine SOURCES ${options_tests_dir}/tst_optionsengine.cpp ${options_tests_dir}/bridgefixture.h
  ${options_tests_dir}/messageboxes.h LIBRARIES optionslib)
suite_test(tst_certificatesform SOURCES ${options_tests_dir}/tst_certificatesform.cpp LIBRARIES optionslib)
# options.exe and the programs that read what it writes (sign, Trellin), through their
# window probes.
suite_test(tst_optionsprogram SOURCES ${options_tests_dir}/tst_optionsprogram.cpp
  PROGRAMS options_program sign_program trellin_program TIMEOUT 600)

# Shows one form alone, for screenshots under Xvfb.
add_executable(options_formgallery ${options_tests_dir}/formgallery.cpp)
target_link_libraries(options_formgallery PRIVATE optionslib)
set_target_properties(options_formgallery PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${SUITE_TESTS_BIN})
target_compile_definitions(options_formgallery PRIVATE SUITE_COMMONS="${SUITE_COMMONS}")

# options.exe from outside under Xvfb: window titles and sizes, exit codes, profile
# files and the engine's call log.
suite_command_test(e2e_options KIND end-to-end
  COMMAND ${options_tests_dir}/e2e_options.sh ${SUITE_DIR} ${SUITE_TEST_TMP})
