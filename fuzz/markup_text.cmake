# The markup renderer under libFuzzer; added only when MARVENIC_FUZZ is ON.
# The seeds are captions as the gallery and the labels show them.
if(MARVENIC_FUZZ)
  add_executable(markup_text_fuzz ${CMAKE_CURRENT_LIST_DIR}/markup_text_fuzz.cpp)
  target_link_libraries(markup_text_fuzz PRIVATE marvenic_skin Qt6::Gui)
  target_compile_options(markup_text_fuzz PRIVATE -fsanitize=fuzzer)
  target_link_options(markup_text_fuzz PRIVATE -fsanitize=fuzzer)
  file(MAKE_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}/markup_text_corpus)
  add_test(NAME fuzz_markup_text
    COMMAND markup_text_fuzz -max_total_time=60 -max_len=1100 -rss_limit_mb=1024
            ${CMAKE_CURRENT_BINARY_DIR}/markup_text_corpus ${CMAKE_CURRENT_LIST_DIR}/corpus/markup_text)
  set_tests_properties(fuzz_markup_text PROPERTIES TIMEOUT 300 ENVIRONMENT
    "QT_QPA_PLATFORM=offscreen;LSAN_OPTIONS=suppressions=${CMAKE_CURRENT_LIST_DIR}/markup_text.supp")
endif()
