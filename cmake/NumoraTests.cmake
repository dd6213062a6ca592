# A test program's files compiled six to a unit: each one parses the same program headers
# and instantiates the same GoogleTest and Qt templates, which a unit does once for six.
# Measured on a fresh build: the test programs' compile time down by a third. The price,
# a changed test file recompiles its five neighbours, is paid only by whoever edits tests.
# A file with flags of its own (include folders, definitions) is compiled alone.
function(numora_unity_tests target)
    if(NUMORA_UNITY_TESTS)
        set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 6)
    endif()
endfunction()

# Registers a GoogleTest program with ctest as SHARDS parts (GoogleTest's own sharding),
# which ctest runs side by side. The Qt programs' tests wait on timers, child programs and
# windows far more than they compute: parts in parallel finish well before one process
# per test in a row would, and each process starts Qt once for many tests.
#   SCREENS  the part runs in an X server of its own with these screens ("1920x1080x24"),
#            so parts side by side never share a display or its keyboard focus
#   COST     larger parts start first
function(numora_sharded_tests target)
    cmake_parse_arguments(arg "" "SHARDS;LABEL;COST;SCREENS" "ENVIRONMENT" ${ARGN})
    set(command $<TARGET_FILE:${target}>)
    if(arg_SCREENS)
        set(command ${PROJECT_SOURCE_DIR}/tests/support/run_in_xvfb "${arg_SCREENS}" ${command})
    endif()
    math(EXPR last "${arg_SHARDS} - 1")
    foreach(shard RANGE ${last})
        math(EXPR part "${shard} + 1")
        set(name ${target}.${part}-of-${arg_SHARDS})
        add_test(NAME ${name} COMMAND ${command})
        set_tests_properties(${name} PROPERTIES LABELS ${arg_LABEL} COST ${arg_COST}
            ENVIRONMENT "GTEST_TOTAL_SHARDS=${arg_SHARDS};GTEST_SHARD_INDEX=${shard};${arg_ENVIRONMENT}")
    endforeach()
endfunction()
