# Builds the Debian package from the build as `make package` does, and checks it as a user's
# machine would get it: the paths it installs, lintian, the desktop entry and the software
# centre's metadata, and both programs run from the package extracted into a folder of its own.
# Expects BUILD_DIR, WORK_DIR, VERSION, APP_ID and GUIDE_DIR (the build's guide folder).

foreach(tool dpkg dpkg-deb cpack lintian appstreamcli desktop-file-validate dpkg-shlibdeps)
    string(MAKE_C_IDENTIFIER "${tool}" name)
    find_program(${name} NAMES ${tool})
    if(NOT ${name})
        message(FATAL_ERROR "${tool} is missing: `make deps` installs it")
    endif()
endforeach()

# Runs a command that must succeed within `step_seconds`; its standard output lands in `out`.
set(step_seconds 90)
function(run_checked)
    execute_process(COMMAND ${ARGV} RESULT_VARIABLE result OUTPUT_VARIABLE output
                    ERROR_VARIABLE errors TIMEOUT ${step_seconds})
    if(NOT result EQUAL 0)
        string(REPLACE ";" " " command "${ARGV}")
        message(FATAL_ERROR "${command}: ${result}\n${output}${errors}")
    endif()
    set(out "${output}" PARENT_SCOPE)
endfunction()

file(REMOVE_RECURSE "${WORK_DIR}")
file(MAKE_DIRECTORY "${WORK_DIR}")

# The screenshots the guide and the metadata show are made by the program before packaging
# (which builds the program first when it is out of date).
set(step_seconds 600)
run_checked("${CMAKE_COMMAND}" --build "${BUILD_DIR}" --target guide-shots)
run_checked("${cpack}" --config "${BUILD_DIR}/CPackConfig.cmake" -B "${WORK_DIR}")
set(step_seconds 90)
run_checked("${dpkg}" --print-architecture)
string(STRIP "${out}" architecture)
set(package "${WORK_DIR}/zmr3_${VERSION}_${architecture}.deb")
if(NOT EXISTS "${package}")
    file(GLOB made "${WORK_DIR}/*.deb")
    message(FATAL_ERROR "no ${package}; made: ${made}")
endif()

# Every file and link the package installs, and nothing more.
set(folder usr/lib/zmr3)
set(expected
    usr/bin/zmr3 usr/bin/zmr3-cli
    ${folder}/zmr3 ${folder}/zmr3-cli ${folder}/zmr3-draw.so
    ${folder}/ZMR3-16.CML ${folder}/ZMR3-32.CML ${folder}/ZMR3-8L.CML
    ${folder}/DataExp.so ${folder}/DataExp.cfg ${folder}/ZMR-3.cfg
    ${folder}/passport/passport.html ${folder}/passport/passport.css
    usr/share/applications/zmr3.desktop
    usr/share/mime/packages/zmr3-project.xml
    usr/share/icons/hicolor/scalable/apps/zmr3.svg
    usr/share/metainfo/${APP_ID}.metainfo.xml
    usr/share/man/man1/zmr3.1.gz usr/share/man/man1/zmr3-cli.1.gz
    usr/share/doc/zmr3/copyright usr/share/doc/zmr3/changelog.gz)
foreach(size 16 24 32 48 64 128 256)
    list(APPEND expected usr/share/icons/hicolor/${size}x${size}/apps/zmr3.png)
endforeach()
file(GLOB guide RELATIVE "${GUIDE_DIR}" "${GUIDE_DIR}/*")
foreach(file ${guide})
    list(APPEND expected ${folder}/guide/${file})
endforeach()
list(SORT expected)

run_checked("${dpkg_deb}" --contents "${package}")
string(REPLACE "\n" ";" lines "${out}")
set(listed)
foreach(line ${lines})
    # "drwxr-xr-x root/root 0 2026-12-17 12:00 ./usr/bin/zmr3 -> ../lib/zmr3/zmr3"
    if(line MATCHES "^[-l][^ ]+ +[^ ]+ +[0-9]+ [^ ]+ [^ ]+ \\./([^ ]+)")
        list(APPEND listed "${CMAKE_MATCH_1}")
    endif()
endforeach()
list(SORT listed)
if(NOT listed STREQUAL expected)
    set(missing ${expected})
    list(REMOVE_ITEM missing ${listed})
    set(extra ${listed})
    list(REMOVE_ITEM extra ${expected})
    message(FATAL_ERROR "the package's paths differ:\nmissing: ${missing}\nextra: ${extra}")
endif()

