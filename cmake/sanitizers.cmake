# Sanitizer builds. MARVENIC_SANITIZE builds everything with AddressSanitizer
# and UBSan; MARVENIC_FUZZ (clang with libFuzzer) adds coverage for the fuzz
# targets on top. Any finding ends the program: UBSan does not recover.
#
# MARVENIC_SANITIZER_ENV is the run-time environment of every program the
# build or CTest runs (empty in a plain build); MARVENIC_RUN prefixes a
# custom command with it:  COMMAND ${MARVENIC_RUN} $<TARGET_FILE:tool> ...
# (with the prefix the tool must be named by $<TARGET_FILE>, not by target).

set(MARVENIC_LSAN_SUPPRESSIONS ${CMAKE_CURRENT_LIST_DIR}/lsan.supp)
set(MARVENIC_SANITIZER_ENV)
set(MARVENIC_FUZZ_ENV)
set(MARVENIC_RUN)
set(MARVENIC_HAVE_LIBFUZZER OFF)

if(MARVENIC_FUZZ)
  include(CheckCXXSourceCompiles)
  set(CMAKE_REQUIRED_FLAGS -fsanitize=fuzzer)
  set(CMAKE_REQUIRED_LINK_OPTIONS -fsanitize=fuzzer)
  check_cxx_source_compiles([[
    #include <cstddef>
    #include <cstdint>
    extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t*, std::size_t) { return 0; }
  ]] MARVENIC_COMPILER_HAS_LIBFUZZER)
  unset(CMAKE_REQUIRED_FLAGS)
  unset(CMAKE_REQUIRED_LINK_OPTIONS)
  if(MARVENIC_COMPILER_HAS_LIBFUZZER)
    set(MARVENIC_HAVE_LIBFUZZER ON)
  else()
    message(WARNING "MARVENIC_FUZZ: ${CMAKE_CXX_COMPILER_ID} ${CMAKE_CXX_COMPILER_VERSION} has no libFuzzer "
                    "(use clang with libclang-rt-dev); the fuzz targets are not built.")
  endif()
endif()

if(MARVENIC_SANITIZE OR MARVENIC_HAVE_LIBFUZZER)
  add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=undefined
                      -fno-omit-frame-pointer -g1)
  # Our shared modules (the UDR module the engine loads) stay loaded to the
  # end, so that leak reports can still name their code.
  add_link_options(-fsanitize=address,undefined -Wl,-z,nodelete)
  if(MARVENIC_HAVE_LIBFUZZER)
    # Coverage for the libraries too; the fuzz targets link libFuzzer itself.
    add_compile_options(-fsanitize=fuzzer-no-link)
  endif()

  # Allocation stacks are unwound in full: Qt, ICU and the Firebird client
  # are built without frame pointers, and a stack cut off inside them could
  # name neither the caller nor a precise suppression. The fuzz targets keep
  # the fast unwinder for speed (MARVENIC_FUZZ_ENV).
  set(asan_options "detect_leaks=1")
  set(other_options
    "LSAN_OPTIONS=suppressions=${MARVENIC_LSAN_SUPPRESSIONS}:print_suppressions=0"
    "UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1")
  # The tests also leave __tls_get_addr alone: on this glibc the runtime's
  # record of a loaded module's thread-local block can hold a bogus address,
  # and the leak check at exit then dies reading it ("Tracer caught signal").
  set(MARVENIC_SANITIZER_ENV "ASAN_OPTIONS=${asan_options}:fast_unwind_on_malloc=0:intercept_tls_get_addr=0"
      ${other_options})
  set(MARVENIC_FUZZ_ENV "ASAN_OPTIONS=${asan_options}" ${other_options})
  find_program(MARVENIC_LLVM_SYMBOLIZER NAMES llvm-symbolizer llvm-symbolizer-14 PATHS /usr/lib/llvm-14/bin)
  if(MARVENIC_LLVM_SYMBOLIZER)
    list(APPEND MARVENIC_SANITIZER_ENV "ASAN_SYMBOLIZER_PATH=${MARVENIC_LLVM_SYMBOLIZER}")
    list(APPEND MARVENIC_FUZZ_ENV "ASAN_SYMBOLIZER_PATH=${MARVENIC_LLVM_SYMBOLIZER}")
  endif()
  set(MARVENIC_RUN ${CMAKE_COMMAND} -E env ${MARVENIC_SANITIZER_ENV})
endif()

# Called at the top of a folder's tests: in a sanitizer build CTest sets the
# sanitizer environment before it reads that folder's tests, so it reaches
# every test whatever ENVIRONMENT the test sets itself, and GoogleTest
# programs list their tests when CTest runs (listing them after the build
# would run them without it).
macro(marvenic_sanitizer_test_environment)
  if(MARVENIC_SANITIZER_ENV)
    set(_marvenic_env_script "")
    foreach(_marvenic_assignment IN LISTS MARVENIC_SANITIZER_ENV)
      string(REGEX MATCH "^([^=]+)=(.*)$" _marvenic_match "${_marvenic_assignment}")
      string(APPEND _marvenic_env_script "set(ENV{${CMAKE_MATCH_1}} [==[${CMAKE_MATCH_2}]==])\n")
    endforeach()
    file(WRITE ${CMAKE_CURRENT_BINARY_DIR}/sanitizer_environment.cmake "${_marvenic_env_script}")
    set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES
                 ${CMAKE_CURRENT_BINARY_DIR}/sanitizer_environment.cmake)
    set(CMAKE_GTEST_DISCOVER_TESTS_DISCOVERY_MODE PRE_TEST)
  endif()
endmacro()
