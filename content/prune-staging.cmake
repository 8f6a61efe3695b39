# cmake -DSTAGING=DIR -DLIST=FILE -P prune-staging.cmake
# Removes staged archive entries whose source no longer exists, so the packed
# archive holds exactly the entries the sources name.
cmake_minimum_required(VERSION 3.25)
file(STRINGS "${LIST}" expected)
file(GLOB_RECURSE staged RELATIVE "${STAGING}" "${STAGING}/*")
foreach(entry IN LISTS staged)
  if(NOT entry IN_LIST expected)
    message(STATUS "Removing stale archive entry ${entry}")
    file(REMOVE "${STAGING}/${entry}")
  endif()
endforeach()
