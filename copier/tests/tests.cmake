# Tests of the copier: the script language and its runs as tables through the real copy
# thread, the CD-ROM update with the installation's mkisofs.exe and Quillby.exe, the
# dialog, and Ferrish.exe started from outside.
suite_test(tst_ferrish
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_ferrish.cpp
  LIBRARIES ferrishlib
  PROGRAMS ferrish_program)
