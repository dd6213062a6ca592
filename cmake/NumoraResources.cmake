# Large files carried in the program (sounds, pictures, the manual) as object files that
# rcc writes itself. Handed to the compiler as a C++ array, as qt_add_resources does, 12 MB
# of them took half a minute to compile in each build folder; here the compiler only sees
# a small placeholder and rcc puts the data into its object file.
#
# numora_big_resources(TARGET NAME name PREFIX prefix BASE folder FILES file...): the files
# under ":<prefix>/<path relative to folder>". Every program linking TARGET links the
# object file itself: inside a static library an object that nothing names would be left
# out, and its resources with it.
function(numora_big_resources target)
    cmake_parse_arguments(arg "" "NAME;PREFIX;BASE" "FILES" ${ARGN})
    set(entries "")
    foreach(file IN LISTS arg_FILES)
        file(RELATIVE_PATH alias "${arg_BASE}" "${file}")
        string(APPEND entries "    <file alias=\"${alias}\">${file}</file>\n")
    endforeach()
    set(qrc ${CMAKE_CURRENT_BINARY_DIR}/${arg_NAME}.qrc)
    # Written only when the list changes, so that configuring again rebuilds nothing.
    file(CONFIGURE OUTPUT ${qrc} CONTENT
         "<RCC>\n  <qresource prefix=\"${arg_PREFIX}\">\n${entries}  </qresource>\n</RCC>\n" @ONLY)
    qt_add_big_resources(objects ${qrc})
    add_custom_target(${target}_${arg_NAME} DEPENDS ${objects})
    add_dependencies(${target} ${target}_${arg_NAME})
    target_link_libraries(${target} INTERFACE ${objects})
endfunction()
