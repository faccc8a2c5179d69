# Included from bench/CMakeLists.txt: the label preview from the dialog's
# command to the first page shown, on the shipped demo catalog.
add_executable(print_ui_bench ${CMAKE_CURRENT_LIST_DIR}/print_ui_bench.cpp)
target_link_libraries(print_ui_bench PRIVATE
  marvenic_print_windows marvenic_catalog benchmark::benchmark Qt6::Widgets)
target_compile_definitions(print_ui_bench PRIVATE MARVENIC_DIST_DIR="${MARVENIC_DIST_DIR}")
add_dependencies(print_ui_bench demo_catalogs superselect)
