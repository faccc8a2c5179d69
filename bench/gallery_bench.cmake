# Included from bench/CMakeLists.txt: one tick of the picture gallery, and
# filling it for the largest topic of the synthetic catalog.
add_executable(gallery_bench ${CMAKE_CURRENT_LIST_DIR}/gallery_bench.cpp)
target_link_libraries(gallery_bench PRIVATE marvenic_gallery makecatalog_lib benchmark::benchmark Qt6::Widgets)
target_compile_definitions(gallery_bench PRIVATE
  MARVENIC_FIREBIRD_ROOT="${MARVENIC_FIREBIRD_ROOT}"
  MARVENIC_BENCH_DATA="${MARVENIC_BENCH_DATA_DIR}")
add_dependencies(gallery_bench superselect)
