# The image-collection stream reader. Seeds are small hand-made streams and
# the program's own built collection files.
marvenic_add_fuzzer(image_collection SOURCES image_collection_fuzz.cpp LIBS marvenic_skin Qt6::Gui
                    CORPUS ${CMAKE_CURRENT_LIST_DIR}/corpus/image_collection ${MARVENIC_SKIN_COLLECTIONS_DIR}
                    OPTIONS -max_len=65536)
add_dependencies(image_collection_fuzz skin_collections)
