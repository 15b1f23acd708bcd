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

# qx418_add_test(name SOURCES a.cpp b.cpp [LIBS extra...] [QT] [RADIO] [THREADS] [AS_USER] [POSIX])
# Declares one test executable and registers it with CTest under its name,
# which begins with the name of its folder. Without QT it is a GoogleTest
# binary on qx418_core; with QT it is a Qt Test binary on qx418_ui that runs
# on the offscreen platform, so no display is needed.
# Every test runs with XDG_DATA_HOME in the build folder, so the backups of
# the radio reads a test makes never reach the user's own data folder.
# RADIO marks a test that talks to qx418-sim over pseudo-terminals. The radio
# protocol acknowledges within 50 ms, so such a test runs alone: a busy
# neighbour test must not push an answer past its time-out. RADIO_BESIDE
# marks one whose verdict holds however late the answers come (it only asks
# that no read is falsely good and none hangs): it runs beside the others,
# taking the time it spends waiting on its radios off the whole run.
# THREADS marks a test of the radio link's threads: it carries the label
# "threads" and is built by the target qx418_thread_tests, which is what
# scripts/tsan.sh runs under ThreadSanitizer.
# AS_USER (GoogleTest only) marks a binary whose suites named *AsUser need an
# ordinary user, as tests of file permissions do: they run as a test of their
# own, <name>_as_user, through scripts/as-user.sh (the user "nobody" when the
# tests run as the superuser), and the other suites as usual.
# POSIX marks a test that works with what only POSIX systems have (FIFOs,
# permission bits, a second user, pseudo-terminals): a Windows build leaves
# it out.
function(qx418_add_test name)
    cmake_parse_arguments(T "QT;RADIO;RADIO_BESIDE;THREADS;AS_USER;POSIX" "" "SOURCES;LIBS" ${ARGN})
    if(T_QT AND T_AS_USER)
        message(FATAL_ERROR "${name}: AS_USER is for GoogleTest binaries")
    endif()
    # Named after its folder, so that "ctest -R <folder>" finds all its tests.
    get_filename_component(folder ${CMAKE_CURRENT_SOURCE_DIR} NAME)
    if(NOT name MATCHES "^${folder}_")
        message(FATAL_ERROR "${name}: the name of a test in tests/${folder} begins with ${folder}_")
    endif()
    # The simulated radio lives on a pseudo-terminal, which Windows lacks: a
    # Windows build leaves the radio tests out (scripts/windows-tests.sh runs
    # the Windows programs against the simulator on Linux instead).
    if(T_RADIO_BESIDE)
        set(T_RADIO ON)
    endif()
    if(WIN32 AND (T_RADIO OR T_POSIX))
        return()
    endif()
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
        if(T_AS_USER)
            add_test(NAME ${name} COMMAND ${name} --gtest_filter=-*AsUser.*)
            add_test(NAME ${name}_as_user
                     COMMAND ${CMAKE_SOURCE_DIR}/scripts/as-user.sh $<TARGET_FILE:${name}>
                             --gtest_filter=*AsUser.*)
            set_tests_properties(${name}_as_user PROPERTIES TIMEOUT 300)
        else()
            add_test(NAME ${name} COMMAND ${name})
        endif()
        set_tests_properties(${name} PROPERTIES ENVIRONMENT
            "XDG_DATA_HOME=${CMAKE_BINARY_DIR}/tests/data-home")
    endif()
    set_tests_properties(${name} PROPERTIES TIMEOUT 300)
    if(T_RADIO)
        target_link_libraries(${name} PRIVATE qx418_sim_process)
        add_dependencies(${name} qx418-sim qx418-cli)
        if(T_RADIO_BESIDE)
            # Started first, so that its waiting overlaps the other tests.
            set_tests_properties(${name} PROPERTIES COST 1000)
        else()
            set_tests_properties(${name} PROPERTIES RUN_SERIAL TRUE)
        endif()
    endif()
    if(T_THREADS)
        set_tests_properties(${name} PROPERTIES LABELS threads)
        add_dependencies(qx418_thread_tests ${name})
    endif()
endfunction()

# qx418_add_layer(name [QT] [BELOW lib...])
# Declares the library of one source folder (its Qt-free part, or with QT its
# widgets) on top of the libraries of the folders below it; the folder then
# adds its files with target_sources. A static library leaves a call into a
# library it does not link unresolved until a program links everything, so
# each one also gets a small program, <name>_links, made of the whole library
# and only what it links: a call that runs upward, or into a folder beside it,
# is an undefined reference there and stops the build.
function(qx418_add_layer name)
    cmake_parse_arguments(L "QT" "" "BELOW" ${ARGN})
    add_library(${name} STATIC)
    qx418_warnings(${name})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(${name} PUBLIC ${L_BELOW})
    if(L_QT)
        set_target_properties(${name} PROPERTIES AUTOMOC ON)
        target_link_libraries(${name} PUBLIC Qt6::Widgets Qt6::PrintSupport)
    endif()
    add_executable(${name}_links ${PROJECT_SOURCE_DIR}/cmake/layer_links.cpp)
    set_target_properties(${name}_links PROPERTIES
        RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/layer-links)
    target_link_libraries(${name}_links PRIVATE "$<LINK_LIBRARY:WHOLE_ARCHIVE,${name}>")
endfunction()
