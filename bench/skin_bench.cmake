# The software alpha blend against memcpy (included from bench/CMakeLists.txt).
add_executable(skin_bench ${CMAKE_CURRENT_LIST_DIR}/skin_bench.cpp)
target_link_libraries(skin_bench PRIVATE marvenic_skin benchmark::benchmark)
