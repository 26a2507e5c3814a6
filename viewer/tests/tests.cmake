# Tests of the viewer: its rules as tables, and the window with its socket over pages
# rendered by the real Inkrill.exe.
suite_test(tst_folioscope
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_folioscope.cpp
  LIBRARIES folioscopelib Qt6::Network
  PROGRAMS inkrill_tool_for_tests)
target_include_directories(tst_folioscope PRIVATE ${CMAKE_SOURCE_DIR}/sign/pdf/tests)
target_compile_definitions(tst_folioscope PRIVATE
  SIGN_DEMO_PDF="${CMAKE_CURRENT_LIST_DIR}/sign_demo_pdf.py")

# The real Folioscope.exe over the stand-in engine, its socket reached from outside.
suite_test(tst_folioscope_program
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_folioscope_program.cpp
  PROGRAMS folioscope_program inkrill_tool)
target_include_directories(tst_folioscope_program PRIVATE ${CMAKE_SOURCE_DIR}/sign/pdf/tests)
target_link_libraries(tst_folioscope_program PRIVATE Qt6::Network Qt6::Gui)
