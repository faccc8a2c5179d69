# The gallery's picture reader (company thumbnails and advertisement files);
# seeds are the demo catalogs' pictures.
marvenic_add_fuzzer(gallery_picture SOURCES gallery_picture_fuzz.cpp LIBS marvenic_gallery Qt6::Gui
                    CORPUS ${MARVENIC_FUZZ_SEEDS}/pictures OPTIONS -max_len=262144)
