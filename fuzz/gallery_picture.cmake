# The gallery's picture reader under libFuzzer; added only when MARVENIC_FUZZ
# is ON (a clang build). The seeds are the demo program folder's
# advertisements and the demo catalogs' button pictures.
if(MARVENIC_FUZZ)
  add_executable(gallery_picture_fuzz ${CMAKE_CURRENT_LIST_DIR}/gallery_picture_fuzz.cpp)
  target_link_libraries(gallery_picture_fuzz PRIVATE marvenic_gallery Qt6::Gui)
  target_compile_options(gallery_picture_fuzz PRIVATE -fsanitize=fuzzer)
  target_link_options(gallery_picture_fuzz PRIVATE -fsanitize=fuzzer)
  file(MAKE_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}/gallery_picture_corpus)
  add_test(NAME fuzz_gallery_picture
    COMMAND gallery_picture_fuzz -max_total_time=60 -max_len=262144 -rss_limit_mb=1024
            -seed_inputs=${MARVENIC_DIST_DIR}/Data/Belarus/Russian/button.png,${MARVENIC_DIST_DIR}/Data/Belarus/Russian/button_hot.png
            ${CMAKE_CURRENT_BINARY_DIR}/gallery_picture_corpus
            ${MARVENIC_DIST_DIR}/Data/Russian/Advertisement/Small)
  set_tests_properties(fuzz_gallery_picture PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen" TIMEOUT 300)
  if(TARGET demo_catalogs)
    add_dependencies(gallery_picture_fuzz demo_catalogs)  # the seed files
  endif()
endif()
