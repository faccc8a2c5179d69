# Included from bench/CMakeLists.txt: envelope and label printing on the
# shipped demo catalog.
add_executable(print_bench ${CMAKE_CURRENT_LIST_DIR}/print_bench.cpp)
target_link_libraries(print_bench PRIVATE marvenic_print marvenic_catalog benchmark::benchmark Qt6::Widgets)
target_compile_definitions(print_bench PRIVATE MARVENIC_DIST_DIR="${MARVENIC_DIST_DIR}")
add_dependencies(print_bench demo_catalogs superselect)
