# Included from tests/CMakeLists.txt: the skin engine and its artwork.

add_executable(test_skin
  ${CMAKE_CURRENT_LIST_DIR}/test_skin_main.cpp
  ${CMAKE_CURRENT_LIST_DIR}/test_skin_blend.cpp
  ${CMAKE_CURRENT_LIST_DIR}/test_skin_collection.cpp
  ${CMAKE_CURRENT_LIST_DIR}/test_skin_markup.cpp
  ${CMAKE_CURRENT_LIST_DIR}/test_skin_placement.cpp
  ${CMAKE_CURRENT_LIST_DIR}/test_skin_transform.cpp)
target_link_libraries(test_skin PRIVATE marvenic_skin ZLIB::ZLIB GTest::gtest)
gtest_discover_tests(test_skin PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
