# The programs from outside with inputs that are no regular file, names that are not
# UTF-8 and unknown options: exit code and the one line on standard error.
suite_test(tst_inputfiles SOURCES tst_inputfiles.cpp
  PROGRAMS sign_program verify_program encrypt_program tumbrel_program)
