# The readers of the packs in a catalog's precomputed tables; seeds are packs
# of the Grodno demo catalog.
marvenic_add_fuzzer(catalog_packs SOURCES catalog_packs_fuzz.cpp LIBS marvenic_catalog
                    CORPUS ${CMAKE_CURRENT_LIST_DIR}/corpus/catalog_packs OPTIONS -max_len=65536)
