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
  suite_command_test(tst_timestampwindow_${day} OFFSCREEN COMMAND tst_timestampwindow
    ENVIRONMENT "LD_PRELOAD=/usr/lib/x86_64-linux-gnu/faketime/libfaketime.so.1"
                "FAKETIME=@${day} 12:00:00" FAKETIME_DONT_FAKE_MONOTONIC=1)
endforeach()
endif()
suite_test(tst_timestamp SOURCES ${timestamp_tests_dir}/tst_timestamp.cpp LIBRARIES timestamplib)
