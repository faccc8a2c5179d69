# The print template reader: any bytes as a template file, its patterns and a
# short print run into recorded pages. Seeds are the shipped templates.
marvenic_add_fuzzer(print_template SOURCES print_template_fuzz.cpp LIBS marvenic_print
                    CORPUS ${CMAKE_SOURCE_DIR}/data/print-templates)
