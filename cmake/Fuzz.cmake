# libFuzzer targets: tests/<group>/<module>/fuzz/*_fuzz.cpp, one executable
# each, linked with the test support (the store fixtures) and libFuzzer's
# main. `make fuzz` builds and runs them; their seed corpora replay as plain
# tests in every build.
file(GLOB_RECURSE ORVANTA_FUZZ_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/*_fuzz.cpp)
foreach(src ${ORVANTA_FUZZ_SOURCES})
  get_filename_component(name ${src} NAME_WE)
  get_filename_component(dir ${src} DIRECTORY)
  add_executable(${name} EXCLUDE_FROM_ALL ${src})
  # The module's test headers (its store fixture) sit beside the fuzz folder.
  target_include_directories(${name} PRIVATE ${dir}/..)
  target_link_libraries(${name} PRIVATE orvanta_test_support)
  target_link_options(${name} PRIVATE -fsanitize=fuzzer)
  set_target_properties(${name} PROPERTIES ENABLE_EXPORTS ON RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/fuzz)
endforeach()
