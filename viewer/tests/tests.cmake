# Tests of the viewer: its rules as tables, and the window with its socket over pages
# rendered by the real Inkrill.exe.
suite_test(tst_folioscope
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_folioscope.cpp
  LIBRARIES folioscopelib
  PROGRAMS inkrill_tool_for_tests)
target_include_directories(tst_folioscope PRIVATE ${CMAKE_SOURCE_DIR}/sign/pdf/tests)