# The control file: the project's version and dependencies computed from the programs.
run_checked("${dpkg_deb}" --field "${package}" Package Version Architecture Depends)
foreach(field "Package: zmr3" "Version: ${VERSION}" "Architecture: ${architecture}"
              "libqt6widgets6")
    string(FIND "${out}" "${field}" at)
    if(at LESS 0)
        message(FATAL_ERROR "the control file lacks ${field}:\n${out}")
    endif()
endforeach()

# No maintainer script: dpkg's triggers refresh the desktop's caches, and a package without one
# leaves nothing in dpkg's database once removed.
run_checked("${dpkg_deb}" --control "${package}" "${WORK_DIR}/control")
file(GLOB control RELATIVE "${WORK_DIR}/control" "${WORK_DIR}/control/*")
if(NOT control STREQUAL "control;md5sums")
    message(FATAL_ERROR "the package's control files are ${control}, not control and md5sums")
endif()

# lintian: no error (its warnings are judged by people, not here).
execute_process(COMMAND "${lintian}" --fail-on error "${package}"
                RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output TIMEOUT 300)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "lintian: ${result}\n${output}")
endif()
message(STATUS "lintian:\n${output}")

set(root "${WORK_DIR}/root")
run_checked("${dpkg_deb}" --extract "${package}" "${root}")
run_checked("${desktop_file_validate}" "${root}/usr/share/applications/zmr3.desktop")
run_checked("${appstreamcli}" validate --no-net --pedantic
            "${root}/usr/share/metainfo/${APP_ID}.metainfo.xml")

# The desktop entry starts the packaged program; the screenshots the metadata names are the
# program's own ones in the packaged guide.
file(READ "${root}/usr/share/applications/zmr3.desktop" entry)
if(NOT entry MATCHES "\nExec=\"/usr/lib/zmr3/zmr3\" %f\n")
    message(FATAL_ERROR "the desktop entry does not start /usr/lib/zmr3/zmr3:\n${entry}")
endif()
file(READ "${root}/usr/share/metainfo/${APP_ID}.metainfo.xml" metainfo)
string(REGEX MATCHALL "<image>[^<]*/([^</]+)</image>" images "${metainfo}")
if(NOT images)
    message(FATAL_ERROR "the metadata names no screenshot")
endif()
foreach(image ${images})
    string(REGEX REPLACE "^<image>.*/([^/<]+)</image>$" "\\1" name "${image}")
    set(shot "${root}/${folder}/guide/${name}")
    if(NOT EXISTS "${shot}")
        message(FATAL_ERROR "the screenshot ${name} is not one the program made for the guide")
    endif()
    # Software centres pass over a screenshot smaller than 620 by 350 pixels; a PNG file gives
    # its width and height at bytes 16 and 20.
    file(READ "${shot}" size OFFSET 16 LIMIT 8 HEX)
    string(SUBSTRING "${size}" 0 8 width)
    string(SUBSTRING "${size}" 8 8 height)
    math(EXPR width "0x${width}")
    math(EXPR height "0x${height}")
    if(width LESS 620 OR height LESS 350)
        message(FATAL_ERROR "the screenshot ${name} is ${width} by ${height} pixels")
    endif()
endforeach()

# Both programs run from the extracted package, reading their own program folder.
set(ENV{QT_QPA_PLATFORM} offscreen)
run_checked("${root}/usr/bin/zmr3" --version)
if(NOT out STREQUAL "zmr3 ${VERSION}\n")
    message(FATAL_ERROR "zmr3 --version: ${out}")
endif()
run_checked("${root}/usr/bin/zmr3-cli" --version)
if(NOT out STREQUAL "zmr3-cli ${VERSION}\n")
    message(FATAL_ERROR "zmr3-cli --version: ${out}")
endif()
run_checked("${root}/usr/bin/zmr3-cli" models)
string(REGEX MATCHALL "[^\n]+" models "${out}")
list(LENGTH models count)
if(NOT count EQUAL 3)
    message(FATAL_ERROR "zmr3-cli models lists ${count} models, not the three of the package:\n${out}")
endif()
set(example "${BUILD_DIR}/docs/example.ZMR")
run_checked("${root}/usr/bin/zmr3-cli" resave "${example}" "${WORK_DIR}/resaved.ZMR")
file(SHA256 "${example}" before)
file(SHA256 "${WORK_DIR}/resaved.ZMR" after)
if(NOT before STREQUAL after)
    message(FATAL_ERROR "the packaged zmr3-cli resaved ${example} into other bytes")
endif()
