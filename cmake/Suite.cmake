# Helpers shared by every folder of the suite.

# Everything the installation's Commons folder needs is a dependency of this target.
add_custom_target(suite_commons_files ALL)

# suite_program(NAME <file name without .exe> LIBRARIES <libs...> [SOURCES main.cpp])
# Builds bin/NAME.exe of the installation. Programs are a static library plus a thin main.
function(suite_program target)
  cmake_parse_arguments(P "" "NAME" "SOURCES;LIBRARIES" ${ARGN})
  if(NOT P_SOURCES)
    set(P_SOURCES main.cpp)
  endif()
  add_executable(${target} ${P_SOURCES})
  target_link_libraries(${target} PRIVATE ${P_LIBRARIES})
  # A program records only the shared libraries it uses: one without engine code
  # loads no libpython.
  target_link_options(${target} PRIVATE -Wl,--as-needed)
  set_target_properties(${target} PROPERTIES
    OUTPUT_NAME ${P_NAME}
    SUFFIX ".exe"
    RUNTIME_OUTPUT_DIRECTORY ${SUITE_BIN})
  add_dependencies(${target} suite_commons_files)
endfunction()

# suite_test(NAME SOURCES <files...> LIBRARIES <libs...> [PROGRAMS <targets...>] [ENVIRONMENT <VAR=value...>])
# A Qt Test binary registered with CTest, run offscreen against the installation's engine.
function(suite_test target)
  cmake_parse_arguments(T "" "" "SOURCES;LIBRARIES;PROGRAMS;ENVIRONMENT" ${ARGN})
  add_executable(${target} ${T_SOURCES})
  target_link_libraries(${target} PRIVATE testsupport Qt6::Test ${T_LIBRARIES})
  set_target_properties(${target} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${SUITE_TESTS_BIN})
  add_dependencies(${target} suite_commons_files ${T_PROGRAMS})
  add_test(NAME ${target} COMMAND ${target})
  set_tests_properties(${target} PROPERTIES
    TIMEOUT 300
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;LC_ALL=C.UTF-8;LANG=C.UTF-8;TZ=UTC;TMPDIR=${SUITE_TEST_TMP};HOME=${SUITE_TEST_TMP};PYTHONPATH=${SUITE_COMMONS}/engine;PYTHONDONTWRITEBYTECODE=1;DBUS_SESSION_BUS_ADDRESS=disabled:;QT_LOGGING_RULES=*.debug=false;${T_ENVIRONMENT}")
endfunction()

# suite_resources(NAME <program name> QRC <file.qrc>)
# Compiles a program's resource collection into Commons/rcc/NAME.rcc.
function(suite_resources name)
  cmake_parse_arguments(R "" "QRC" "" ${ARGN})
  qt_add_binary_resources(${name}_rcc ${R_QRC} DESTINATION ${SUITE_COMMONS}/rcc/${name}.rcc)
  add_dependencies(suite_commons_files ${name}_rcc)
endfunction()

# suite_copy_tree(TARGET <target> SOURCE <dir> DESTINATION <dir>)
# Copies every file of a source tree into the installation whenever it changes.
function(suite_copy_tree)
  cmake_parse_arguments(C "" "TARGET;SOURCE;DESTINATION" "EXCLUDE" ${ARGN})
  file(GLOB_RECURSE files CONFIGURE_DEPENDS RELATIVE ${C_SOURCE} ${C_SOURCE}/*)
  set(outputs)
  foreach(f ${files})
    if(f MATCHES "CMakeLists.txt$" OR f MATCHES "__pycache__" OR f MATCHES "\\.pyc$")
      continue()
    endif()
    set(excluded FALSE)
    foreach(pattern ${C_EXCLUDE})
      if(f MATCHES "${pattern}")
        set(excluded TRUE)
      endif()
    endforeach()
    if(excluded)
      continue()
    endif()
    add_custom_command(OUTPUT ${C_DESTINATION}/${f}
      COMMAND ${CMAKE_COMMAND} -E copy_if_different ${C_SOURCE}/${f} ${C_DESTINATION}/${f}
      DEPENDS ${C_SOURCE}/${f} VERBATIM)
    list(APPEND outputs ${C_DESTINATION}/${f})
  endforeach()
  add_custom_target(${C_TARGET} ALL DEPENDS ${outputs})
  add_dependencies(suite_commons_files ${C_TARGET})
endfunction()
