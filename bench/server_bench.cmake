# Included from bench/CMakeLists.txt: the synthetic catalog on a private
# Firebird server (tools/fbserver) against the embedded engine.
if(TARGET marvenic_private_server)
  add_executable(server_bench ${CMAKE_CURRENT_LIST_DIR}/server_bench.cpp)
  target_link_libraries(server_bench PRIVATE marvenic_catalog makecatalog_lib marvenic_private_server
                        benchmark::benchmark Qt6::Gui)
  target_compile_definitions(server_bench PRIVATE
    MARVENIC_FIREBIRD_ROOT="${MARVENIC_FIREBIRD_ROOT}"
    MARVENIC_BENCH_DATA="${MARVENIC_BENCH_DATA_DIR}"
    MARVENIC_UDR_MODULE="$<TARGET_FILE:superselect>")
  add_dependencies(server_bench superselect)
endif()
