# Tests of the signing program: the real sign.exe and its command line, and the engine
# bridge on its worker thread through the real interpreter and the stand-in engine.
suite_test(tst_signprogram SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_signprogram.cpp LIBRARIES signlib
  PROGRAMS sign_program brackwen_tool)
suite_test(tst_receiver SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_receiver.cpp LIBRARIES signlib
  PROGRAMS inkrill_tool_for_tests)
suite_test(tst_receivernoengine SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_receivernoengine.cpp LIBRARIES signlib)
suite_test(tst_signwizard SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_signwizard.cpp LIBRARIES signlib)
# Each row starts the real program: under the sanitizers on a loaded machine, minutes.
suite_test(tst_signwizardprogram SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_signwizardprogram.cpp
  LIBRARIES signlib PROGRAMS sign_program TIMEOUT 900)
suite_test(tst_pdfpages SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_pdfpages.cpp LIBRARIES signlib
  PROGRAMS inkrill_tool_for_tests)
# A look at the two PAdES pages on screen (under Xvfb): not a test.
add_executable(showpdfpages ${CMAKE_CURRENT_LIST_DIR}/showpdfpages.cpp)
target_link_libraries(showpdfpages PRIVATE signlib)
set_target_properties(showpdfpages PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${SUITE_TESTS_BIN})
add_dependencies(showpdfpages inkrill_tool_for_tests suite_commons_files)
suite_test(tst_xadesoptions SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_xadesoptions.cpp LIBRARIES signlib)
# Not a test: page 12 on screen, for a screenshot under Xvfb.
add_executable(show_xadesoptions ${CMAKE_CURRENT_LIST_DIR}/show_xadesoptions.cpp)
target_link_libraries(show_xadesoptions PRIVATE signlib)
set_target_properties(show_xadesoptions PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${SUITE_TESTS_BIN})
# The PIN and OTP page, the expiry alert, the policy and remote-account pages, the
# companion's PIN socket and the remote login, on a wizard without an engine.
suite_test(tst_signperiphery SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_signperiphery.cpp
  LIBRARIES signlib Qt6::Network)
# A look at those pages on screen (under Xvfb): not a test.
add_executable(showperiphery ${CMAKE_CURRENT_LIST_DIR}/showperiphery.cpp)
target_link_libraries(showperiphery PRIVATE signlib)
set_target_properties(showperiphery PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${SUITE_TESTS_BIN})
# The input page in a real wizard: its form, rules, output names, checks and request.
suite_test(tst_signinput SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_signinput.cpp LIBRARIES signlib)
# The input page's rules alone, as one table.
suite_test(tst_signinputrules SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_signinputrules.cpp
  LIBRARIES signlib)
# The run's output names, its per-file loop in the wizard, and the run's pages.
suite_test(tst_outputnaming SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_outputnaming.cpp LIBRARIES signlib)
suite_test(tst_signrun SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_signrun.cpp LIBRARIES signlib)
suite_test(tst_signpages SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_signpages.cpp LIBRARIES signlib)
# Runs of the real program, one test per scenario (each a test function, in an
# installation of its own) so that they run at once; the list is read from the source.
suite_test(tst_signrunprogram SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_signrunprogram.cpp
  LIBRARIES signlib PROGRAMS sign_program inkrill_tool NO_TEST)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
  ${CMAKE_CURRENT_LIST_DIR}/tst_signrunprogram.cpp)
file(STRINGS ${CMAKE_CURRENT_LIST_DIR}/tst_signrunprogram.cpp slots REGEX "^    void [A-Za-z0-9]+\\(\\)$")
list(TRANSFORM slots REPLACE "^    void ([A-Za-z0-9]+)\\(\\)$" "\\1")
list(REMOVE_ITEM slots initTestCase init cleanup cleanupTestCase)
list(FILTER slots EXCLUDE REGEX "_data$")
foreach(scenario ${slots})
  suite_command_test(tst_signrunprogram_${scenario} KIND program OFFSCREEN TIMEOUT 300
    COMMAND tst_signrunprogram ${scenario})
endforeach()
# Not a test: the progress, warning and result pages on screen, for a screenshot under Xvfb.
add_executable(showrunpages ${CMAKE_CURRENT_LIST_DIR}/showrunpages.cpp)
target_link_libraries(showrunpages PRIVATE signlib)
set_target_properties(showrunpages PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${SUITE_TESTS_BIN})
add_dependencies(showrunpages suite_commons_files)
