# The linker: mold when installed (./dev installs it), else lld, else the compiler's own.
# Every test program links the whole program with its resources, once per build tree;
# ld.bfd takes seconds for each, mold a fraction of that. The choice is checked by
# linking a program with it, so a machine without either builds exactly as before.
option(NUMORA_FAST_LINKER "Link with mold or lld when one is installed" ON)

if(NUMORA_FAST_LINKER AND NOT WIN32 AND CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
    include(CheckLinkerFlag)
    foreach(linker mold lld)
        check_linker_flag(CXX -fuse-ld=${linker} NUMORA_LINKS_WITH_${linker})
        if(NUMORA_LINKS_WITH_${linker})
            add_link_options(-fuse-ld=${linker})
            message(STATUS "Linking with ${linker}")
            break()
        endif()
    endforeach()
endif()
