# A target's files compiled several to a unit: each unit parses the program's headers
# and instantiates the same Qt, nlohmann/json and GoogleTest templates once for all the
# files it holds, which matters most for the many small files of the screens and the
# tests. The price, a changed file recompiles the files of its unit, is paid only by
# whoever edits it.
#
# The units are written here rather than by CMake's own unity build, which names each file
# by its absolute path before CMake 3.27: these name them relative to the unit, so that a
# clone in another folder compiles the same text and takes its objects from the compiler
# cache. A file with flags of its own (definitions, options, include folders) is compiled
# alone, and so are the files named ALONE: those that define, in an unnamed namespace,
# a helper of the same name as another file of the target does.
option(NUMORA_UNITY "Compile each target's files several to a unit" ON)

# numora_unity(TARGET [BATCH n] [BY_FOLDER] [ALONE file...]): units of at most n files (8
# unless said); with BY_FOLDER, each unit holds files of one folder only, for the screens'
# code, whose folders each keep their own small helpers; the ALONE files, relative to the
# calling folder, compiled on their own.
function(numora_unity target)
    cmake_parse_arguments(arg "BY_FOLDER" "BATCH" "ALONE" ${ARGN})
    if(NOT NUMORA_UNITY)
        return()
    endif()
    if(NOT arg_BATCH)
        set(arg_BATCH 8)
    endif()
    if(arg_ALONE)
        set_source_files_properties(${arg_ALONE} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
    endif()
    # At the end of the folder, once every file and file flag is known: Qt adds the QML
    # cache's generated files, and a folder may give a file flags of its own after the call.
    cmake_language(EVAL CODE
        "cmake_language(DEFER CALL _numora_write_units [[${target}]] [[${arg_BATCH}]] [[${arg_BY_FOLDER}]])")
endfunction()

function(_numora_write_units target batch by_folder)
    get_target_property(sources ${target} SOURCES)
    set(files "")
    foreach(source IN LISTS sources)
        if(source MATCHES "\\$<" OR NOT source MATCHES "\\.(cpp|cc|cxx)$")
            continue()
        endif()
        set(alone FALSE)
        foreach(property HEADER_FILE_ONLY SKIP_UNITY_BUILD_INCLUSION COMPILE_DEFINITIONS COMPILE_OPTIONS
                         COMPILE_FLAGS INCLUDE_DIRECTORIES)
            get_source_file_property(value "${source}" ${property})
            if(value)
                set(alone TRUE)
            endif()
        endforeach()
        if(NOT alone)
            get_source_file_property(path "${source}" LOCATION)
            list(APPEND files "${path}")
        endif()
    endforeach()
    list(REMOVE_DUPLICATES files)
    list(SORT files)

    # The groups whose files may share a unit: the folders, or all the files at once.
    set(groups "")
    foreach(path IN LISTS files)
        set(group all)
        if(by_folder)
            get_filename_component(folder "${path}" DIRECTORY)
            string(MAKE_C_IDENTIFIER "${folder}" group)
        endif()
        if(NOT DEFINED members_${group})
            list(APPEND groups ${group})
        endif()
        list(APPEND members_${group} "${path}")
    endforeach()

    get_target_property(binary_dir ${target} BINARY_DIR)
    set(unit_dir ${binary_dir}/${target}_units)
    set(units "")
    set(merged "")
    set(unit 0)
    foreach(group IN LISTS groups)
        list(LENGTH members_${group} count)
        if(count LESS 2)
            continue()
        endif()
        # As few units as the batch size allows, their files shared out evenly, so that the
        # last unit is not a straggler holding one file.
        math(EXPR unit_count "(${count} + ${batch} - 1) / ${batch}")
        math(EXPR last_unit "${unit_count} - 1")
        foreach(part RANGE ${last_unit})
            math(EXPR first "${part} * ${count} / ${unit_count}")
            math(EXPR end "(${part} + 1) * ${count} / ${unit_count} - 1")
            set(content "")
            foreach(index RANGE ${first} ${end})
                list(GET members_${group} ${index} path)
                file(RELATIVE_PATH relative "${unit_dir}" "${path}")
                string(APPEND content "#include \"${relative}\"\n")
                list(APPEND merged "${path}")
            endforeach()
            # Written only when its text changes, so that configuring again recompiles nothing.
            file(CONFIGURE OUTPUT "${unit_dir}/unit_${unit}.cpp"
                 CONTENT "// Compiled as one unit (cmake/NumoraUnity.cmake).\n${content}" @ONLY)
            list(APPEND units "${unit_dir}/unit_${unit}.cpp")
            math(EXPR unit "${unit} + 1")
        endforeach()
    endforeach()
    if(NOT units)
        return()
    endif()
    # The files stay listed, for editors and for AUTOMOC, but are compiled through their unit.
    set_source_files_properties(${merged} PROPERTIES HEADER_FILE_ONLY ON)
    target_sources(${target} PRIVATE ${units})
    # GCC takes an included file for a header and warns of every test fixture kept in an
    # unnamed namespace; inside one unit that is exactly what is meant.
    target_compile_options(${target} PRIVATE $<$<CXX_COMPILER_ID:GNU>:-Wno-subobject-linkage>)
endfunction()
