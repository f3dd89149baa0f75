# Desktop integration, run by `cmake --install`: the project file type, the menu entry that
# opens a project with `zmr3 PATH`, the icon, and `zmr3`, `zmr3-cli` on the PATH. Paths are
# those of the prefix the install runs with; files go below DESTDIR when it is set.
# Expects ZMR3_INSTALL_DIR (the program folder below the prefix), ZMR3_RESOURCES and
# ZMR3_STAGING (a build folder for the generated file).

set(ZMR3_PROGRAM "${CMAKE_INSTALL_PREFIX}/${ZMR3_INSTALL_DIR}/zmr3")
configure_file("${ZMR3_RESOURCES}/zmr3.desktop.in" "${ZMR3_STAGING}/zmr3.desktop" @ONLY)

file(INSTALL "${ZMR3_STAGING}/zmr3.desktop"
     DESTINATION "${CMAKE_INSTALL_PREFIX}/share/applications")
file(INSTALL "${ZMR3_RESOURCES}/zmr3-project.xml"
     DESTINATION "${CMAKE_INSTALL_PREFIX}/share/mime/packages")
file(INSTALL "${ZMR3_RESOURCES}/zmr3.svg"
     DESTINATION "${CMAKE_INSTALL_PREFIX}/share/icons/hicolor/scalable/apps")

set(bin "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}/bin")
file(MAKE_DIRECTORY "${bin}")
file(RELATIVE_PATH folder "${CMAKE_INSTALL_PREFIX}/bin" "${CMAKE_INSTALL_PREFIX}/${ZMR3_INSTALL_DIR}")
foreach(program zmr3 zmr3-cli)
    message(STATUS "Installing: ${bin}/${program} -> ${folder}/${program}")
    file(CREATE_LINK "${folder}/${program}" "${bin}/${program}" SYMBOLIC)
endforeach()

# The desktop's caches; a packager (DESTDIR) runs them on the target instead.
if("$ENV{DESTDIR}" STREQUAL "")
    find_program(UPDATE_MIME update-mime-database)
    find_program(UPDATE_DESKTOP update-desktop-database)
    if(UPDATE_MIME)
        execute_process(COMMAND "${UPDATE_MIME}" "${CMAKE_INSTALL_PREFIX}/share/mime"
                        OUTPUT_QUIET ERROR_QUIET)
    endif()
    if(UPDATE_DESKTOP)
        execute_process(COMMAND "${UPDATE_DESKTOP}" "${CMAKE_INSTALL_PREFIX}/share/applications"
                        OUTPUT_QUIET ERROR_QUIET)
    endif()
endif()
