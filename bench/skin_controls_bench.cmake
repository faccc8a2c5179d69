# The skinned controls on the offscreen platform: a full repaint of the main
# window's button bar, and one frame of the image control's transition
# (included from bench/CMakeLists.txt).
add_executable(skin_controls_bench ${CMAKE_CURRENT_LIST_DIR}/skin_controls_bench.cpp)
target_link_libraries(skin_controls_bench PRIVATE marvenic_skin_artwork Qt6::Widgets benchmark::benchmark)
