# The print template reader under libFuzzer; added when MARVENIC_FUZZ is ON
# (a Clang build with libFuzzer). The shipped templates are the seed corpus;
# new inputs go to a corpus folder in the build tree. Leak checks are off:
# fontconfig keeps what it allocates for every new typeface name.
if(MARVENIC_FUZZ)
  add_executable(print_template_fuzz ${CMAKE_CURRENT_LIST_DIR}/print_template_fuzz.cpp)
  target_compile_options(print_template_fuzz PRIVATE -fsanitize=fuzzer)
  target_link_options(print_template_fuzz PRIVATE -fsanitize=fuzzer)
  target_link_libraries(print_template_fuzz PRIVATE marvenic_print)
  set(PRINT_TEMPLATE_CORPUS ${CMAKE_CURRENT_BINARY_DIR}/print_template_corpus)
  file(MAKE_DIRECTORY ${PRINT_TEMPLATE_CORPUS})
  if(BUILD_TESTING OR MARVENIC_TESTS)
    add_test(NAME print_template_fuzz
             COMMAND print_template_fuzz -max_total_time=30 -timeout=10 -rss_limit_mb=2048 -detect_leaks=0
                     ${PRINT_TEMPLATE_CORPUS} ${CMAKE_SOURCE_DIR}/data/print-templates)
    set_tests_properties(print_template_fuzz PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen;ASAN_OPTIONS=detect_leaks=0" TIMEOUT 120)
  endif()
endif()
