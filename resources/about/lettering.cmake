# Pictures with lettering in them. render-lettering draws the SVG's <text>
# with the Persian fonts at build time, so the bitmaps need no font on the
# user's machine. Included by the about and language guide pictures.
include_guard(GLOBAL)

find_package(Qt6 REQUIRED COMPONENTS Gui Svg)
add_executable(render-lettering ${CMAKE_CURRENT_LIST_DIR}/lettering/main.cpp)
target_link_libraries(render-lettering PRIVATE Qt6::Gui Qt6::Svg)
# A build tool, not part of the program: it stays in its own build folder.
set_target_properties(render-lettering PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})

# The Persian faces (Debian's fonts-noto-ui-core, the program's own font among them).
set(VELMORA_LETTERING_FONTS
  /usr/share/fonts/truetype/noto/NotoSansArabicUI-Regular.ttf
  /usr/share/fonts/truetype/noto/NotoSansArabicUI-Bold.ttf
  /usr/share/fonts/truetype/noto/NotoNaskhArabicUI-Bold.ttf)

# velmora_lettered_art(<alias> <svg source> <width>x<height>): the bitmap
# art/<alias>, like velmora_art's pictures, and its @2x twin at twice the
# pixels. A sanitizer build leaves the tool its leak report off: the font
# system keeps its caches to the end.
function(velmora_lettered_art alias source size)
  set(svg ${CMAKE_CURRENT_SOURCE_DIR}/${source})
  string(REGEX MATCH "^([0-9]+)x([0-9]+)$" wh ${size})
  math(EXPR width2x "${CMAKE_MATCH_1} * 2")
  math(EXPR height2x "${CMAKE_MATCH_2} * 2")
  string(REGEX REPLACE "\\.png$" "@2x.png" alias2x ${alias})
  foreach(pair "${alias}|${size}" "${alias2x}|${width2x}x${height2x}")
    string(REPLACE "|" ";" pair "${pair}")
    list(GET pair 0 name)
    list(GET pair 1 pixels)
    set(out ${art_dir}/${name})
    add_custom_command(OUTPUT ${out}
      COMMAND ${CMAKE_COMMAND} -E env ASAN_OPTIONS=detect_leaks=0
              $<TARGET_FILE:render-lettering> ${svg} ${out} ${pixels} ${VELMORA_LETTERING_FONTS}
      DEPENDS render-lettering ${svg} ${VELMORA_LETTERING_FONTS}
      COMMENT "Rendering ${name}"
      VERBATIM)
    set_source_files_properties(${out} PROPERTIES QT_RESOURCE_ALIAS ${name})
    list(APPEND art_files ${out})
  endforeach()
  set(art_files ${art_files} PARENT_SCOPE)
endfunction()
