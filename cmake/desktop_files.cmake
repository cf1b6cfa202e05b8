# What a desktop needs to offer a program: its menu entry (PROGRAM.desktop beside the caller),
# its hicolor icons at ICON_SIZES, drawn at build time by a tool made of ICON_DRAWING (which
# defines icon_tool::draw_icon) and the shared icon_tool_main.cpp, and its AppStream metainfo,
# configured from PROGRAM.metainfo.xml.in as org.example.quillrun.PROGRAM.metainfo.xml, and
# MIME_TYPES, a shared-mime-info file for the file types it opens that the system may not know.
# The drawing is also the library PROGRAM_icon, whose icon_tool::program_icon() (program_icon.h)
# gives the windows the same icon at the same sizes.
# usage: add_desktop_files(PROGRAM ICON_DRAWING FILE ICON_SIZES SIZE...
#                          [ICON_INCLUDES FOLDER...] [ICON_DEPENDS FILE...] [MIME_TYPES FILE])
set(ICON_TOOL_DIR ${CMAKE_CURRENT_LIST_DIR}/icon_tool)
function(add_desktop_files program)
    cmake_parse_arguments(PARSE_ARGV 1 arg "" "ICON_DRAWING;MIME_TYPES"
                          "ICON_SIZES;ICON_INCLUDES;ICON_DEPENDS")
    set(drawing ${program}_icon)
    add_library(${drawing} STATIC ${arg_ICON_DRAWING} ${ICON_TOOL_DIR}/icon_tool.h
                ${ICON_TOOL_DIR}/program_icon.cpp ${ICON_TOOL_DIR}/program_icon.h)
    target_include_directories(${drawing} PUBLIC ${ICON_TOOL_DIR} PRIVATE ${arg_ICON_INCLUDES})
    list(JOIN arg_ICON_SIZES "," sizes)
    target_compile_definitions(${drawing} PRIVATE ICON_TOOL_SIZES=${sizes})
    target_link_libraries(${drawing} PUBLIC Qt6::Gui)

    set(tool ${program}_make_icons)
    add_executable(${tool} ${ICON_TOOL_DIR}/icon_tool_main.cpp)
    target_link_libraries(${tool} PRIVATE ${drawing})

    set(icon_dir ${CMAKE_CURRENT_BINARY_DIR}/icons)
    set(icon_files)
    foreach(size IN LISTS arg_ICON_SIZES)
        list(APPEND icon_files ${icon_dir}/${program}-${size}.png)
    endforeach()
    add_custom_command(
        OUTPUT ${icon_files}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${icon_dir}
        COMMAND ${tool} ${icon_dir} ${program} ${arg_ICON_SIZES}
        DEPENDS ${tool} ${arg_ICON_DEPENDS}
        COMMENT "Drawing the ${program} icons")
    add_custom_target(${program}_icons ALL DEPENDS ${icon_files})

    set(metainfo ${CMAKE_CURRENT_BINARY_DIR}/org.example.quillrun.${program}.metainfo.xml)
    configure_file(${program}.metainfo.xml.in ${metainfo} @ONLY)

    install(FILES ${program}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
    foreach(size IN LISTS arg_ICON_SIZES)
        install(FILES ${icon_dir}/${program}-${size}.png
                DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
                RENAME ${program}.png)
    endforeach()
    install(FILES ${metainfo} DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
    if(arg_MIME_TYPES)
        install(FILES ${arg_MIME_TYPES} DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages)
    endif()
endfunction()
