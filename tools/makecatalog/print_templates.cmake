# The shipped print templates (data/print-templates, UTF-8) compiled into the
# catalog builder, which stores them in code page 1251 in every demo catalog.
file(GLOB_RECURSE MAKECATALOG_PRINT_TEMPLATES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/data/print-templates/*.ptp)
target_sources(makecatalog_lib PRIVATE ${CMAKE_CURRENT_LIST_DIR}/demo_print_templates.cpp)
qt_add_resources(makecatalog_lib makecatalog_print_templates
  PREFIX /
  BASE ${CMAKE_SOURCE_DIR}/data
  FILES ${MAKECATALOG_PRINT_TEMPLATES})
