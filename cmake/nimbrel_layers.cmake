# Reads cmake/layers.txt: for every declared folder F, NIMBREL_LINKS_<F> (slashes as
# underscores) holds the folders it links, and NIMBREL_FOLDERS all folders in declaration order.
# The layering test checks the sources' includes against the same file.
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/cmake/layers.txt)
file(STRINGS ${CMAKE_SOURCE_DIR}/cmake/layers.txt nimbrel_layer_lines)
set(NIMBREL_FOLDERS)
foreach(line IN LISTS nimbrel_layer_lines)
  string(REGEX REPLACE "#.*" "" line "${line}")
  string(STRIP "${line}" line)
  if(line STREQUAL "")
    continue()
  endif()
  string(FIND "${line}" ":" colon)
  string(SUBSTRING "${line}" 0 ${colon} folder)
  math(EXPR after "${colon} + 1")
  string(SUBSTRING "${line}" ${after} -1 links)
  string(STRIP "${folder}" folder)
  string(STRIP "${links}" links)
  separate_arguments(links)
  string(REPLACE "/" "_" key "${folder}")
  set(NIMBREL_LINKS_${key} ${links})
  list(APPEND NIMBREL_FOLDERS ${folder})
endforeach()

# The library target of a folder: core/base -> nimbrel_core_base.
function(nimbrel_library_name folder out)
  string(REPLACE "/" "_" name "${folder}")
  set(${out} nimbrel_${name} PARENT_SCOPE)
endfunction()

# A static library of the .cpp files directly in `folder`, linking the libraries of its declared
# links; `extra` names further (outside) libraries it links publicly.
function(nimbrel_folder_library folder)
  nimbrel_library_name(${folder} target)
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${folder}/*.cpp
       ${CMAKE_SOURCE_DIR}/${folder}/*.h)
  add_library(${target} STATIC ${sources} ${ARGN})
  target_include_directories(${target} PUBLIC ${CMAKE_SOURCE_DIR})
  nimbrel_link_declared(${target} ${folder} PUBLIC)
endfunction()

# Links `target` to the libraries of the folders `folder` declares.
function(nimbrel_link_declared target folder scope)
  string(REPLACE "/" "_" key "${folder}")
  foreach(link IN LISTS NIMBREL_LINKS_${key})
    nimbrel_library_name(${link} link_target)
    target_link_libraries(${target} ${scope} ${link_target})
  endforeach()
endfunction()
