# Tests of the installer: the password dialog, the load statuses and the step chain as
# tables through the real worker and the stand-in engine; Gearloft.exe from outside
# under Xvfb.
suite_test(tst_gearloft
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_gearloft.cpp
  LIBRARIES gearloftlib)
