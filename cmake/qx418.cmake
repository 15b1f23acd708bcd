# Build helpers shared by every folder.

# Warnings are errors for the project's own code; set per target so that
# third-party headers are not affected.
function(qx418_warnings target)
    target_compile_options(${target} PRIVATE -Wall -Wextra -Werror)
endfunction()

# Copies the installation data (setting.ini, language files) beside the
# executables after every build of the given target.
function(qx418_copy_dist target)
    add_custom_command(TARGET ${target} POST_BUILD
        COMMAND ${CMAKE_COMMAND} -E copy_directory ${QX418_DIST_DIR} ${CMAKE_RUNTIME_OUTPUT_DIRECTORY}
        VERBATIM)
endfunction()

# qx418_add_test(name SOURCES a.cpp b.cpp [LIBS extra...] [QT] [RADIO])
# Declares one test executable and registers it with CTest. Without QT it is a
# GoogleTest binary on qx418_core; with QT it is a Qt Test binary on qx418_ui
# that runs on the offscreen platform, so no display is needed.
# Every test runs with XDG_DATA_HOME in the build folder, so the backups of
# the radio reads a test makes never reach the user's own data folder.
# RADIO marks a test that talks to qx418-sim over pseudo-terminals. The radio
# protocol acknowledges within 50 ms, so such a test runs alone: a busy
# neighbour test must not push an answer past its time-out.
function(qx418_add_test name)
    cmake_parse_arguments(T "QT;RADIO" "" "SOURCES;LIBS" ${ARGN})
    add_executable(${name} ${T_SOURCES})
    qx418_warnings(${name})
    target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR}/tests)
    set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
    target_compile_definitions(${name} PRIVATE
        QX418_BIN_DIR="${CMAKE_RUNTIME_OUTPUT_DIRECTORY}"
        QX418_DIST_DIR="${QX418_DIST_DIR}"
        QX418_TEST_DATA_DIR="${CMAKE_SOURCE_DIR}/tests/data")
    if(T_QT)
        set_target_properties(${name} PROPERTIES AUTOMOC ON)
        target_link_libraries(${name} PRIVATE qx418_ui qx418_test_support Qt6::Test ${T_LIBS})
        add_test(NAME ${name} COMMAND ${name})
        set_tests_properties(${name} PROPERTIES ENVIRONMENT
            "QT_QPA_PLATFORM=offscreen;XDG_DATA_HOME=${CMAKE_BINARY_DIR}/tests/data-home")
    else()
        target_link_libraries(${name} PRIVATE qx418_core qx418_test_support GTest::gtest_main ${T_LIBS})
        add_test(NAME ${name} COMMAND ${name})
        set_tests_properties(${name} PROPERTIES ENVIRONMENT
            "XDG_DATA_HOME=${CMAKE_BINARY_DIR}/tests/data-home")
    endif()
    set_tests_properties(${name} PROPERTIES TIMEOUT 300)
    if(T_RADIO)
        target_link_libraries(${name} PRIVATE qx418_sim_process)
        add_dependencies(${name} qx418-sim qx418-cli)
        set_tests_properties(${name} PROPERTIES RUN_SERIAL TRUE)
    endif()
endfunction()
