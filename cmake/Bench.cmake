# Benchmarks of hot paths: bench/*_bench.cpp, one executable, run by `make bench`.
# The start-up benchmark measures the program against a bare SDL3 + Vulkan
# window (bench/bare_window.cpp), built beside it.
find_package(benchmark QUIET)
file(GLOB ORVANTA_BENCH_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/bench/*_bench.cpp)
if(benchmark_FOUND AND ORVANTA_BENCH_SOURCES AND TARGET orvanta_test_support)
  add_executable(orvanta_bare_window EXCLUDE_FROM_ALL ${CMAKE_SOURCE_DIR}/bench/bare_window.cpp)
  target_link_libraries(orvanta_bare_window PRIVATE PkgConfig::SDL3)
  target_include_directories(orvanta_bare_window PRIVATE ${Vulkan_INCLUDE_DIRS})
  # Its own main: the benchmarks' output to files, a ratio line per peer (bench/Peers.cpp).
  add_executable(orvanta_bench EXCLUDE_FROM_ALL ${ORVANTA_BENCH_SOURCES} ${CMAKE_SOURCE_DIR}/bench/BenchMain.cpp
                                                ${CMAKE_SOURCE_DIR}/bench/Peers.cpp)
  target_link_libraries(orvanta_bench PRIVATE orvanta_test_support benchmark::benchmark)
  target_compile_definitions(orvanta_bench PRIVATE ORVANTA_BARE_WINDOW="${CMAKE_BINARY_DIR}/orvanta_bare_window")
  set_target_properties(orvanta_bench PROPERTIES ENABLE_EXPORTS ON RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})
  set_target_properties(orvanta_bare_window PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})
  # The start-up benchmark starts the program and the bare window.
  add_dependencies(orvanta_bench orvanta_bare_window orvanta)
endif()
# The store's CRC-32 is measured against zlib's.
if(TARGET orvanta_bench)
  find_package(ZLIB REQUIRED)
  target_link_libraries(orvanta_bench PRIVATE ZLIB::ZLIB)
endif()
# The screenshot is measured against libpng's in-memory write.
if(TARGET orvanta_bench)
  find_package(PNG REQUIRED)
  target_link_libraries(orvanta_bench PRIVATE PNG::PNG)
endif()
# The parse is measured against a PCRE2-JIT keyword pipeline.
if(TARGET orvanta_bench)
  find_library(ORVANTA_PCRE2 pcre2-8 REQUIRED)
  target_link_libraries(orvanta_bench PRIVATE ${ORVANTA_PCRE2})
endif()
# The store files are measured against SQLite in the same folder.
if(TARGET orvanta_bench)
  find_library(ORVANTA_SQLITE3 sqlite3 REQUIRED)
  target_link_libraries(orvanta_bench PRIVATE ${ORVANTA_SQLITE3})
endif()
# The browser benchmark's page: written by the program's own page writers
# (bench/logpage_chromium.py builds and runs it).
add_executable(orvanta_log_page_writer EXCLUDE_FROM_ALL ${CMAKE_SOURCE_DIR}/bench/log_page_writer.cpp)
target_link_libraries(orvanta_log_page_writer PRIVATE orvanta_whole)
set_target_properties(orvanta_log_page_writer PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})
# The check of `make bench`'s output, against outputs with a log line, a ratio
# line missing or twice, and a benchmark the peer table does not know.
find_package(Python3 REQUIRED COMPONENTS Interpreter)
add_test(NAME bench_output_check COMMAND ${Python3_EXECUTABLE} ${CMAKE_SOURCE_DIR}/bench/bench_report.py --self-test)
