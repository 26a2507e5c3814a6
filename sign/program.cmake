# The signing program: its classes as the library signlib, and sign.exe on a thin main.
file(GLOB signlib_sources CONFIGURE_DEPENDS
  ${CMAKE_CURRENT_LIST_DIR}/*.h
  ${CMAKE_CURRENT_LIST_DIR}/*.cpp
  ${CMAKE_CURRENT_LIST_DIR}/*.ui)
list(REMOVE_ITEM signlib_sources ${CMAKE_CURRENT_LIST_DIR}/main.cpp)
add_library(signlib STATIC ${signlib_sources})
target_include_directories(signlib PUBLIC ${CMAKE_CURRENT_LIST_DIR})
target_link_libraries(signlib PUBLIC commons Qt6::Widgets)

suite_program(sign_program NAME sign LIBRARIES signlib SOURCES ${CMAKE_CURRENT_LIST_DIR}/main.cpp)
add_dependencies(sign_program brackwen_tool)

include(${CMAKE_CURRENT_LIST_DIR}/tests/tests.cmake)
