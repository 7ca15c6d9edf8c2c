# Fuzz targets. The rule for every folder (platform/*, loader, sounddrv, frontend, ...): add a
# target in the folder's own CMakeLists.txt with
#
#   kv_fuzz_target(<name> SOURCES <files...> LIBRARIES <libs...>)
#
# and its seeds, small files we write, in fuzz/corpus/<name>/ (a target without seeds fails
# its replay test). The sources define LLVMFuzzerTestOneInput; fuzz/fuzz_file.h puts an input
# into a file for code that reads one. LIBRARIES must not need GoogleTest or FLTK: fuzz
# builds leave out the test folders and the window backend.
#
# KV_FUZZ build (clang): <name> is a libFuzzer program; scripts/fuzz.sh runs them all.
# Any other build: <name> is the same source with a replay main that feeds each seed to the
# target once, registered as the test fuzz_replay.<name>, so ./test keeps every corpus passing.
# Both kinds land in <build>/fuzz/.

set(KV_FUZZ_DIR ${CMAKE_CURRENT_LIST_DIR}/../fuzz)
cmake_path(NORMAL_PATH KV_FUZZ_DIR)
set(KV_FUZZ_REPLAY_TIMEOUT 60)  # seconds; replaying the seeds takes far less

function(kv_fuzz_target name)
  cmake_parse_arguments(PARSE_ARGV 1 ARG "" "" "SOURCES;LIBRARIES")
  if(NOT ARG_SOURCES)
    message(FATAL_ERROR "kv_fuzz_target(${name}): no SOURCES")
  endif()
  if(KV_FUZZ)
    add_executable(${name} ${ARG_SOURCES})
    target_link_options(${name} PRIVATE -fsanitize=fuzzer)
  else()
    add_executable(${name} ${ARG_SOURCES} ${KV_FUZZ_DIR}/replay_main.cpp)
    add_test(NAME fuzz_replay.${name} COMMAND ${name} ${KV_FUZZ_DIR}/corpus/${name})
    set_tests_properties(fuzz_replay.${name} PROPERTIES TIMEOUT ${KV_FUZZ_REPLAY_TIMEOUT})
  endif()
  target_include_directories(${name} PRIVATE ${KV_FUZZ_DIR})
  target_link_libraries(${name} PRIVATE ${ARG_LIBRARIES})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/fuzz)
endfunction()
