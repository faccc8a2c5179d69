# The Debian package, built with CPack as scripts/package builds it, into a
# folder of its own: the program folder under /opt/marvenic, the desktop
# files under /usr, no path of the build tree in its file list or in any of
# its files, the read-only catalogs, and real dependencies.
# cmake -DBUILD_DIR=... -DSOURCE_DIR=... -DAPP_ID=... -P test_install_package.cmake
string(RANDOM LENGTH 8 tag)
set(work "${BUILD_DIR}/package-test-${tag}")
file(REMOVE_RECURSE "${work}")
file(MAKE_DIRECTORY "${work}")

function(fail message)
  file(REMOVE_RECURSE "${work}")
  message(FATAL_ERROR "${message}")
endfunction()

function(run)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE failed OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(failed)
    fail("${ARGN} failed:\n${out}\n${err}")
  endif()
  set(out "${out}" PARENT_SCOPE)
endfunction()

run(cpack --config "${BUILD_DIR}/CPackConfig.cmake" -B "${work}")
file(GLOB deb "${work}/*.deb")
list(LENGTH deb count)
if(NOT count EQUAL 1)
  fail("Expected one package in ${work}, found: ${deb}")
endif()

# The file list.
run(dpkg-deb --contents "${deb}")
set(listing "${out}")
string(FIND "${listing}" "${BUILD_DIR}" at)
if(NOT at EQUAL -1)
  fail("The package's file list names the build tree:\n${listing}")
endif()
foreach(expected
    "./opt/marvenic/marvenic" "./opt/marvenic/udr/libsuperselect.so" "./opt/marvenic/firebird/plugins.conf"
    "./opt/marvenic/firebird/intl/libfbintl.so" "./opt/marvenic/Lang.lng" "./opt/marvenic/Welcome.htm"
    "./opt/marvenic/Help/English/index.html" "./opt/marvenic/Data/Belarus/Russian/tolvik.gdb"
    "./usr/bin/marvenic -> /opt/marvenic/marvenic" "./usr/share/applications/${APP_ID}.desktop"
    "./usr/share/metainfo/${APP_ID}.metainfo.xml" "./usr/share/icons/hicolor/16x16/apps/${APP_ID}.png"
    "./usr/share/icons/hicolor/256x256/apps/${APP_ID}.png" "./usr/share/icons/hicolor/scalable/apps/${APP_ID}.svg")
  string(FIND "${listing}" "${expected}" at)
  if(at EQUAL -1)
    fail("The package lacks ${expected}:\n${listing}")
  endif()
endforeach()
if(NOT listing MATCHES "-r--r--r-- root/root +[0-9]+ [^\n]*/tolvik\\.gdb")
  fail("The catalog databases are not installed read-only:\n${listing}")
endif()

# Every file of the package, binaries included, is free of the build tree.
run(dpkg-deb --extract "${deb}" "${work}/root")
execute_process(COMMAND grep -rlF --no-messages "${BUILD_DIR}" "${work}/root" OUTPUT_VARIABLE naming)
if(NOT naming STREQUAL "")
  fail("Files of the package name the build tree:\n${naming}")
endif()
file(READ "${work}/root/opt/marvenic/firebird/plugins.conf" plugins)
string(FIND "${plugins}" "path = /opt/marvenic/udr" at)
if(at EQUAL -1)
  fail("The Firebird root is not made for /opt/marvenic:\n${plugins}")
endif()

# The dependencies.
run(dpkg-deb --field "${deb}" Depends)
set(depends "${out}")
foreach(package libfbclient2 firebird3.0-server-core libqt6widgets6 libqt6gui6 libqt6core6 libxml2
                "libxslt1\\.1" "libicu[0-9]+" zlib1g fonts-liberation)
  if(NOT depends MATCHES "(^|[ ,])${package}( |,|$)")
    fail("The package does not depend on ${package}: ${depends}")
  endif()
endforeach()
file(SIZE "${deb}" size)
message(STATUS "Package ${deb}: ${size} bytes\nDepends: ${depends}")
file(REMOVE_RECURSE "${work}")
