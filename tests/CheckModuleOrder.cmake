# Fails when a module includes a header of a module that comes after it in MODULES (the order
# the top-level CMakeLists.txt builds them in): arrows point down only. A module is a folder of
# src/, or of src/editor/ ("editor/pages"), named as its headers are included.
# cmake -DSOURCE_DIR=… -DMODULES="platform;model;…" -P CheckModuleOrder.cmake
set(position 0)
foreach(module IN LISTS MODULES)
    set(index_${module} ${position})
    math(EXPR position "${position} + 1")
endforeach()

set(violations "")
foreach(module IN LISTS MODULES)
    file(GLOB_RECURSE sources "${SOURCE_DIR}/src/${module}/*.h" "${SOURCE_DIR}/src/${module}/*.cpp")
    foreach(source IN LISTS sources)
        file(STRINGS "${source}" includes REGEX "^#include \"[a-z]+/")
        foreach(line IN LISTS includes)
            string(REGEX REPLACE "^#include \"([a-z]+(/[a-z]+)?)/.*" "\\1" used "${line}")
            if(DEFINED index_${used} AND index_${used} GREATER index_${module})
                file(RELATIVE_PATH name "${SOURCE_DIR}" "${source}")
                list(APPEND violations "${name}: ${line}")
            endif()
        endforeach()
    endforeach()
endforeach()

if(violations)
    list(JOIN violations "\n" text)
    message(FATAL_ERROR "Headers of later modules included:\n${text}")
endif()
