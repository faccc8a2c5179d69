# The application icon: data/icons/marvenic.svg (48 px and up) and
# marvenic-small.svg (the simpler drawing for 16 to 32 px), drawn by imgc into
# an icon-theme tree of PNG files for the installation, and compiled into the
# program as its window icon.
set(MARVENIC_ICON_SIZES 16 22 24 32 48 64 128 256)
set(MARVENIC_ICON_DIR ${CMAKE_BINARY_DIR}/icons/hicolor)
set(MARVENIC_ICON_FILES)
foreach(size ${MARVENIC_ICON_SIZES})
  if(size LESS_EQUAL 32)
    set(source ${CMAKE_SOURCE_DIR}/data/icons/marvenic-small.svg)
    set(drawn_for 32)
  else()
    set(source ${CMAKE_SOURCE_DIR}/data/icons/marvenic.svg)
    set(drawn_for 256)
  endif()
  math(EXPR permille "${size} * 1000 / ${drawn_for}")
  set(scale "0.${permille}")
  if(permille GREATER_EQUAL 1000)
    set(scale 1)
  elseif(permille LESS 100)
    set(scale "0.0${permille}")
  endif()
  set(out ${MARVENIC_ICON_DIR}/${size}x${size}/apps/${MARVENIC_APP_ID}.png)
  add_custom_command(OUTPUT ${out}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${MARVENIC_ICON_DIR}/${size}x${size}/apps
    COMMAND imgc render ${source} ${out} --scale ${scale}
    DEPENDS ${source} imgc
    COMMENT "Drawing the ${size} px application icon"
    VERBATIM)
  list(APPEND MARVENIC_ICON_FILES ${out})
endforeach()
set(scalable ${MARVENIC_ICON_DIR}/scalable/apps/${MARVENIC_APP_ID}.svg)
add_custom_command(OUTPUT ${scalable}
  COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_SOURCE_DIR}/data/icons/marvenic.svg ${scalable}
  DEPENDS ${CMAKE_SOURCE_DIR}/data/icons/marvenic.svg
  VERBATIM)
list(APPEND MARVENIC_ICON_FILES ${scalable})
add_custom_target(marvenic_icon_files ALL DEPENDS ${MARVENIC_ICON_FILES})

# The window icon, every size, under ":/icons/<size>.png".
add_library(marvenic_icons STATIC ${CMAKE_CURRENT_LIST_DIR}/../src/app/window_icon.cpp)
target_include_directories(marvenic_icons PUBLIC ${CMAKE_SOURCE_DIR}/src)
target_link_libraries(marvenic_icons PUBLIC Qt6::Gui)
target_compile_definitions(marvenic_icons PRIVATE MARVENIC_APP_ID="${MARVENIC_APP_ID}")
set(icon_resources)
foreach(size ${MARVENIC_ICON_SIZES})
  set(alias ${CMAKE_BINARY_DIR}/icons/window/${size}.png)
  add_custom_command(OUTPUT ${alias}
    COMMAND ${CMAKE_COMMAND} -E copy ${MARVENIC_ICON_DIR}/${size}x${size}/apps/${MARVENIC_APP_ID}.png ${alias}
    DEPENDS ${MARVENIC_ICON_DIR}/${size}x${size}/apps/${MARVENIC_APP_ID}.png
    VERBATIM)
  list(APPEND icon_resources ${alias})
endforeach()
set_source_files_properties(${icon_resources} PROPERTIES GENERATED TRUE)
qt_add_resources(marvenic_icons window_icons
  PREFIX /icons
  BASE ${CMAKE_BINARY_DIR}/icons/window
  FILES ${icon_resources})
target_link_libraries(marvenic PRIVATE marvenic_icons)
