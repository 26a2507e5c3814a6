# The signing program: its classes as the library signlib, and sign.exe on a thin main.
file(GLOB signlib_sources CONFIGURE_DEPENDS
  ${CMAKE_CURRENT_LIST_DIR}/*.h
  ${CMAKE_CURRENT_LIST_DIR}/*.cpp
  ${CMAKE_CURRENT_LIST_DIR}/*.ui)
list(REMOVE_ITEM signlib_sources ${CMAKE_CURRENT_LIST_DIR}/main.cpp)
add_library(signlib STATIC ${signlib_sources})
target_include_directories(signlib PUBLIC ${CMAKE_CURRENT_LIST_DIR})
target_link_libraries(signlib PUBLIC commons signpdfwidget Qt6::Widgets)

suite_program(sign_program NAME sign LIBRARIES signlib SOURCES ${CMAKE_CURRENT_LIST_DIR}/main.cpp)
add_dependencies(sign_program brackwen_tool)

include(${CMAKE_CURRENT_LIST_DIR}/tests/tests.cmake)

# The program's pictures and style sheets, and its translations, in the shared folder.
suite_resources(sign QRC ${CMAKE_CURRENT_LIST_DIR}/sign.qrc)
suite_translations(sign TS ${CMAKE_CURRENT_LIST_DIR}/i18n/sign_en.ts
                           ${CMAKE_CURRENT_LIST_DIR}/i18n/sign_it.ts)
# Refreshes sign/i18n/*.ts from the program's sources (run by hand).
add_custom_target(sign_lupdate
  COMMAND Qt6::lupdate -silent -locations none -no-obsolete ${signlib_sources}
          -ts ${CMAKE_CURRENT_LIST_DIR}/i18n/sign_en.ts ${CMAKE_CURRENT_LIST_DIR}/i18n/sign_it.ts
  VERBATIM)
