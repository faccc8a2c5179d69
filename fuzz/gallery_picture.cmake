# The gallery's picture reader (company thumbnails and advertisement files);
# seeds are the demo pictures and the program folder's advertisements.
marvenic_add_fuzzer(gallery_picture SOURCES gallery_picture_fuzz.cpp LIBS marvenic_gallery Qt6::Gui
                    CORPUS ${MARVENIC_FUZZ_SEEDS}/pictures ${MARVENIC_DIST_DIR}/Data/Russian/Advertisement/Small
                    OPTIONS -max_len=262144)
add_dependencies(gallery_picture_fuzz demo_catalogs)
