# The image-collection stream reader under libFuzzer; added only when
# MARVENIC_FUZZ is ON (a clang build). The seeds are small hand-made streams
# and the program's own collection files.
if(MARVENIC_FUZZ)
  add_executable(image_collection_fuzz ${CMAKE_CURRENT_LIST_DIR}/image_collection_fuzz.cpp)
  target_link_libraries(image_collection_fuzz PRIVATE marvenic_skin Qt6::Gui)
  target_compile_options(image_collection_fuzz PRIVATE -fsanitize=fuzzer)
  target_link_options(image_collection_fuzz PRIVATE -fsanitize=fuzzer)
  set(_collections Close Decor PageSetupForm MainForm)
  list(TRANSFORM _collections PREPEND "${MARVENIC_SKIN_COLLECTIONS_DIR}/")
  list(TRANSFORM _collections APPEND ".imgc")
  list(JOIN _collections "," _seed_inputs)
  file(MAKE_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}/image_collection_corpus)
  add_test(NAME fuzz_image_collection
    COMMAND image_collection_fuzz -max_total_time=60 -max_len=65536 -rss_limit_mb=1024
            -seed_inputs=${_seed_inputs}
            ${CMAKE_CURRENT_BINARY_DIR}/image_collection_corpus ${CMAKE_CURRENT_LIST_DIR}/corpus/image_collection)
  set_tests_properties(fuzz_image_collection PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen" TIMEOUT 300)
  if(TARGET skin_collections)
    add_dependencies(image_collection_fuzz skin_collections)  # the seed files (include after src/skin/artwork)
  endif()
endif()
