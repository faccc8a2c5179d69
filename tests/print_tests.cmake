# Included from tests/CMakeLists.txt: print templates, objects, the print
# manager and its targets, the shipped templates and the proof tool.
add_library(print_test_support STATIC ${CMAKE_CURRENT_LIST_DIR}/test_print_support.cpp)
target_link_libraries(print_test_support PUBLIC marvenic_print Qt6::Core)

add_executable(test_print_template ${CMAKE_CURRENT_LIST_DIR}/test_print_template.cpp)
target_link_libraries(test_print_template PRIVATE marvenic_print GTest::gtest)
gtest_discover_tests(test_print_template PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen")

add_executable(test_print_manager ${CMAKE_CURRENT_LIST_DIR}/test_print_manager.cpp)
target_link_libraries(test_print_manager PRIVATE print_test_support GTest::gtest)
gtest_discover_tests(test_print_manager PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen")

add_executable(test_print_objects ${CMAKE_CURRENT_LIST_DIR}/test_print_objects.cpp)
target_link_libraries(test_print_objects PRIVATE marvenic_print GTest::gtest)
gtest_discover_tests(test_print_objects PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen")

add_executable(test_print_recorder ${CMAKE_CURRENT_LIST_DIR}/test_print_recorder.cpp)
target_link_libraries(test_print_recorder PRIVATE marvenic_print GTest::gtest)
gtest_discover_tests(test_print_recorder PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen")

# Into PDF files, with the shipped templates of the program folder's demo catalogs.
add_executable(test_print_pdf ${CMAKE_CURRENT_LIST_DIR}/test_print_pdf.cpp)
target_link_libraries(test_print_pdf PRIVATE print_test_support marvenic_catalog makecatalog_lib GTest::gtest)
target_compile_definitions(test_print_pdf PRIVATE
  MARVENIC_FIREBIRD_ROOT="${MARVENIC_FIREBIRD_ROOT}" MARVENIC_DIST_DIR="${MARVENIC_DIST_DIR}"
  MARVENIC_SOURCE_DIR="${CMAKE_SOURCE_DIR}" MARVENIC_PRINTPROOF="$<TARGET_FILE:printproof>")
add_dependencies(test_print_pdf demo_catalogs printproof superselect)
gtest_discover_tests(test_print_pdf PROPERTIES ENVIRONMENT "${MARVENIC_TEST_ENV}")
