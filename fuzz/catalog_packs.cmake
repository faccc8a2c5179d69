# The readers of the packs in a catalog's precomputed tables under libFuzzer;
# added when MARVENIC_FUZZ is ON (a Clang build with libFuzzer). The seeds
# are packs of the Grodno demo catalog (fuzz/corpus/catalog_packs).
if(MARVENIC_FUZZ)
  add_executable(catalog_packs_fuzz ${CMAKE_CURRENT_LIST_DIR}/catalog_packs_fuzz.cpp)
  target_compile_options(catalog_packs_fuzz PRIVATE -fsanitize=fuzzer)
  target_link_options(catalog_packs_fuzz PRIVATE -fsanitize=fuzzer)
  target_link_libraries(catalog_packs_fuzz PRIVATE marvenic_catalog)
  set(CATALOG_PACKS_CORPUS ${CMAKE_CURRENT_BINARY_DIR}/catalog_packs_corpus)
  file(MAKE_DIRECTORY ${CATALOG_PACKS_CORPUS})
  if(BUILD_TESTING OR MARVENIC_TESTS)
    add_test(NAME catalog_packs_fuzz
             COMMAND catalog_packs_fuzz -max_total_time=30 -timeout=10 -rss_limit_mb=2048 -max_len=65536
                     ${CATALOG_PACKS_CORPUS} ${CMAKE_CURRENT_LIST_DIR}/corpus/catalog_packs)
    set_tests_properties(catalog_packs_fuzz PROPERTIES TIMEOUT 120)
  endif()
endif()
