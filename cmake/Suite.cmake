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
# A form's UIC_OPTIONS source property is passed to uic (e.g. -a, for a form whose
# window connects its own slots instead of having them looked up by name).
function(suite_forms target)
  get_target_property(forms ${target} SOURCES)
  list(FILTER forms INCLUDE REGEX "\\.ui$")
  foreach(form IN LISTS forms)
    get_source_file_property(options ${form} UIC_OPTIONS)
    if(NOT options)
      set(options)
    endif()
    qt_wrap_ui(headers ${form} OPTIONS ${options})
  endforeach()
  if(forms)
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
    RUNTIME_OUTPUT_DIRECTORY ${SUITE_BIN}
    # The interpreter library lies in the installation's Commons/lib, wherever the
    # installation is.
    BUILD_RPATH "\$ORIGIN/../Commons/lib")
  add_dependencies(${target} suite_commons_files)
endfunction()

# What every test process sees: a pinned locale and time zone, the build's temporary
# folder as TMPDIR and HOME, the installation's engine, no session bus, no debug output.
set(SUITE_TEST_ENVIRONMENT
  "LC_ALL=C.UTF-8;LANG=C.UTF-8;TZ=UTC;TMPDIR=${SUITE_TEST_TMP};HOME=${SUITE_TEST_TMP};PYTHONPATH=${SUITE_COMMONS}/engine;PYTHONDONTWRITEBYTECODE=1;DBUS_SESSION_BUS_ADDRESS=disabled:;QT_LOGGING_RULES=*.debug=false")

