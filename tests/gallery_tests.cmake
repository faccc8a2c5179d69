# Included from tests/CMakeLists.txt: the picture gallery control, the
# gallery window on a built catalog (its pictures read on a second thread),
# the full-screen picture.
find_package(Qt6 REQUIRED COMPONENTS Test)
add_executable(test_gallery
  ${CMAKE_CURRENT_LIST_DIR}/test_skin_controls_main.cpp
  ${CMAKE_CURRENT_LIST_DIR}/test_gallery_control.cpp
  ${CMAKE_CURRENT_LIST_DIR}/test_gallery_form.cpp)
target_link_libraries(test_gallery PRIVATE marvenic_gallery makecatalog_lib Qt6::Test GTest::gtest)
target_compile_definitions(test_gallery PRIVATE MARVENIC_FIREBIRD_ROOT="${MARVENIC_FIREBIRD_ROOT}")
add_dependencies(test_gallery superselect)
gtest_discover_tests(test_gallery
  PROPERTIES ENVIRONMENT "FIREBIRD=${MARVENIC_FIREBIRD_ROOT};QT_QPA_PLATFORM=offscreen")

# Screenshots of the lobby, the main window with banner and gallery and the
# about window under Xvfb; built on request only
# (cmake --build build --target gallery_screens).
add_executable(gallery_screens EXCLUDE_FROM_ALL ${CMAKE_CURRENT_LIST_DIR}/gallery_screens.cpp)
target_link_libraries(gallery_screens PRIVATE marvenic_app Qt6::Test)
target_compile_definitions(gallery_screens PRIVATE MARVENIC_DIST_DIR="${MARVENIC_DIST_DIR}")

# Pictures of the print and export dialogs beside the search dialog
# (cmake --build build --target dialog_screens).
add_executable(dialog_screens EXCLUDE_FROM_ALL ${CMAKE_CURRENT_LIST_DIR}/dialog_screens.cpp)
target_link_libraries(dialog_screens PRIVATE marvenic_app Qt6::Test)
target_compile_definitions(dialog_screens PRIVATE MARVENIC_DIST_DIR="${MARVENIC_DIST_DIR}")
