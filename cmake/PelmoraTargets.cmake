# Shared compile settings for every target of the project.
add_library(pelmora_options INTERFACE)
target_compile_options(pelmora_options INTERFACE -Wall -Wextra -Wpedantic -Wshadow -Wconversion
  -Wno-sign-conversion)
if(PELMORA_WERROR)
  target_compile_options(pelmora_options INTERFACE -Werror)
endif()
if(PELMORA_SANITIZE)
  target_compile_options(pelmora_options INTERFACE -fsanitize=address,undefined
    -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
  target_link_options(pelmora_options INTERFACE -fsanitize=address,undefined)
endif()
if(PELMORA_FUZZ)
  # Every library is instrumented for the fuzzers; only the fuzz targets link libFuzzer.
  target_compile_options(pelmora_options INTERFACE -fsanitize=fuzzer-no-link,address,undefined
    -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
  target_link_options(pelmora_options INTERFACE -fsanitize=address,undefined)
endif()
if(PELMORA_TSAN)
  target_compile_options(pelmora_options INTERFACE -fsanitize=thread -fno-omit-frame-pointer)
  target_link_options(pelmora_options INTERFACE -fsanitize=thread)
endif()

# One object library per subsystem; all of them together make the game library.
function(pelmora_subsystem name)
  add_library(pelmora_${name} OBJECT ${ARGN})
  target_include_directories(pelmora_${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(pelmora_${name} PUBLIC pelmora_options)
  target_link_libraries(pelmora_game PUBLIC pelmora_${name})
endfunction()

# Test code is compiled without optimisation: it runs for milliseconds, while
# optimising it took a third of a clean build. The game code it calls keeps the
# build's optimisation.
function(pelmora_test_code target)
  target_compile_options(${target} PRIVATE $<$<CONFIG:Release,RelWithDebInfo,MinSizeRel>:-O0>)
endfunction()

# A GoogleTest executable registered with CTest. USES_GL marks tests that open an
# OpenGL context: the system's GL driver leaves allocations behind when it is
# unloaded, where no suppression can name it, so leak checking is off for them.
# PROCESS_CASES is the GoogleTest filter of the cases that start a process of
# their own (the game, the driver, a tool; "*" for all): they are labelled
# `process`, the rest `unit`, so that `ctest -L unit` stays a quick loop.
function(pelmora_test name)
  cmake_parse_arguments(TEST "USES_GL" "PROCESS_CASES" "" ${ARGN})
  add_executable(${name} ${TEST_UNPARSED_ARGUMENTS})
  target_link_libraries(${name} PRIVATE pelmora_game pelmora_platform pelmora_test_support
    GTest::gtest GTest::gtest_main pelmora_options)
  pelmora_test_code(${name})
  if(TEST_USES_GL)
    set(environment "ASAN_OPTIONS=detect_leaks=0")
  else()
    set(environment
      "LSAN_OPTIONS=suppressions=${PROJECT_SOURCE_DIR}/tests/lsan.supp:print_suppressions=0")
  endif()
  if(TEST_PROCESS_CASES)
    gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 NO_PRETTY_VALUES
      TEST_FILTER "${TEST_PROCESS_CASES}" PROPERTIES LABELS process ENVIRONMENT "${environment}")
  endif()
  if(NOT TEST_PROCESS_CASES STREQUAL "*")
    set(unit_filter "")
    if(TEST_PROCESS_CASES)
      set(unit_filter TEST_FILTER "-${TEST_PROCESS_CASES}")
    endif()
    gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 NO_PRETTY_VALUES ${unit_filter}
      PROPERTIES LABELS unit ENVIRONMENT "${environment}")
  endif()
endfunction()
