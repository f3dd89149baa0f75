# Installs the build into a fresh prefix and checks the program folder and the desktop
# integration. Expects BUILD_DIR and PREFIX.

file(REMOVE_RECURSE "${PREFIX}")
execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BUILD_DIR}" --prefix "${PREFIX}"
                RESULT_VARIABLE result OUTPUT_QUIET)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "cmake --install failed: ${result}")
endif()

file(GLOB folders LIST_DIRECTORIES true "${PREFIX}/lib*/zmr3")
list(LENGTH folders count)
if(NOT count EQUAL 1)
    message(FATAL_ERROR "no single program folder below ${PREFIX}: ${folders}")
endif()
foreach(file zmr3 zmr3-cli zmr3-draw.so ZMR3-16.CML ZMR3-32.CML ZMR3-8L.CML DataExp.so DataExp.cfg
             ZMR-3.cfg)
    if(NOT EXISTS "${folders}/${file}")
        message(FATAL_ERROR "${file} is missing from the program folder ${folders}")
    endif()
endforeach()

file(READ "${PREFIX}/share/applications/zmr3.desktop" entry)
foreach(line "Exec=\"${folders}/zmr3\" %f" "MimeType=application/x-zmr3-project;" "Icon=zmr3")
    string(FIND "${entry}" "${line}" at)
    if(at LESS 0)
        message(FATAL_ERROR "zmr3.desktop lacks the line ${line}:\n${entry}")
    endif()
endforeach()

file(READ "${PREFIX}/share/mime/packages/zmr3-project.xml" mime)
string(FIND "${mime}" "<glob pattern=\"*.zmr\"/>" at)
if(at LESS 0)
    message(FATAL_ERROR "the MIME type does not match *.ZMR files")
endif()
if(NOT EXISTS "${PREFIX}/share/icons/hicolor/scalable/apps/zmr3.svg")
    message(FATAL_ERROR "the icon is missing")
endif()

foreach(program zmr3 zmr3-cli)
    file(REAL_PATH "${PREFIX}/bin/${program}" target)
    file(REAL_PATH "${folders}/${program}" expected)
    if(NOT target STREQUAL expected)
        message(FATAL_ERROR "bin/${program} leads to ${target}, not ${expected}")
    endif()
endforeach()
