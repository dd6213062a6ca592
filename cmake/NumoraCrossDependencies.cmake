# What a cross build takes from the build machine, since Debian packages neither for
# Windows: GoogleTest compiled from its sources (package googletest), and the
# header-only nlohmann/json of the build machine (package nlohmann-json3-dev), seen
# through a folder that holds nothing else, so that no other header of the build
# machine can reach the Windows compiler.
set(NUMORA_GTEST_SOURCE_DIR /usr/src/googletest/googletest CACHE PATH "GoogleTest's sources, for a cross build")
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
set(gtest_force_shared_crt ON CACHE BOOL "" FORCE)
add_subdirectory(${NUMORA_GTEST_SOURCE_DIR} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL SYSTEM)

set(NUMORA_JSON_HEADER_DIR /usr/include/nlohmann CACHE PATH "nlohmann/json's headers, for a cross build")
set(json_include ${CMAKE_BINARY_DIR}/cross-include)
file(MAKE_DIRECTORY ${json_include})
file(CREATE_LINK ${NUMORA_JSON_HEADER_DIR} ${json_include}/nlohmann SYMBOLIC)
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
set_target_properties(nlohmann_json::nlohmann_json PROPERTIES INTERFACE_INCLUDE_DIRECTORIES ${json_include})
