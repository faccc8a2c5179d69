# The markup renderer; seeds are captions as the gallery and the labels show them.
marvenic_add_fuzzer(markup_text SOURCES markup_text_fuzz.cpp LIBS marvenic_skin Qt6::Gui
                    CORPUS ${CMAKE_CURRENT_LIST_DIR}/corpus/markup_text
                    OPTIONS -max_len=1100)
