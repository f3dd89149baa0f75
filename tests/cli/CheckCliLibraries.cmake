# zmr3-cli loads QtCore and no other Qt library, neither itself nor through a library it needs,
# so the commands that do not draw pay for nothing else; Qt's GUI libraries come with the
# drawing library, which only the drawing commands load.
# cmake -DCLI=…/zmr3-cli -DDRAWING=…/zmr3-draw.so -P CheckCliLibraries.cmake
foreach(binary CLI DRAWING)
    if(NOT EXISTS "${${binary}}")
        message(FATAL_ERROR "${${binary}} is missing")
    endif()
endforeach()

file(GET_RUNTIME_DEPENDENCIES EXECUTABLES "${CLI}" RESOLVED_DEPENDENCIES_VAR cliLibraries
     UNRESOLVED_DEPENDENCIES_VAR unresolved)
file(GET_RUNTIME_DEPENDENCIES LIBRARIES "${DRAWING}" RESOLVED_DEPENDENCIES_VAR drawingLibraries
     UNRESOLVED_DEPENDENCIES_VAR unresolved)

set(cliQt "")
foreach(library IN LISTS cliLibraries)
    get_filename_component(name "${library}" NAME)
    if(name MATCHES "^libQt6" AND NOT name MATCHES "^libQt6Core\\.")
        list(APPEND cliQt "${name}")
    endif()
endforeach()
if(cliQt)
    message(FATAL_ERROR "zmr3-cli loads more than QtCore: ${cliQt}")
endif()
if(NOT cliLibraries MATCHES "libQt6Core\\.")
    message(FATAL_ERROR "zmr3-cli does not load QtCore: ${cliLibraries}")
endif()
if(NOT drawingLibraries MATCHES "libQt6Gui\\.")
    message(FATAL_ERROR "the drawing library does not bring QtGui: ${drawingLibraries}")
endif()
