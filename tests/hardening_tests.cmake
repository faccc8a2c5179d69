# Included from tests/CMakeLists.txt: hostile and damaged catalog files.

# Documents and style sheets that ask for files, DTDs or the network.
add_executable(test_hardening_xml ${CMAKE_CURRENT_LIST_DIR}/test_hardening_xml.cpp)
target_link_libraries(test_hardening_xml PRIVATE marvenic_app makecatalog_lib marvenic_xml GTest::gtest_main)
gtest_discover_tests(test_hardening_xml)

# Pictures without a database: the stream key, bounded inflating, picture
# blobs, decoder limits and metafiles (which need a GUI application).
add_executable(test_hardening_pictures ${CMAKE_CURRENT_LIST_DIR}/test_hardening_pictures.cpp)
pkg_check_modules(FONTCONFIG REQUIRED IMPORTED_TARGET fontconfig)
target_link_libraries(test_hardening_pictures PRIVATE marvenic_catalog makecatalog_lib GTest::gtest PkgConfig::FONTCONFIG)
target_compile_definitions(test_hardening_pictures PRIVATE
  MARVENIC_FUZZ_REGRESSIONS="${CMAKE_SOURCE_DIR}/tests/data/fuzz")
gtest_discover_tests(test_hardening_pictures PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen")

# Hostile rows in fixture catalogs on real embedded Firebird.
add_executable(test_hardening_catalog
  ${CMAKE_CURRENT_LIST_DIR}/catalog_fixture.cpp
  ${CMAKE_CURRENT_LIST_DIR}/test_hardening_catalog.cpp)
target_link_libraries(test_hardening_catalog PRIVATE marvenic_catalog makecatalog_lib GTest::gtest_main)
target_compile_definitions(test_hardening_catalog PRIVATE MARVENIC_FIREBIRD_ROOT="${MARVENIC_FIREBIRD_ROOT}")
add_dependencies(test_hardening_catalog superselect)
gtest_discover_tests(test_hardening_catalog
  PROPERTIES ENVIRONMENT "FIREBIRD=${MARVENIC_FIREBIRD_ROOT};QT_QPA_PLATFORM=offscreen")

# The catalog builder refuses damaged sources.
add_executable(test_hardening_makecatalog ${CMAKE_CURRENT_LIST_DIR}/test_hardening_makecatalog.cpp)
target_link_libraries(test_hardening_makecatalog PRIVATE makecatalog_lib GTest::gtest)
target_compile_definitions(test_hardening_makecatalog PRIVATE MARVENIC_FIREBIRD_ROOT="${MARVENIC_FIREBIRD_ROOT}")
add_dependencies(test_hardening_makecatalog superselect)
gtest_discover_tests(test_hardening_makecatalog
  PROPERTIES ENVIRONMENT "FIREBIRD=${MARVENIC_FIREBIRD_ROOT};QT_QPA_PLATFORM=offscreen")
