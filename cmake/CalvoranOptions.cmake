# Warnings and sanitizers shared by every target of the project.
add_library(calvoran_options INTERFACE)
target_compile_options(calvoran_options INTERFACE -Wall -Wextra -Wpedantic -Wshadow -Wno-unused-parameter)
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  # GCC 12 reports false positives inside libstdc++'s std::string at -O2.
  target_compile_options(calvoran_options INTERFACE -Wno-array-bounds -Wno-restrict
                         -Wno-stringop-overflow)
endif()
if(CALVORAN_WERROR)
  target_compile_options(calvoran_options INTERFACE -Werror)
endif()
# Every target of the project reaches these options through the libraries it links.
if(CALVORAN_SANITIZE)
  target_compile_options(calvoran_options INTERFACE -fsanitize=${CALVORAN_SANITIZE}
                         -fno-omit-frame-pointer -g)
  target_link_options(calvoran_options INTERFACE -fsanitize=${CALVORAN_SANITIZE})
  if(CALVORAN_SANITIZE MATCHES "undefined")
    target_compile_options(calvoran_options INTERFACE -fno-sanitize-recover=undefined)
  endif()
endif()
set(CMAKE_AUTOMOC ON)

# Adds a static library of the named sources of one folder: NAME.cpp each, with NAME.h when there
# is one. Sources are listed by name so that a new file never lands in a library by accident.
function(calvoran_library name dir)
  cmake_parse_arguments(ARG "" "" "SOURCES;LINK" ${ARGN})
  calvoran_sources(srcs ${dir} ${ARG_SOURCES})
  add_library(${name} STATIC ${srcs})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${name} PUBLIC calvoran_options ${ARG_LINK})
endfunction()

# Appends to `out` the files dir/NAME.cpp and, when it exists, dir/NAME.h of each NAME.
function(calvoran_sources out dir)
  set(files ${${out}})
  foreach(n IN LISTS ARGN)
    list(APPEND files ${dir}/${n}.cpp)
    if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/${n}.h)
      list(APPEND files ${dir}/${n}.h)
    endif()
  endforeach()
  set(${out} ${files} PARENT_SCOPE)
endfunction()
