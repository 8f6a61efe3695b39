# Checks every #include "..." under SOURCE_DIR against the table in LAYERS and
# fails naming file and line of each include the table does not allow.
#   cmake -DSOURCE_DIR=src -DLAYERS=src/layers.txt -P CheckIncludeLayers.cmake
#
# A table line is "name: allowed names". The name is a folder of SOURCE_DIR or a
# file below one; the longest name that matches a file's path sets its rule.
# A folder may always include itself.

cmake_minimum_required(VERSION 3.25)
if(NOT SOURCE_DIR OR NOT LAYERS)
  message(FATAL_ERROR "usage: cmake -DSOURCE_DIR=DIR -DLAYERS=FILE -P CheckIncludeLayers.cmake")
endif()
get_filename_component(SOURCE_DIR "${SOURCE_DIR}" ABSOLUTE)

file(STRINGS "${LAYERS}" table_lines)
set(rule_names "")
foreach(line IN LISTS table_lines)
  if(line MATCHES "^[ \t]*(#|$)")
    continue()
  endif()
  if(NOT line MATCHES "^([^:]+):(.*)$")
    message(FATAL_ERROR "${LAYERS}: not a rule: ${line}")
  endif()
  string(STRIP "${CMAKE_MATCH_1}" name)
  string(STRIP "${CMAKE_MATCH_2}" allowed)
  string(REGEX REPLACE "[ \t]+" ";" allowed "${allowed}")
  list(APPEND rule_names "${name}")
  set("rule_${name}" "${allowed}")
endforeach()

file(GLOB_RECURSE sources RELATIVE "${SOURCE_DIR}" "${SOURCE_DIR}/*.h" "${SOURCE_DIR}/*.cpp")
list(SORT sources)
if(NOT sources)
  message(FATAL_ERROR "no sources under ${SOURCE_DIR}")
endif()
set(violations 0)
foreach(source IN LISTS sources)
  # The longest rule name that is the file itself or one of its folders.
  set(rule "")
  foreach(name IN LISTS rule_names)
    string(LENGTH "${name}" name_length)
    string(LENGTH "${rule}" rule_length)
    if((source STREQUAL name OR source MATCHES "^${name}/") AND name_length GREATER rule_length)
      set(rule "${name}")
    endif()
  endforeach()
  string(REGEX MATCH "^[^/]+" own_folder "${source}")
  if(rule STREQUAL "")
    message("${SOURCE_DIR}/${source}: no rule in ${LAYERS} for folder ${own_folder}")
    math(EXPR violations "${violations} + 1")
    continue()
  endif()
  set(allowed ${rule_${rule}} ${own_folder})

  # One list element per line: semicolons would split lines, so they go first.
  file(READ "${SOURCE_DIR}/${source}" content)
  string(REPLACE ";" "," content "${content}")
  string(REPLACE "\n" ";" lines "${content}")
  set(line_number 0)
  foreach(line IN LISTS lines)
    math(EXPR line_number "${line_number} + 1")
    if(line MATCHES "^[ \t]*#[ \t]*include[ \t]*\"([^\"/]+)/")
      set(included "${CMAKE_MATCH_1}")
      if(NOT included IN_LIST allowed)
        message(
          "${SOURCE_DIR}/${source}:${line_number}: ${own_folder} may not include ${included}")
        math(EXPR violations "${violations} + 1")
      endif()
    endif()
  endforeach()
endforeach()

if(violations GREATER 0)
  message(FATAL_ERROR "${violations} include(s) against ${LAYERS}")
endif()
