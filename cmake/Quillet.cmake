# Helpers shared by every folder's target.

function(quillet_warnings target)
  get_target_property(type ${target} TYPE)
  if(type STREQUAL "INTERFACE_LIBRARY")
    return()
  endif()
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor
    -Wsuggest-override -Wimplicit-fallthrough -Wformat=2
    # GCC 12 reports a false overlap inside libstdc++ when a literal is added to a string at -O3
    # (GCC bug 105329); the warning says nothing about our code. Clang has no such warning.
    $<$<CXX_COMPILER_ID:GNU>:-Wno-restrict>)
  if(QUILLET_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()

if(QUILLET_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()

# quillet_library(name folder deps... [EXCLUDE file...] [ONLY file...]): one static library
# per folder, holding every .cpp and .h of the folder (or only the files named); the deps state
# which folders it may use. The include-edge check (CheckIncludes.cmake) holds every file to
# them.
function(quillet_library name dir)
  cmake_parse_arguments(QL "" "" "EXCLUDE;ONLY" ${ARGN})
  if(QL_ONLY)
    list(TRANSFORM QL_ONLY PREPEND ${CMAKE_SOURCE_DIR}/${dir}/ OUTPUT_VARIABLE srcs)
  else()
    file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${dir}/*.cpp ${CMAKE_SOURCE_DIR}/${dir}/*.h)
  endif()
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
  set_property(GLOBAL APPEND PROPERTY QUILLET_LIBRARIES ${name})
  set_property(GLOBAL PROPERTY QUILLET_FILES_${name} "${srcs}")
  set_property(GLOBAL PROPERTY QUILLET_DEPS_${name} "${QL_UNPARSED_ARGUMENTS}")
endfunction()

# Writes the libraries, their files and their deps for the include-edge check; call after the
# last quillet_library.
function(quillet_write_include_edges file)
  get_property(libs GLOBAL PROPERTY QUILLET_LIBRARIES)
  get_property(qt GLOBAL PROPERTY QUILLET_QT_LIBRARIES)
  set(out "set(QE_LIBRARIES \"${libs}\")\nset(QE_QT_LIBRARIES \"${qt}\")\n")
  foreach(lib ${libs})
    get_property(files GLOBAL PROPERTY QUILLET_FILES_${lib})
    get_property(deps GLOBAL PROPERTY QUILLET_DEPS_${lib})
    string(APPEND out "set(QE_FILES_${lib} \"${files}\")\nset(QE_DEPS_${lib} \"${deps}\")\n")
  endforeach()
  file(WRITE ${file} "${out}")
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
