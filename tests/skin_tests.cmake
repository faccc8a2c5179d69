# Included from tests/CMakeLists.txt: the skin engine and its artwork.

add_executable(test_skin
  ${CMAKE_CURRENT_LIST_DIR}/test_skin_main.cpp
  ${CMAKE_CURRENT_LIST_DIR}/test_skin_bitmap.cpp
  ${CMAKE_CURRENT_LIST_DIR}/test_skin_blend.cpp
  ${CMAKE_CURRENT_LIST_DIR}/test_skin_collection.cpp
  ${CMAKE_CURRENT_LIST_DIR}/test_skin_markup.cpp
  ${CMAKE_CURRENT_LIST_DIR}/test_skin_placement.cpp
  ${CMAKE_CURRENT_LIST_DIR}/test_skin_transform.cpp)
target_link_libraries(test_skin PRIVATE marvenic_skin ZLIB::ZLIB GTest::gtest)
gtest_discover_tests(test_skin PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen")

# The artwork as the windows get it, and imgc on a real collection.
add_executable(test_skin_artwork
  ${CMAKE_CURRENT_LIST_DIR}/test_skin_main.cpp
  ${CMAKE_CURRENT_LIST_DIR}/test_skin_artwork.cpp)
target_link_libraries(test_skin_artwork PRIVATE marvenic_skin_artwork imgc_lib GTest::gtest)
target_compile_definitions(test_skin_artwork PRIVATE
  MARVENIC_SKIN_COLLECTIONS_DIR="${MARVENIC_SKIN_COLLECTIONS_DIR}"
  MARVENIC_SKIN_PREVIEW_DIR="${CMAKE_CURRENT_BINARY_DIR}")
gtest_discover_tests(test_skin_artwork PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
