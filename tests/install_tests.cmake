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

# The engine's lock folder for a second user of the machine.
add_executable(test_install_lock_folder ${CMAKE_CURRENT_LIST_DIR}/test_install_lock_folder.cpp)
target_link_libraries(test_install_lock_folder PRIVATE marvenic_fb Qt6::Core GTest::gtest_main)
gtest_discover_tests(test_install_lock_folder PROPERTIES ENVIRONMENT "FIREBIRD=${MARVENIC_FIREBIRD_ROOT}")

# The installation and the package are of release builds: an instrumented
# build keeps the sanitizer runtime and its options pointing into the build
# tree, and nobody installs it.
if(NOT MARVENIC_SANITIZE)
# The installation: `cmake --install` into a temporary prefix, then the
# installed program on its own Firebird root and read-only demo catalogs.
# FIREBIRD is deliberately not set: the program must find its own root.
add_executable(test_install_program
  ${CMAKE_CURRENT_LIST_DIR}/test_app_fixture.cpp
  ${CMAKE_CURRENT_LIST_DIR}/test_install_program.cpp)
find_package(Qt6 REQUIRED COMPONENTS Test)
target_link_libraries(test_install_program PRIVATE marvenic_app marvenic_icons makecatalog_lib Qt6::Test GTest::gtest)
target_compile_definitions(test_install_program PRIVATE
  MARVENIC_BUILD_DIR="${CMAKE_BINARY_DIR}"
  MARVENIC_SOURCE_DIR="${CMAKE_SOURCE_DIR}"
  MARVENIC_DIST_DIR="${MARVENIC_DIST_DIR}"
  MARVENIC_APP_ID="${MARVENIC_APP_ID}"
  MARVENIC_EXECUTABLE="$<TARGET_FILE:marvenic>"
  CMAKE_COMMAND="${CMAKE_COMMAND}")
gtest_discover_tests(test_install_program
  PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen" RUN_SERIAL TRUE)
endif()

# The desktop entry and the AppStream metainfo as the desktop's own tools
# check them.
find_program(DESKTOP_FILE_VALIDATE desktop-file-validate REQUIRED)
find_program(APPSTREAMCLI appstreamcli REQUIRED)
add_test(NAME install_desktop_entry_is_valid
  COMMAND ${DESKTOP_FILE_VALIDATE} ${CMAKE_SOURCE_DIR}/packaging/${MARVENIC_APP_ID}.desktop)
add_test(NAME install_metainfo_is_valid
  COMMAND ${APPSTREAMCLI} validate --no-net ${CMAKE_SOURCE_DIR}/packaging/${MARVENIC_APP_ID}.metainfo.xml)

# The Debian package: built with CPack into a temporary folder, its file
# list and contents free of the build tree, its dependencies.
if(NOT MARVENIC_SANITIZE)
add_test(NAME install_package
  COMMAND ${CMAKE_COMMAND}
    -DBUILD_DIR=${CMAKE_BINARY_DIR} -DSOURCE_DIR=${CMAKE_SOURCE_DIR} -DAPP_ID=${MARVENIC_APP_ID}
    -P ${CMAKE_CURRENT_LIST_DIR}/test_install_package.cmake)
set_tests_properties(install_package PROPERTIES RUN_SERIAL TRUE TIMEOUT 900)
endif()
