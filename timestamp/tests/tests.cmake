# Tests of the time-stamp program: its forms, names and texts; the window and its bridge
# on the real interpreter and the stand-in engine, each output checked by openssl or pdfsig.
set(timestamp_tests_dir ${CMAKE_CURRENT_LIST_DIR})
suite_test(tst_timestampforms SOURCES ${timestamp_tests_dir}/tst_timestampforms.cpp
  LIBRARIES timestamplib)
suite_test(tst_timestampwindow SOURCES ${timestamp_tests_dir}/tst_timestampwindow.cpp
  LIBRARIES timestamplib)
# The same window tests on the day before the legal date and on the day itself (libfaketime
# is preloaded, which AddressSanitizer's runtime does not allow).
if(NOT SUITE_SANITIZE)
foreach(day 2010-08-31 2010-09-01)
  add_test(NAME tst_timestampwindow_${day} COMMAND tst_timestampwindow)
  set_tests_properties(tst_timestampwindow_${day} PROPERTIES TIMEOUT 120
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;LC_ALL=C.UTF-8;TZ=UTC;TMPDIR=${SUITE_TEST_TMP};HOME=${SUITE_TEST_TMP};DBUS_SESSION_BUS_ADDRESS=disabled:;LD_PRELOAD=/usr/lib/x86_64-linux-gnu/faketime/libfaketime.so.1;FAKETIME=@${day} 12:00:00;FAKETIME_DONT_FAKE_MONOTONIC=1")
endforeach()
endif()
suite_test(tst_timestamp SOURCES ${timestamp_tests_dir}/tst_timestamp.cpp LIBRARIES timestamplib)
