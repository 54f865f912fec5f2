# Benchmarks of hot paths: bench/*_bench.cpp, one executable, run by `make bench`.
find_package(benchmark QUIET)
file(GLOB ORVANTA_BENCH_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/bench/*_bench.cpp)
if(benchmark_FOUND AND ORVANTA_BENCH_SOURCES)
  add_executable(orvanta_bench EXCLUDE_FROM_ALL ${ORVANTA_BENCH_SOURCES})
  target_link_libraries(orvanta_bench PRIVATE orvanta_test_support benchmark::benchmark benchmark::benchmark_main)
  set_target_properties(orvanta_bench PROPERTIES ENABLE_EXPORTS ON RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})
endif()
# The store's CRC-32 is measured against zlib's.
if(TARGET orvanta_bench)
  find_package(ZLIB REQUIRED)
  target_link_libraries(orvanta_bench PRIVATE ZLIB::ZLIB)
endif()
