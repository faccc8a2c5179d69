# The markup renderer; seeds are captions as the gallery and the labels show them.
# Leak checks are off here: Qt's FreeType font engines keep glyph caches for
# the face names a caption asks for and never free them (all allocated inside
# libQt6Gui, FreeType and HarfBuzz); the renderer's own leaks are checked by
# the suite under AddressSanitizer.
marvenic_add_fuzzer(markup_text SOURCES markup_text_fuzz.cpp LIBS marvenic_skin Qt6::Gui
                    CORPUS ${CMAKE_CURRENT_LIST_DIR}/corpus/markup_text
                    OPTIONS -max_len=1100 NO_LEAK_CHECK)
