# yra_add_icons(<target> <icon>...)
#
# Embeds the program's own icons in <target> under ":/resources/icons/".
# Each <icon> is a path below resources/icons, as the program names it. An
# icon named "*.png" is drawn as the SVG file of the same name and rendered
# at build time, at twice the drawing's size so that it stays sharp on
# high-density screens.
set(YRA_ICON_DIR ${CMAKE_SOURCE_DIR}/resources/icons)

add_executable(yra-svgtopng ${CMAKE_CURRENT_LIST_DIR}/tools/svgtopng.cpp)
target_link_libraries(yra-svgtopng PRIVATE Qt6::Gui Qt6::Svg)

function(yra_add_icons target)
    set(files)
    foreach(icon IN LISTS ARGN)
        if(icon MATCHES "\\.png$")
            string(REGEX REPLACE "\\.png$" ".svg" drawing ${icon})
            set(file ${CMAKE_CURRENT_BINARY_DIR}/icons/${icon})
            get_filename_component(dir ${file} DIRECTORY)
            add_custom_command(OUTPUT ${file}
                COMMAND ${CMAKE_COMMAND} -E make_directory ${dir}
                COMMAND ${CMAKE_COMMAND} -E env ASAN_OPTIONS=detect_leaks=0
                        $<TARGET_FILE:yra-svgtopng> ${YRA_ICON_DIR}/${drawing} ${file} 2
                DEPENDS yra-svgtopng ${YRA_ICON_DIR}/${drawing}
                VERBATIM)
        else()
            set(file ${YRA_ICON_DIR}/${icon})
        endif()
        set_source_files_properties(${file} PROPERTIES QT_RESOURCE_ALIAS ${icon})
        list(APPEND files ${file})
    endforeach()
    qt_add_resources(${target} ${target}-icons PREFIX /resources/icons FILES ${files})
endfunction()
