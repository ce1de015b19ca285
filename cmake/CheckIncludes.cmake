# The include-edge check, run by ctest:
#   cmake -DEDGES=<build>/include-edges.cmake -DSOURCE_DIR=<source>
#         -DGENERATED_DIR=<build>/generated -P CheckIncludes.cmake
# Every file of a library may include headers of its own library and of the libraries it links
# (directly or through them), nothing else; only the Qt layer includes Qt headers. The table is
# the one target_link_libraries states (written by quillet_write_include_edges), so a forbidden
# include fails here even where the compiler would find the header. The headers the build writes
# (GENERATED_DIR: BuildInfo.h) hold constants only and belong to no library: any file may include
# them.
cmake_minimum_required(VERSION 3.25)
include(${EDGES})

foreach(lib ${QE_LIBRARIES})
  foreach(f ${QE_FILES_${lib}})
    set(owner_${f} ${lib})
  endforeach()
  set(seen ${lib})
  set(queue ${QE_DEPS_${lib}})
  while(queue)
    list(POP_FRONT queue dep)
    if(NOT dep IN_LIST seen)
      list(APPEND seen ${dep})
      list(APPEND queue ${QE_DEPS_${dep}})
    endif()
  endwhile()
  set(allowed_${lib} ${seen})
endforeach()

set(failures "")
foreach(lib ${QE_LIBRARIES})
  foreach(file ${QE_FILES_${lib}})
    get_filename_component(dir ${file} DIRECTORY)
    file(STRINGS ${file} includes REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"]")
    foreach(line ${includes})
      if(line MATCHES "<Q[A-Za-z0-9_]*[/>]")
        if(NOT lib IN_LIST QE_QT_LIBRARIES)
          string(APPEND failures "${file}: ${lib} includes a Qt header: ${line}\n")
        endif()
      elseif(line MATCHES "\"([^\"]+)\"")
        set(header ${CMAKE_MATCH_1})
        if(EXISTS ${dir}/${header})
          get_filename_component(header ${dir}/${header} ABSOLUTE)
        elseif(EXISTS ${SOURCE_DIR}/${header})
          get_filename_component(header ${SOURCE_DIR}/${header} ABSOLUTE)
        elseif(GENERATED_DIR AND EXISTS ${GENERATED_DIR}/${header})
          continue()
        else()
          string(APPEND failures "${file}: no such header: ${line}\n")
          continue()
        endif()
        set(owner "${owner_${header}}")
        if(owner AND NOT owner IN_LIST allowed_${lib})
          string(APPEND failures "${file}: ${lib} does not link ${owner}: ${line}\n")
        endif()
      endif()
    endforeach()
  endforeach()
endforeach()

if(failures)
  message(FATAL_ERROR "Includes across a folder edge the build does not state:\n${failures}")
endif()
list(LENGTH QE_LIBRARIES count)
message(STATUS "Include edges hold for ${count} libraries.")
