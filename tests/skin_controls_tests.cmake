# Included from tests/CMakeLists.txt: the skinned controls, as pixels of
# offscreen windows; once more on a 200 % screen.
find_package(Qt6 REQUIRED COMPONENTS Test)
add_executable(test_skin_controls
  ${CMAKE_CURRENT_LIST_DIR}/test_skin_controls_main.cpp
  ${CMAKE_CURRENT_LIST_DIR}/test_skin_controls_base.cpp
  ${CMAKE_CURRENT_LIST_DIR}/test_skin_controls_button.cpp
  ${CMAKE_CURRENT_LIST_DIR}/test_skin_controls_panel.cpp
  ${CMAKE_CURRENT_LIST_DIR}/test_skin_controls_image.cpp
  ${CMAKE_CURRENT_LIST_DIR}/test_skin_controls_label.cpp)
target_link_libraries(test_skin_controls PRIVATE marvenic_skin_artwork Qt6::Test GTest::gtest)
gtest_discover_tests(test_skin_controls PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen")

add_executable(test_skin_controls_hidpi
  ${CMAKE_CURRENT_LIST_DIR}/test_skin_controls_main.cpp
  ${CMAKE_CURRENT_LIST_DIR}/test_skin_controls_hidpi.cpp)
target_link_libraries(test_skin_controls_hidpi PRIVATE marvenic_skin_artwork Qt6::Test GTest::gtest)
target_compile_definitions(test_skin_controls_hidpi PRIVATE MARVENIC_TEST_SCALE_FACTOR="2")
gtest_discover_tests(test_skin_controls_hidpi PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
