# The tolvik.server reader under libFuzzer; added when MARVENIC_FUZZ is ON (a
# Clang build with libFuzzer). Seeds: fuzz/corpus/server_location; new inputs
# go to a corpus folder in the build tree.
if(MARVENIC_FUZZ)
  add_executable(server_location_fuzz ${CMAKE_CURRENT_LIST_DIR}/server_location_fuzz.cpp)
  target_compile_options(server_location_fuzz PRIVATE -fsanitize=fuzzer)
  target_link_options(server_location_fuzz PRIVATE -fsanitize=fuzzer)
  target_link_libraries(server_location_fuzz PRIVATE marvenic_catalog)
  set(SERVER_LOCATION_CORPUS ${CMAKE_CURRENT_BINARY_DIR}/server_location_corpus)
  file(MAKE_DIRECTORY ${SERVER_LOCATION_CORPUS})
  if(BUILD_TESTING OR MARVENIC_TESTS)
    add_test(NAME server_location_fuzz
             COMMAND server_location_fuzz -max_total_time=30 -timeout=10 -rss_limit_mb=2048
                     ${SERVER_LOCATION_CORPUS} ${CMAKE_CURRENT_LIST_DIR}/corpus/server_location)
    set_tests_properties(server_location_fuzz PROPERTIES TIMEOUT 120)
  endif()
endif()
