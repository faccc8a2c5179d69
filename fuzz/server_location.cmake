# The tolvik.server reader; seeds are hand-made location files.
marvenic_add_fuzzer(server_location SOURCES server_location_fuzz.cpp LIBS marvenic_catalog
                    CORPUS ${CMAKE_CURRENT_LIST_DIR}/corpus/server_location)
