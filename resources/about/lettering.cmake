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
# art/<alias>, like velmora_art's pictures. A sanitizer build leaves the tool
# its leak report off: the font system keeps its caches to the end.
function(velmora_lettered_art alias source size)
  set(out ${art_dir}/${alias})
  set(svg ${CMAKE_CURRENT_SOURCE_DIR}/${source})
  add_custom_command(OUTPUT ${out}
    COMMAND ${CMAKE_COMMAND} -E env ASAN_OPTIONS=detect_leaks=0
            $<TARGET_FILE:render-lettering> ${svg} ${out} ${size} ${VELMORA_LETTERING_FONTS}
    DEPENDS render-lettering ${svg} ${VELMORA_LETTERING_FONTS}
    COMMENT "Rendering ${alias}"
    VERBATIM)
  set_source_files_properties(${out} PROPERTIES QT_RESOURCE_ALIAS ${alias})
  set(art_files ${art_files} ${out} PARENT_SCOPE)
endfunction()
