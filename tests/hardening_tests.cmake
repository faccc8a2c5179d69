# Included from tests/CMakeLists.txt: hostile and damaged catalog files.

# Documents and style sheets that ask for files, DTDs or the network.
add_executable(test_hardening_xml ${CMAKE_CURRENT_LIST_DIR}/test_hardening_xml.cpp)
target_link_libraries(test_hardening_xml PRIVATE marvenic_app makecatalog_lib marvenic_xml GTest::gtest_main)
gtest_discover_tests(test_hardening_xml)

