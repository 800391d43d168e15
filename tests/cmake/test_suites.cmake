# One CTest test per test suite of a GoogleTest program, named PROGRAM.SUITE. A suite's
# tests share a process, as GoogleTest runs them, which spares the start-up of a process
# that loads the whole engine for every single test (most of the run under the sanitizers).
# `ctest -R SUITE` picks a suite; the program's own --gtest_filter picks a test.
#
# The suites are listed when the program is built, like gtest_discover_tests does for
# single tests, so a new suite needs no new CMake line.
set(TAVRO_LIST_SUITES_SCRIPT ${CMAKE_CURRENT_LIST_DIR}/list_suites.cmake)

function(tavro_test_suites target)
    # TIMEOUT: seconds for each suite; COST (optional): a suite's expected seconds, so that
    # long ones start first.
    cmake_parse_arguments(PARSE_ARGV 1 ARG "" "TIMEOUT;COST" "")
    if(NOT ARG_COST)
        set(ARG_COST 0)
    endif()
    set(listed "${CMAKE_CURRENT_BINARY_DIR}/${target}_suites.cmake")
    set(include_file "${CMAKE_CURRENT_BINARY_DIR}/${target}_suites_include.cmake")
    add_custom_command(
        TARGET ${target} POST_BUILD
        COMMAND ${CMAKE_COMMAND} -D PROGRAM=$<TARGET_FILE:${target}> -D NAME=${target}
                -D TIMEOUT=${ARG_TIMEOUT} -D COST=${ARG_COST} -D OUT=${listed}
                -P ${TAVRO_LIST_SUITES_SCRIPT}
        BYPRODUCTS ${listed}
        VERBATIM)
    file(WRITE ${include_file}
         "if(EXISTS \"${listed}\")\n"
         "  include(\"${listed}\")\n"
         "else()\n"
         "  add_test(${target}_NOT_BUILT ${target}_NOT_BUILT)\n"
         "endif()\n")
    set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${include_file})
endfunction()
