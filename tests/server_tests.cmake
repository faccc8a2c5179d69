# Included from tests/CMakeLists.txt: catalogs shared by several users, on
# the embedded engine and on a Firebird server of the test's own.

# The companion file that names a server database.
add_executable(test_server_location ${CMAKE_CURRENT_LIST_DIR}/test_server_location.cpp)
target_link_libraries(test_server_location PRIVATE marvenic_catalog GTest::gtest_main)
gtest_discover_tests(test_server_location)

# Two data modules on one catalog file: scratch rows, selection ids, notes.
add_library(server_test_fixture STATIC ${CMAKE_CURRENT_LIST_DIR}/server_fixture.cpp)
target_include_directories(server_test_fixture PUBLIC ${CMAKE_CURRENT_LIST_DIR})
target_link_libraries(server_test_fixture PUBLIC marvenic_catalog makecatalog_lib)

add_executable(test_server_shared_catalog ${CMAKE_CURRENT_LIST_DIR}/test_server_shared_catalog.cpp)
target_link_libraries(test_server_shared_catalog PRIVATE server_test_fixture GTest::gtest_main)
target_compile_definitions(test_server_shared_catalog PRIVATE MARVENIC_FIREBIRD_ROOT="${MARVENIC_FIREBIRD_ROOT}")
add_dependencies(test_server_shared_catalog superselect)
gtest_discover_tests(test_server_shared_catalog PROPERTIES ENVIRONMENT "${MARVENIC_TEST_ENV}")

# A Firebird server of the test's own (tools/fbserver): several processes on one
# catalog, and a server restart under a working user.
if(TARGET marvenic_private_server)
  add_executable(server_test_client ${CMAKE_CURRENT_LIST_DIR}/server_test_client.cpp)
  target_link_libraries(server_test_client PRIVATE server_test_fixture)
  target_compile_definitions(server_test_client PRIVATE MARVENIC_FIREBIRD_ROOT="${MARVENIC_FIREBIRD_ROOT}")

  add_executable(test_server_processes ${CMAKE_CURRENT_LIST_DIR}/test_server_processes.cpp)
  target_link_libraries(test_server_processes PRIVATE server_test_fixture marvenic_private_server
                        Qt6::Core GTest::gtest_main)
  target_compile_definitions(test_server_processes PRIVATE
    MARVENIC_FIREBIRD_ROOT="${MARVENIC_FIREBIRD_ROOT}"
    MARVENIC_UDR_MODULE="$<TARGET_FILE:superselect>"
    SERVER_TEST_CLIENT="$<TARGET_FILE:server_test_client>")
  add_dependencies(test_server_processes superselect server_test_client)
  gtest_discover_tests(test_server_processes PROPERTIES ENVIRONMENT "${MARVENIC_TEST_ENV}" TIMEOUT 600)
endif()

# scripts/server-setup on a server root of the test's own, then that server
# serving the demo catalog to the catalog user.
if(TARGET marvenic_private_server)
  add_test(NAME server_setup_script
           COMMAND ${CMAKE_CURRENT_LIST_DIR}/test_server_setup.sh
                   ${CMAKE_SOURCE_DIR}/scripts/server-setup $<TARGET_FILE:superselect>
                   ${MARVENIC_DIST_DIR}/Data/Belarus/Russian/tolvik.gdb
                   ${MARVENIC_FIREBIRD_ROOT} ${FB_ENGINE_DIR} ${MARVENIC_FIREBIRD_SERVER})
  set_tests_properties(server_setup_script PROPERTIES TIMEOUT 300 ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
endif()

# The main window on a catalog whose database is on the test's own server.
if(TARGET marvenic_private_server)
  add_executable(test_app_server ${CMAKE_CURRENT_LIST_DIR}/test_app_server.cpp)
  target_link_libraries(test_app_server PRIVATE marvenic_app server_test_fixture marvenic_private_server
                        Qt6::Test GTest::gtest)
  target_compile_definitions(test_app_server PRIVATE
    MARVENIC_FIREBIRD_ROOT="${MARVENIC_FIREBIRD_ROOT}"
    MARVENIC_UDR_MODULE="$<TARGET_FILE:superselect>")
  add_dependencies(test_app_server superselect)
  gtest_discover_tests(test_app_server
    PROPERTIES ENVIRONMENT "FIREBIRD=${MARVENIC_FIREBIRD_ROOT};QT_QPA_PLATFORM=offscreen" TIMEOUT 300)
endif()
