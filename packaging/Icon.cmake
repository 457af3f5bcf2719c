# The icon's pictures, rendered from its SVG by rsvg-convert (librsvg2-bin) at build time: the
# launcher's sizes of the hicolor theme, which the window takes too. Included from the top folder,
# so that the window's module may build them into itself.
find_program(RSVG_CONVERT rsvg-convert REQUIRED)
set(STRANDELIA_ICON_SVG ${CMAKE_CURRENT_LIST_DIR}/strandelia.svg)
set(STRANDELIA_ICON_DIR ${CMAKE_BINARY_DIR}/icons)
set(STRANDELIA_ICON_SIZES 16 22 24 32 48 64 128 256)
set(STRANDELIA_ICON_PNGS)
foreach(size ${STRANDELIA_ICON_SIZES})
  set(png ${STRANDELIA_ICON_DIR}/${size}.png)
  add_custom_command(OUTPUT ${png}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${STRANDELIA_ICON_DIR}
    COMMAND ${RSVG_CONVERT} --width ${size} --height ${size} --output ${png} ${STRANDELIA_ICON_SVG}
    DEPENDS ${STRANDELIA_ICON_SVG} VERBATIM)
  list(APPEND STRANDELIA_ICON_PNGS ${png})
endforeach()
add_custom_target(strandelia_icons ALL DEPENDS ${STRANDELIA_ICON_PNGS})
