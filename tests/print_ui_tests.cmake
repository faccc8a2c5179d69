# Included from tests/CMakeLists.txt: the print windows, the export dialog
# and the main window's print and export commands, driven offscreen.
find_package(Qt6 REQUIRED COMPONENTS Test)

add_library(print_ui_test_support STATIC ${CMAKE_CURRENT_LIST_DIR}/test_print_ui_support.cpp)
target_link_libraries(print_ui_test_support PUBLIC marvenic_print marvenic_printing marvenic_text Qt6::Widgets GTest::gtest)

add_executable(test_print_ui_windows ${CMAKE_CURRENT_LIST_DIR}/test_print_ui_windows.cpp)
target_link_libraries(test_print_ui_windows PRIVATE
  print_ui_test_support marvenic_print_windows marvenic_search marvenic_lang makecatalog_lib Qt6::Test GTest::gtest)
target_compile_definitions(test_print_ui_windows PRIVATE MARVENIC_DIST_DIR="${MARVENIC_DIST_DIR}")
add_dependencies(test_print_ui_windows marvenic_lang_files)
gtest_discover_tests(test_print_ui_windows PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen" TIMEOUT 300)

# The main window's commands on a catalog built by the catalog builder, and
# printouts into PDF files.
add_executable(test_print_ui_commands ${CMAKE_CURRENT_LIST_DIR}/test_print_ui_commands.cpp)
target_link_libraries(test_print_ui_commands PRIVATE
  print_ui_test_support print_test_support marvenic_app makecatalog_lib Qt6::Test GTest::gtest)
target_compile_definitions(test_print_ui_commands PRIVATE MARVENIC_FIREBIRD_ROOT="${MARVENIC_FIREBIRD_ROOT}")
add_dependencies(test_print_ui_commands superselect)
gtest_discover_tests(test_print_ui_commands
  PROPERTIES ENVIRONMENT "FIREBIRD=${MARVENIC_FIREBIRD_ROOT};QT_QPA_PLATFORM=offscreen" TIMEOUT 300)

# Screenshots of the print windows for looking at them under Xvfb; built on
# request only (cmake --build build --target print_ui_screens).
add_executable(print_ui_screens EXCLUDE_FROM_ALL ${CMAKE_CURRENT_LIST_DIR}/print_ui_screens.cpp)
target_link_libraries(print_ui_screens PRIVATE print_ui_test_support marvenic_app Qt6::Test)
target_compile_definitions(print_ui_screens PRIVATE MARVENIC_DIST_DIR="${MARVENIC_DIST_DIR}")
