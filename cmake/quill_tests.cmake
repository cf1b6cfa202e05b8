# quill_core_test(TARGET PREFIX NAME_PREFIX SOURCES FILE... LIBRARIES LIB... [OWN_MAIN]
#                 [PROPERTIES NAME VALUE...])
# The one way a core test program is registered: a GoogleTest program built from SOURCES and
# linked with LIBRARIES and GoogleTest's main (its own main with OWN_MAIN), each of its cases a
# CTest test named NAME_PREFIX followed by Suite.Case, with PROPERTIES set on every case.
include(GoogleTest)

function(quill_core_test target)
    cmake_parse_arguments(PARSE_ARGV 1 arg "OWN_MAIN" "PREFIX" "SOURCES;LIBRARIES;PROPERTIES")
    add_executable(${target} ${arg_SOURCES})
    set(main GTest::gtest_main)
    if(arg_OWN_MAIN)
        set(main GTest::gtest)
    endif()
    target_link_libraries(${target} PRIVATE ${arg_LIBRARIES} ${main})
    if(arg_PROPERTIES)
        gtest_discover_tests(${target} TEST_PREFIX "${arg_PREFIX}" PROPERTIES ${arg_PROPERTIES})
    else()
        gtest_discover_tests(${target} TEST_PREFIX "${arg_PREFIX}")
    endif()
endfunction()
