# Run by CPack after it has made the package (CPACK_POST_BUILD_SCRIPTS). CPack gives a package
# maintainer scripts that run ldconfig whenever a shared object lies in a folder below /usr/lib,
# here the plug-ins and libraries of the program folder, which only the programs load by path
# and ldconfig never indexes. Those scripts would do nothing useful, and a postrm keeps a
# removed package in dpkg's database until it is purged; so the package is made again without
# them. A maintainer script of our own would be kept.

find_program(DPKG_DEB dpkg-deb REQUIRED)
foreach(package ${CPACK_PACKAGE_FILES})
    set(tree "${package}.tree")
    file(REMOVE_RECURSE "${tree}")
    execute_process(COMMAND "${DPKG_DEB}" --raw-extract "${package}" "${tree}"
                    COMMAND_ERROR_IS_FATAL ANY)
    foreach(script postinst postrm)
        if(NOT EXISTS "${tree}/DEBIAN/${script}")
            continue()
        endif()
        file(READ "${tree}/DEBIAN/${script}" text)
        string(REGEX REPLACE "[ \t\n]+" " " text "${text}")
        if(text MATCHES "^#!/bin/sh set -e if \\[ \"\\$1\" = \"(configure|remove)\" \\]; then ldconfig fi $")
            file(REMOVE "${tree}/DEBIAN/${script}")
        endif()
    endforeach()
    file(CHMOD "${tree}/DEBIAN" DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE
         GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
    execute_process(COMMAND "${DPKG_DEB}" --root-owner-group --build "${tree}" "${package}"
                    OUTPUT_QUIET COMMAND_ERROR_IS_FATAL ANY)
    file(REMOVE_RECURSE "${tree}")
endforeach()
