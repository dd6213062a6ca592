# Read by cpack while it makes the package. The interface loads its QML modules when it
# starts, so dpkg-shlibdeps, which reads the binary's links, cannot see them: the import
# scanner lists what the QML files import (and what those modules import in turn), and
# the Debian package that owns each module's qmldir joins the dependencies.
if(NOT CPACK_GENERATOR STREQUAL "DEB")
    return()
endif()

execute_process(
    COMMAND ${CPACK_NUMORA_QMLIMPORTSCANNER} -rootPath ${CPACK_NUMORA_QML_ROOT} -importPath ${CPACK_NUMORA_QT_QML_DIR}
    OUTPUT_VARIABLE imports ERROR_VARIABLE scanner_errors RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "qmlimportscanner failed (${status}): ${scanner_errors}")
endif()

set(qml_packages "")
string(JSON count LENGTH "${imports}")
math(EXPR last "${count} - 1")
foreach(i RANGE ${last})
    string(JSON type ERROR_VARIABLE no_type GET "${imports}" ${i} type)
    string(JSON path ERROR_VARIABLE no_path GET "${imports}" ${i} path)
    # Modules found in Qt's folder; the program's own module is in its resources, and
    # the styles of other platforms that Controls names as optional are absent here.
    if(NOT type STREQUAL "module" OR no_path OR NOT path MATCHES "^${CPACK_NUMORA_QT_QML_DIR}/")
        continue()
    endif()
    execute_process(COMMAND dpkg-query -S ${path}/qmldir
        OUTPUT_VARIABLE owner ERROR_VARIABLE owner_error RESULT_VARIABLE status OUTPUT_STRIP_TRAILING_WHITESPACE)
    if(NOT status EQUAL 0)
        message(FATAL_ERROR "no Debian package owns ${path}/qmldir: ${owner_error}")
    endif()
    string(REGEX REPLACE "^([^:,]+).*" "\\1" owner "${owner}")
    list(APPEND qml_packages ${owner})
endforeach()
if(NOT qml_packages)
    message(FATAL_ERROR "qmlimportscanner found no QML module of Qt in ${CPACK_NUMORA_QML_ROOT}")
endif()
list(REMOVE_DUPLICATES qml_packages)
list(SORT qml_packages)
list(JOIN qml_packages ", " qml_depends)
if(CPACK_DEBIAN_PACKAGE_DEPENDS)
    set(CPACK_DEBIAN_PACKAGE_DEPENDS "${CPACK_DEBIAN_PACKAGE_DEPENDS}, ${qml_depends}")
else()
    set(CPACK_DEBIAN_PACKAGE_DEPENDS "${qml_depends}")
endif()
message(STATUS "QML modules from: ${qml_depends}")
