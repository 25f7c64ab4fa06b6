# scenik_icon_renderings(OUT DIR SIZE...): build rules that render the program's artwork
# (desktop/scenik.svg) into DIR/SIZE.png at each size; OUT lists the PNGs.
find_program(RSVG_CONVERT rsvg-convert REQUIRED)

function(scenik_icon_renderings out dir)
    set(pngs)
    foreach(size ${ARGN})
        add_custom_command(OUTPUT ${dir}/${size}.png
            COMMAND ${CMAKE_COMMAND} -E make_directory ${dir}
            COMMAND ${RSVG_CONVERT} -w ${size} -h ${size} -o ${dir}/${size}.png
                    ${PROJECT_SOURCE_DIR}/desktop/scenik.svg
            DEPENDS ${PROJECT_SOURCE_DIR}/desktop/scenik.svg
            VERBATIM)
        list(APPEND pngs ${dir}/${size}.png)
    endforeach()
    set(${out} ${pngs} PARENT_SCOPE)
endfunction()
