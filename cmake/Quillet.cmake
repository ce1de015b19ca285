# Helpers shared by every folder's target.

function(quillet_warnings target)
  get_target_property(type ${target} TYPE)
  if(type STREQUAL "INTERFACE_LIBRARY")
    return()
  endif()
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor
    -Wsuggest-override -Wimplicit-fallthrough -Wformat=2
    # GCC 12 reports a false overlap inside libstdc++ when a literal is added to a string at -O3
    # (GCC bug 105329); the warning says nothing about our code.
    -Wno-restrict)
  if(QUILLET_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()

if(QUILLET_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()

# quillet_library(name folder deps... [EXCLUDE file...]): one static library per folder,
# holding every .cpp of the folder; the deps state which folders it may use.
function(quillet_library name dir)
  cmake_parse_arguments(QL "" "" "EXCLUDE" ${ARGN})
  file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${dir}/*.cpp ${CMAKE_SOURCE_DIR}/${dir}/*.h)
  foreach(ex ${QL_EXCLUDE})
    list(REMOVE_ITEM srcs ${CMAKE_SOURCE_DIR}/${dir}/${ex})
  endforeach()
  set(cpps ${srcs})
  list(FILTER cpps INCLUDE REGEX "\\.cpp$")
  if(cpps)
    add_library(${name} STATIC ${srcs})
    target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR}/${dir} ${CMAKE_SOURCE_DIR})
    target_link_libraries(${name} PUBLIC ${QL_UNPARSED_ARGUMENTS})
    quillet_warnings(${name})
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${CMAKE_SOURCE_DIR}/${dir} ${CMAKE_SOURCE_DIR})
    target_link_libraries(${name} INTERFACE ${QL_UNPARSED_ARGUMENTS})
  endif()
endfunction()

# quillet_test(name LIBS libs... SOURCES files...): a GoogleTest executable run by ctest.
# Tests that touch Qt link quillet_test_main (creates the QApplication, offscreen).
function(quillet_test name)
  cmake_parse_arguments(QT "" "" "LIBS;SOURCES" ${ARGN})
  add_executable(${name} ${QT_SOURCES})
  target_link_libraries(${name} PRIVATE ${QT_LIBS} GTest::gtest GTest::gmock)
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR}/tests)
  target_compile_definitions(${name} PRIVATE QUILLET_SOURCE_DIR="${CMAKE_SOURCE_DIR}"
                                             QUILLET_BINARY_DIR="${CMAKE_BINARY_DIR}")
  quillet_warnings(${name})
  gtest_discover_tests(${name} PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen"
                       DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60)
endfunction()
