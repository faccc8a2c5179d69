# Install-time part of cmake/install.cmake, run inside cmake_install.cmake
# (CMAKE_INSTALL_PREFIX is the final prefix; DESTDIR, when set, the staging
# folder in front of it).
set(prefix "${CMAKE_INSTALL_PREFIX}")
set(staged "$ENV{DESTDIR}${prefix}")

# --- The private Firebird root, for this prefix: the absolute path of the
# database-function module, links to the installed engine's plugins and
# message file, a copy of the intl module (the engine refuses a symlinked
# character-set module) and its configuration.
set(root "${staged}/firebird")
file(MAKE_DIRECTORY "${root}/intl")
set(MARVENIC_UDR_DIR "${prefix}/udr")
configure_file("${MARVENIC_SOURCE_DIR}/src/platform/fb/firebird.conf.in" "${root}/firebird.conf" @ONLY)
configure_file("${MARVENIC_SOURCE_DIR}/src/platform/fb/plugins.conf.in" "${root}/plugins.conf" @ONLY)
file(REMOVE "${root}/plugins" "${root}/firebird.msg")
file(CREATE_LINK "${MARVENIC_FB_ENGINE_DIR}/plugins" "${root}/plugins" SYMBOLIC)
file(CREATE_LINK "${MARVENIC_FB_ENGINE_DIR}/firebird.msg" "${root}/firebird.msg" SYMBOLIC)
file(COPY_FILE "${MARVENIC_FB_ENGINE_DIR}/intl/libfbintl.so" "${root}/intl/libfbintl.so")
file(COPY_FILE "${MARVENIC_FB_ENGINE_DIR}/intl/fbintl.conf" "${root}/intl/fbintl.conf")
file(CHMOD "${root}/intl/libfbintl.so" PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
file(CHMOD "${root}/firebird.conf" "${root}/plugins.conf" "${root}/intl/fbintl.conf"
     PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
list(APPEND CMAKE_INSTALL_MANIFEST_FILES
  "${root}/firebird.conf" "${root}/plugins.conf" "${root}/plugins" "${root}/firebird.msg"
  "${root}/intl/libfbintl.so" "${root}/intl/fbintl.conf")

# --- The catalog databases, marked read-only: the engine then opens them
# from files nobody may write, and the viewer uses a per-user copy for
# notes and selections.
file(GLOB_RECURSE databases "${staged}/Data/*.gdb")
foreach(database ${databases})
  file(CHMOD "${database}" PERMISSIONS OWNER_READ OWNER_WRITE)
  execute_process(
    COMMAND ${CMAKE_COMMAND} -E env FIREBIRD=${MARVENIC_BUILD_FIREBIRD_ROOT}
            ${MARVENIC_GFIX} -user Tolvik -password kelmo -mode read_only ${database}
    RESULT_VARIABLE failed)
  file(CHMOD "${database}" PERMISSIONS OWNER_READ GROUP_READ WORLD_READ)
  if(failed)
    message(FATAL_ERROR "Cannot mark ${database} read-only")
  endif()
endforeach()

# --- Desktop entry, icons, metainfo and the command on the PATH.
set(desktop "${MARVENIC_DESKTOP_PREFIX_CHOSEN}")
if(desktop STREQUAL "")
  if(prefix MATCHES "^/opt/")
    set(desktop /usr)
  else()
    set(desktop "${prefix}")
  endif()
endif()
file(INSTALL "${MARVENIC_SOURCE_DIR}/packaging/${MARVENIC_APP_ID}.desktop"
     DESTINATION "${desktop}/share/applications")
file(INSTALL "${MARVENIC_SOURCE_DIR}/packaging/${MARVENIC_APP_ID}.metainfo.xml"
     DESTINATION "${desktop}/share/metainfo")
file(INSTALL "${MARVENIC_ICON_DIR}" DESTINATION "${desktop}/share/icons")
file(MAKE_DIRECTORY "$ENV{DESTDIR}${desktop}/bin")
file(REMOVE "$ENV{DESTDIR}${desktop}/bin/marvenic")
file(CREATE_LINK "${prefix}/marvenic" "$ENV{DESTDIR}${desktop}/bin/marvenic" SYMBOLIC)
list(APPEND CMAKE_INSTALL_MANIFEST_FILES "$ENV{DESTDIR}${desktop}/bin/marvenic")
