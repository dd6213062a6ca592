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

# A test program of the Qt side, on the shared support (tests/support): its flags are the
# support's, so that the headers the support precompiles serve it too.
function(numora_qt_test_program target)
    target_link_libraries(${target} PRIVATE numora_qt_test_support)
    numora_link_qt_test(${target})
    target_compile_options(${target} PRIVATE ${NUMORA_WARNINGS} ${NUMORA_TEST_OPTIMISATION})
    if(NUMORA_PRECOMPILED_HEADERS)
        target_precompile_headers(${target} REUSE_FROM numora_qt_test_support)
    endif()
endfunction()

# Qt Test without the two folders it defines for QFINDTESTDATA, which no test uses: they are
# this clone's absolute paths, so with them no file of a test program compiled in another
# clone could be taken from the compiler cache.
function(numora_link_qt_test target)
    target_link_libraries(${target} PRIVATE $<LINK_ONLY:Qt6::Test>)
    target_include_directories(${target} SYSTEM PRIVATE $<TARGET_PROPERTY:Qt6::Test,INTERFACE_INCLUDE_DIRECTORIES>)
    target_compile_definitions(${target} PRIVATE QT_TESTLIB_LIB)
endfunction()
