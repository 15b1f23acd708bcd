# Cross-build for 64-bit Windows with Debian's MinGW-w64 compilers. The posix
# flavour is needed: its C++ runtime carries std::thread and std::mutex.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(QX418_MINGW_PREFIX x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${QX418_MINGW_PREFIX}-gcc-posix)
set(CMAKE_CXX_COMPILER ${QX418_MINGW_PREFIX}-g++-posix)
set(CMAKE_RC_COMPILER ${QX418_MINGW_PREFIX}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${QX418_MINGW_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# The programs carry their C and C++ runtime and the thread library, so a
# program runs on a bare Windows (and under Wine) without DLLs beside it.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")

# CTest runs the test programs through Wine.
find_program(QX418_WINE NAMES wine64 wine)
if(QX418_WINE)
    set(CMAKE_CROSSCOMPILING_EMULATOR ${QX418_WINE})
endif()
