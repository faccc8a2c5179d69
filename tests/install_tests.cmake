# Included from tests/CMakeLists.txt: the program installed as a desktop
# program — the per-user copies of read-only catalogs, the installation into
# a temporary prefix run from there, the desktop files, and the package.

# Per-user copies of read-only catalog databases, on fixture catalogs.
add_executable(test_install_user_copy
  ${CMAKE_CURRENT_LIST_DIR}/catalog_fixture.cpp
  ${CMAKE_CURRENT_LIST_DIR}/test_install_user_copy.cpp)
target_link_libraries(test_install_user_copy PRIVATE marvenic_catalog makecatalog_lib GTest::gtest_main)
target_compile_definitions(test_install_user_copy PRIVATE MARVENIC_FIREBIRD_ROOT="${MARVENIC_FIREBIRD_ROOT}")
add_dependencies(test_install_user_copy superselect)
gtest_discover_tests(test_install_user_copy
  PROPERTIES ENVIRONMENT "FIREBIRD=${MARVENIC_FIREBIRD_ROOT};QT_QPA_PLATFORM=offscreen")
