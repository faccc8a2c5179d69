# Installation as a desktop program: `cmake --install` lays out the program
# folder under one prefix (default /opt/marvenic) — the executable, the
# private Firebird root made for that prefix, the database-function module,
# the phrase files, the help pages, Welcome.htm and the demo catalogs — and
# the desktop entry, the icons, the AppStream metainfo and a bin/marvenic
# link. packaging/cpack.cmake turns the same installation into a .deb.
#
# The catalogs are installed read-only (files without write bits, databases
# marked read-only): each user's notes and selections live in a copy of the
# catalog database in that user's data folder.

# CMake's own default (/usr/local) would scatter the program folder over a
# shared tree, so it counts as no choice.
if(CMAKE_INSTALL_PREFIX_INITIALIZED_TO_DEFAULT OR CMAKE_INSTALL_PREFIX STREQUAL "/usr/local")
  set(CMAKE_INSTALL_PREFIX /opt/marvenic CACHE PATH "Program folder of the installed viewer" FORCE)
endif()
# Where the desktop entry, icons, metainfo and the bin/marvenic link go.
# Empty: /usr for a program folder under /opt (as the package has it), the
# installation prefix itself for any other prefix.
set(MARVENIC_DESKTOP_PREFIX "" CACHE PATH "Prefix of the desktop entry, icons, metainfo and bin/marvenic")
set(MARVENIC_APP_ID org.marvenic.Marvenic)

include(${CMAKE_CURRENT_LIST_DIR}/icons.cmake)

find_program(MARVENIC_GFIX NAMES gfix gfix-fb PATHS /usr/lib/x86_64-linux-gnu/firebird/3.0/bin REQUIRED)

# The program folder.
install(TARGETS marvenic RUNTIME DESTINATION .)
install(TARGETS superselect LIBRARY DESTINATION udr)
install(FILES
  ${MARVENIC_DIST_DIR}/Lang.lng ${MARVENIC_DIST_DIR}/Russian.lng ${MARVENIC_DIST_DIR}/English.lng
  ${MARVENIC_DIST_DIR}/Welcome.htm
  DESTINATION .)
install(DIRECTORY ${MARVENIC_DIST_DIR}/Help DESTINATION .)
install(DIRECTORY ${MARVENIC_DIST_DIR}/Data DESTINATION .
  FILE_PERMISSIONS OWNER_READ GROUP_READ WORLD_READ
  DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE
  PATTERN .built EXCLUDE)

# Made at install time, for the prefix being installed: the Firebird root,
# the read-only marks of the catalog databases, the desktop files.
install(CODE "
set(MARVENIC_SOURCE_DIR \"${CMAKE_SOURCE_DIR}\")
set(MARVENIC_BUILD_FIREBIRD_ROOT \"${MARVENIC_FIREBIRD_ROOT}\")
set(MARVENIC_FB_ENGINE_DIR \"${FB_ENGINE_DIR}\")
set(MARVENIC_GFIX \"${MARVENIC_GFIX}\")
set(MARVENIC_DESKTOP_PREFIX_CHOSEN \"${MARVENIC_DESKTOP_PREFIX}\")
set(MARVENIC_APP_ID \"${MARVENIC_APP_ID}\")
set(MARVENIC_ICON_DIR \"${MARVENIC_ICON_DIR}\")
include(\"${CMAKE_CURRENT_LIST_DIR}/install_program.cmake\")
")

include(${CMAKE_SOURCE_DIR}/packaging/cpack.cmake)
