# Tests: tests/<group>/<module>/*_test.cpp build one executable per module folder.
# Files named *_launch_test.cpp start the whole program, which takes the
# machine-wide single-instance lock: they build a second executable whose tests
# never run beside one another.
enable_testing()
# `make run` installs only what the program needs: without GoogleTest (which
# `make test` installs) the program builds and the tests are left out.
find_package(GTest)
if(NOT GTest_FOUND)
  message(STATUS "GoogleTest not found: the tests are not built (make test installs it)")
  return()
endif()
include(GoogleTest)

file(GLOB_RECURSE ORVANTA_SUPPORT_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/support/*.cpp)
add_library(orvanta_test_support STATIC ${ORVANTA_SUPPORT_SOURCES})
target_include_directories(orvanta_test_support PUBLIC ${CMAKE_SOURCE_DIR}/tests/support)
target_link_libraries(orvanta_test_support PUBLIC orvanta_whole GTest::gtest GTest::gmock)
target_compile_definitions(orvanta_test_support PUBLIC
  ORVANTA_EXE="${CMAKE_BINARY_DIR}/Orvanta__LNX_X64.w.elf"
  ORVANTA_SOURCE_DIR="${CMAKE_SOURCE_DIR}"
  ORVANTA_BINARY_DIR="${CMAKE_BINARY_DIR}")

# A module's tests may sit in sub-folders of its folder (one per family of a
# large module): they still build into the module's executable, and the
# module's own test headers stay reachable from them.
file(GLOB_RECURSE ORVANTA_TEST_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/*_test.cpp)
set(ORVANTA_TEST_GROUPS "")
foreach(src ${ORVANTA_TEST_SOURCES})
  file(RELATIVE_PATH rel ${CMAKE_SOURCE_DIR}/tests ${src})
  string(REPLACE "/" ";" parts ${rel})
  list(GET parts 0 group)
  list(GET parts 1 module)
  if(src MATCHES "_launch_test\\.cpp$")
    set(name test_${module}_launch)
  else()
    set(name test_${module})
  endif()
  list(APPEND ORVANTA_TEST_GROUPS ${name})
  list(APPEND ORVANTA_TEST_FILES_${name} ${src})
  list(LENGTH parts depth)
  if(depth GREATER 3)
    list(APPEND ORVANTA_TEST_INCLUDES_${name} ${CMAKE_SOURCE_DIR}/tests/${group}/${module})
  endif()
endforeach()
list(REMOVE_DUPLICATES ORVANTA_TEST_GROUPS)

# A sanitizer build runs the window tests several times slower, and a test
# that draws a window runs again in a process of its own there.
set(ORVANTA_TEST_TIMEOUT 300)
if(ORVANTA_SANITIZE)
  set(ORVANTA_TEST_TIMEOUT 1800)
endif()

foreach(name ${ORVANTA_TEST_GROUPS})
  add_executable(${name} ${ORVANTA_TEST_FILES_${name}})
  target_link_libraries(${name} PRIVATE orvanta_test_support GTest::gtest_main)
  if(ORVANTA_TEST_INCLUDES_${name})
    list(REMOVE_DUPLICATES ORVANTA_TEST_INCLUDES_${name})
    target_include_directories(${name} PRIVATE ${ORVANTA_TEST_INCLUDES_${name}})
  endif()
  target_compile_options(${name} PRIVATE ${ORVANTA_WARNINGS})
  set_target_properties(${name} PROPERTIES ENABLE_EXPORTS ON RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  add_dependencies(${name} orvanta)
  if(name MATCHES "_launch$")
    gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60
      PROPERTIES RESOURCE_LOCK orvanta_instance LABELS launch TIMEOUT ${ORVANTA_TEST_TIMEOUT}
                 ENVIRONMENT "SDL_AUDIO_DRIVER=dummy")
  else()
    gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60
      PROPERTIES TIMEOUT ${ORVANTA_TEST_TIMEOUT} ENVIRONMENT "SDL_AUDIO_DRIVER=dummy")
  endif()
endforeach()

# The spectrum's tests compare against FFTW.
if(TARGET test_Hro7_Ja)
  find_library(ORVANTA_FFTW3 fftw3)
  if(ORVANTA_FFTW3)
    target_link_libraries(test_Hro7_Ja PRIVATE ${ORVANTA_FFTW3})
  endif()
endif()

# The CRC-32 is compared with zlib's; the pools and blocks use it too.
find_package(ZLIB)
if(ZLIB_FOUND)
  foreach(t test_Hrx3_Gu test_Hrx2_Tz)
    if(TARGET ${t})
      target_link_libraries(${t} PRIVATE ZLIB::ZLIB)
    endif()
  endforeach()
endif()

# The payload cipher is compared with Crypto++'s RC6 (a test dependency only).
if(TARGET test_Hrx4_Che)
  find_library(ORVANTA_CRYPTOPP NAMES crypto++ cryptopp)
  if(ORVANTA_CRYPTOPP)
    target_link_libraries(test_Hrx4_Che PRIVATE ${ORVANTA_CRYPTOPP})
  endif()
endif()

# The thesaurus import is compared with MyThes on the packaged English
# thesaurus (a test dependency only).
if(TARGET test_Hre6_Ni)
  find_library(ORVANTA_MYTHES NAMES mythes-1.2 mythes)
  find_path(ORVANTA_MYTHES_INCLUDE mythes.hxx)
  if(ORVANTA_MYTHES AND ORVANTA_MYTHES_INCLUDE)
    target_link_libraries(test_Hre6_Ni PRIVATE ${ORVANTA_MYTHES})
    target_compile_definitions(test_Hre6_Ni PRIVATE ORVANTA_HAVE_MYTHES=1)
  endif()
endif()

# The pure-computation tests run a second time on an emulated CPU (qemu-user)
# without AVX-512, AVX2 or FMA: its approximation instructions answer
# differently from the machine's own, and the baseline function clones and
# the C library's non-FMA maths run there. A stored result that depends on the
# CPU model fails one of the two runs. The emulator is looked up when the test
# runs; without it the entries fail ("Not Run"), they never pass empty.
# Only the fixtures of pure computation: no window, no GPU, no child program;
# the exhaustive Morton walk is integer work that takes long emulated. The
# sanitizer runtimes' shadow memory grows without bound under the emulator
# (until the machine runs out), so those builds check the machine's CPU only.
set(ORVANTA_EMULATED_CPU SandyBridge-v2)
set(ORVANTA_EMULATED_TESTS
  "test_Hro0_Bri|-Morton.ThreeAxes10BitsExhaustive"
  "test_Hro1_Zz|*"
  "test_Hro2_Wy|*"
  "test_Hro3_Di|*"
  "test_Hro7_Ja|*"
  "test_Hrx1_To|*"
  "test_Hrx2_Tz|Timeline.*:TypedValues.*:CameraTest.*:SceneThings.*:PickResult.*:Presets.*"
  "test_TxKu06__DxDi_HISTORY|*")
if(ORVANTA_SANITIZE OR ORVANTA_TSAN OR ORVANTA_FUZZ)
  set(ORVANTA_EMULATED_TESTS "")
endif()
foreach(entry ${ORVANTA_EMULATED_TESTS})
  string(REPLACE "|" ";" parts "${entry}")
  list(GET parts 0 name)
  list(GET parts 1 filter)
  if(TARGET ${name})
    add_test(NAME ${name}.on_${ORVANTA_EMULATED_CPU}
             COMMAND qemu-x86_64 -cpu ${ORVANTA_EMULATED_CPU} $<TARGET_FILE:${name}> --gtest_filter=${filter})
    set_tests_properties(${name}.on_${ORVANTA_EMULATED_CPU} PROPERTIES
      TIMEOUT 600 LABELS emulated ENVIRONMENT "SDL_AUDIO_DRIVER=dummy")
  endif()
endforeach()

# The two package lists stay apart, and no install leaves a peer's system
# service that it installed (the Makefile's DEPS_UNITS) enabled at boot or
# running. The machine's own services are not its business.
add_test(NAME install_deps_check COMMAND bash ${CMAKE_SOURCE_DIR}/tools/install-deps.sh --check
                                         --units ${CMAKE_BINARY_DIR}/.deps-units)
