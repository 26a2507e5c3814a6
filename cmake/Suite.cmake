# Helpers shared by every folder of the suite.

# Everything the installation's Commons folder needs is a dependency of this target.
add_custom_target(suite_commons_files ALL)

# Our own code builds with these warnings; a target gets them by linking this (the common
# library passes them on to everything built on it).
add_library(suite_warnings INTERFACE)
target_compile_options(suite_warnings INTERFACE -Wall -Wextra)

# suite_forms(<target>)
# Compiles the target's .ui forms one by one into ui_NAME.h, each header depending on its
# form alone. (AUTOUIC makes every form header a by-product of the target's one autogen
# step, which reruns on any source edit: every object that used a form was rebuilt.)
function(suite_forms target)
  get_target_property(forms ${target} SOURCES)
  list(FILTER forms INCLUDE REGEX "\\.ui$")
  if(forms)
    qt_wrap_ui(headers ${forms})
    target_sources(${target} PRIVATE ${headers})
    target_include_directories(${target} PRIVATE ${CMAKE_CURRENT_BINARY_DIR})
  endif()
endfunction()

# suite_program(NAME <file name without .exe> LIBRARIES <libs...> [SOURCES main.cpp])
# Builds bin/NAME.exe of the installation. Programs are a static library plus a thin main.
function(suite_program target)
  cmake_parse_arguments(P "" "NAME" "SOURCES;LIBRARIES" ${ARGN})
  if(NOT P_SOURCES)
    set(P_SOURCES main.cpp)
  endif()
  add_executable(${target} ${P_SOURCES})
  target_link_libraries(${target} PRIVATE ${P_LIBRARIES} suite_warnings)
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
  target_link_libraries(${target} PRIVATE testsupport Qt6::Test ${T_LIBRARIES} suite_warnings)
  set_target_properties(${target} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${SUITE_TESTS_BIN})
  add_dependencies(${target} suite_commons_files ${T_PROGRAMS})
  add_test(NAME ${target} COMMAND ${target})
  set_tests_properties(${target} PROPERTIES
    TIMEOUT 300
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;LC_ALL=C.UTF-8;LANG=C.UTF-8;TZ=UTC;TMPDIR=${SUITE_TEST_TMP};HOME=${SUITE_TEST_TMP};PYTHONPATH=${SUITE_COMMONS}/engine;PYTHONDONTWRITEBYTECODE=1;DBUS_SESSION_BUS_ADDRESS=disabled:;QT_LOGGING_RULES=*.debug=false;${T_ENVIRONMENT}")
endfunction()

# suite_program_folder(<library> PROGRAM <target> NAME <file name without .exe>
#   LINKS <libraries...> [EXCLUDE <sources...>] [PROGRAM_SOURCES <sources...>]
#   [RCC <name> <file.qrc>] [TRANSLATIONS <name>] [LUPDATE <.ts files...>])
# A program folder: every .h, .cpp and .ui of the folder but main.cpp (and EXCLUDE) as the
# static library, bin/NAME.exe on main.cpp (and PROGRAM_SOURCES), Commons/rcc/<name>.rcc,
# the translations from i18n/<name>_LANG.ts, and a "<name>_lupdate" target that
# refreshes the named .ts files from the library's sources (run by hand).
function(suite_program_folder library)
  cmake_parse_arguments(F "" "PROGRAM;NAME;TRANSLATIONS"
    "LINKS;EXCLUDE;PROGRAM_SOURCES;RCC;LUPDATE" ${ARGN})
  set(dir ${CMAKE_CURRENT_SOURCE_DIR})
  file(GLOB sources CONFIGURE_DEPENDS ${dir}/*.h ${dir}/*.cpp ${dir}/*.ui)
  list(REMOVE_ITEM sources ${dir}/main.cpp ${F_EXCLUDE})
  add_library(${library} STATIC ${sources})
  target_include_directories(${library} PUBLIC ${dir})
  target_link_libraries(${library} PUBLIC ${F_LINKS} PRIVATE suite_warnings)
  suite_forms(${library})

  suite_program(${F_PROGRAM} NAME ${F_NAME} LIBRARIES ${library}
    SOURCES ${dir}/main.cpp ${F_PROGRAM_SOURCES})
  if(F_RCC)
    list(GET F_RCC 0 rcc_name)
    list(GET F_RCC 1 qrc)
    suite_resources(${rcc_name} QRC ${dir}/${qrc})
  endif()
  if(F_TRANSLATIONS)
    suite_translations(${F_TRANSLATIONS} TS ${dir}/i18n/${F_TRANSLATIONS}_en.ts
                                            ${dir}/i18n/${F_TRANSLATIONS}_it.ts)
  endif()
  if(F_LUPDATE)
    list(TRANSFORM F_LUPDATE PREPEND ${dir}/)
    add_custom_target(${F_TRANSLATIONS}_lupdate
      COMMAND Qt6::lupdate -silent -locations none -no-obsolete ${sources} -ts ${F_LUPDATE}
      VERBATIM)
  endif()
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