# suite_command_test(NAME COMMAND <command...> [KIND unit|program|end-to-end] [XVFB]
#                    [OFFSCREEN] [TIMEOUT <seconds>] [ENVIRONMENT <VAR=value...>]
#                    [FOLDER <folder>])
# A test that runs a command with the shared test environment. XVFB runs it under an X
# server of its own, OFFSCREEN sets Qt's offscreen platform. Its labels are the folder it
# belongs to (sign, commons, engine, ...: `ctest -L sign`; FOLDER when that is not the
# folder it is declared in) and its kind, unit by default.
function(suite_command_test name)
  cmake_parse_arguments(T "XVFB;OFFSCREEN" "KIND;TIMEOUT;FOLDER" "COMMAND;ENVIRONMENT" ${ARGN})
  if(NOT T_KIND)
    set(T_KIND unit)
  endif()
  if(NOT T_KIND MATCHES "^(unit|program|end-to-end)$")
    message(FATAL_ERROR "suite_command_test(${name}): unknown kind '${T_KIND}'")
  endif()
  if(NOT T_TIMEOUT)
    set(T_TIMEOUT 300)
  endif()
  # The sanitizers make a run some times slower, and a loaded machine slower still.
  if(SUITE_SANITIZE)
    math(EXPR T_TIMEOUT "${T_TIMEOUT} * 3")
  endif()
  set(command ${T_COMMAND})
  if(T_XVFB)
    set(command ${CMAKE_SOURCE_DIR}/scripts/xvfb-exec ${command})
  endif()
  set(environment ${SUITE_TEST_ENVIRONMENT})
  if(T_OFFSCREEN)
    list(APPEND environment QT_QPA_PLATFORM=offscreen)
  endif()
  list(APPEND environment ${T_ENVIRONMENT})
  # QtTest's own watchdog (300 s by default, counted here over the whole run, not per
  # function) would end a slow run that ctest still gives time to: it fires just before
  # ctest's bound, with its stack trace.
  math(EXPR watchdog "(${T_TIMEOUT} - 10) * 1000")
  list(APPEND environment QTEST_FUNCTION_TIMEOUT=${watchdog})
  file(RELATIVE_PATH folder ${CMAKE_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
  string(REGEX REPLACE "/.*" "" folder "${folder}")
  if(T_FOLDER)
    set(folder ${T_FOLDER})
  endif()
  add_test(NAME ${name} COMMAND ${command})
  set_tests_properties(${name} PROPERTIES
    TIMEOUT ${T_TIMEOUT}
    LABELS "${folder};${T_KIND}"
    ENVIRONMENT "${environment}")
endfunction()

# suite_test(NAME SOURCES <files...> LIBRARIES <libs...> [PROGRAMS <targets...>]
#            [KIND <kind>] [TIMEOUT <seconds>] [ENVIRONMENT <VAR=value...>] [NO_TEST])
# A Qt Test binary registered with CTest, run offscreen against the installation's engine.
# It is of kind "program" when it starts a program of the suite (a *_program target among
# PROGRAMS), else "unit", unless KIND says otherwise. NO_TEST builds the binary only, for
# tests that run it with arguments of their own (suite_command_test).
function(suite_test target)
  cmake_parse_arguments(T "NO_TEST" "KIND;TIMEOUT" "SOURCES;LIBRARIES;PROGRAMS;ENVIRONMENT" ${ARGN})
  add_executable(${target} ${T_SOURCES})
  target_link_libraries(${target} PRIVATE testsupport Qt6::Test ${T_LIBRARIES} suite_warnings)
  set_target_properties(${target} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${SUITE_TESTS_BIN})
  add_dependencies(${target} suite_commons_files ${T_PROGRAMS})
  if(T_NO_TEST)
    return()
  endif()
  if(NOT T_KIND)
    set(programs ${T_PROGRAMS})
    list(FILTER programs INCLUDE REGEX "_program$")
    if(programs)
      set(T_KIND program)
    else()
      set(T_KIND unit)
    endif()
  endif()
  set(timeout)
  if(T_TIMEOUT)
    set(timeout TIMEOUT ${T_TIMEOUT})
  endif()
  suite_command_test(${target} COMMAND ${target} OFFSCREEN KIND ${T_KIND} ${timeout}
    ENVIRONMENT ${T_ENVIRONMENT})
endfunction()

# suite_program_folder(<library> PROGRAM <target> NAME <file name without .exe>
#   LINKS <libraries...> [EXCLUDE <sources...>] [PROGRAM_SOURCES <sources...>]
#   [RCC <name> <file.qrc>] [PIXELS <resource paths...>] [TRANSLATIONS <name>]
#   [CATALOGUES <.ts files...>] [LUPDATE <.ts files...>])
# A program folder: every .h, .cpp and .ui of the folder but main.cpp (and EXCLUDE) as the
# static library, bin/NAME.exe on main.cpp (and PROGRAM_SOURCES), Commons/rcc/<name>.rcc,
# with the decoded pixels of the PIXELS pictures beside them (suite_resources),
# the translations from i18n/<name>_LANG.ts (with CATALOGUES, the English catalogues of
# folders it shares with other programs, as sign/pdf's), and a "<name>_lupdate" target that
# refreshes the named .ts files from the library's sources (run by hand).
function(suite_program_folder library)
  cmake_parse_arguments(F "" "PROGRAM;NAME;TRANSLATIONS"
    "LINKS;EXCLUDE;PROGRAM_SOURCES;RCC;PIXELS;LUPDATE;CATALOGUES" ${ARGN})
  set(dir ${CMAKE_CURRENT_SOURCE_DIR})
  file(GLOB sources CONFIGURE_DEPENDS ${dir}/*.h ${dir}/*.cpp ${dir}/*.ui)
  list(REMOVE_ITEM sources ${dir}/main.cpp ${F_EXCLUDE})
  add_library(${library} STATIC ${sources})
  target_include_directories(${library} PUBLIC ${dir})
  target_link_libraries(${library} PUBLIC ${F_LINKS} PRIVATE suite_warnings)
  suite_forms(${library})

  suite_program(${F_PROGRAM} NAME ${F_NAME} LIBRARIES ${library}
    SOURCES ${dir}/main.cpp ${F_PROGRAM_SOURCES})
  # The dynamic loader looks each symbol up through the libraries in the order they are
  # recorded, and nearly every lookup of a window program ends in Qt or in the C and C++
  # runtimes: those first, then the interpreter and the X libraries, make its start-up
  # cheaper. (The sanitizers' runtime has to come first: left alone there.)
  if(NOT SUITE_SANITIZE)
    target_link_options(${F_PROGRAM} PRIVATE
      "SHELL:-Wl,--push-state,--no-as-needed $<TARGET_LINKER_FILE:Qt6::Widgets> $<TARGET_LINKER_FILE:Qt6::Gui> $<TARGET_LINKER_FILE:Qt6::Core> -lstdc++ -lgcc_s -l:libc.so.6 -Wl,--pop-state")
  endif()
  if(F_RCC)
    list(GET F_RCC 0 rcc_name)
    list(GET F_RCC 1 qrc)
    suite_resources(${rcc_name} QRC ${dir}/${qrc} PIXELS ${F_PIXELS})
  endif()
  if(F_TRANSLATIONS)
    suite_translations(${F_TRANSLATIONS} TS ${dir}/i18n/${F_TRANSLATIONS}_en.ts
                                            ${dir}/i18n/${F_TRANSLATIONS}_it.ts ${F_CATALOGUES})
  endif()
  if(F_LUPDATE)
    list(TRANSFORM F_LUPDATE PREPEND ${dir}/)
    add_custom_target(${F_TRANSLATIONS}_lupdate
      COMMAND Qt6::lupdate -silent -locations none -no-obsolete ${sources} -ts ${F_LUPDATE}
      VERBATIM)
  endif()
endfunction()

# suite_resources(NAME <program name> QRC <file.qrc> [PIXELS <resource paths...>])
# Compiles a program's resource collection into Commons/rcc/NAME.rcc. Each PIXELS picture
# (as the program names it, "res/logo.png") gets its decoded pixels beside it,
# "res/logo.png.pixels", which resourcePixmap copies into place instead of decoding the
# picture: for the pictures of a first frame. They are read from the collection itself,
# as the program reads them, and stored uncompressed (inflating would cost what they save).
function(suite_resources name)
  cmake_parse_arguments(R "" "QRC" "PIXELS" ${ARGN})
  set(rcc ${SUITE_COMMONS}/rcc/${name}.rcc)
  if(NOT R_PIXELS)
    qt_add_binary_resources(${name}_rcc ${R_QRC} DESTINATION ${rcc})
    add_dependencies(suite_commons_files ${name}_rcc)
    return()
  endif()
  set(plain ${CMAKE_CURRENT_BINARY_DIR}/${name}_pictures.rcc)
  qt_add_binary_resources(${name}_pictures_rcc ${R_QRC} DESTINATION ${plain})
  set(folder ${CMAKE_CURRENT_BINARY_DIR}/${name}_pixels)
  set(companions)
  set(entries)
  foreach(path ${R_PIXELS})
    list(APPEND companions ${folder}/${path}.pixels)
    string(APPEND entries
      "    <file alias=\"${path}.pixels\" compression-algorithm=\"none\">${folder}/${path}.pixels</file>\n")
  endforeach()
  add_custom_command(OUTPUT ${companions}
    COMMAND pixels_tool ${plain} ${folder} ${R_PIXELS}
    DEPENDS ${plain} pixels_tool VERBATIM)
  set(pixels_qrc ${CMAKE_CURRENT_BINARY_DIR}/${name}_pixels.qrc)
  file(CONFIGURE OUTPUT ${pixels_qrc} CONTENT
    "<RCC>\n  <qresource prefix=\"/\">\n${entries}  </qresource>\n</RCC>\n")
  qt_add_binary_resources(${name}_rcc ${R_QRC} ${pixels_qrc} DESTINATION ${rcc})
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
