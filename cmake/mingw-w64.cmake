# Cross build of calsum.exe for 64-bit Windows with Debian's MinGW-w64 (POSIX threads
# variant), statically linked so that no MinGW DLL is needed where it runs. The tests run
# under Wine: cmake -S . -B build-win -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64.cmake
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(CALSUM_MINGW_TRIPLE x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${CALSUM_MINGW_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${CALSUM_MINGW_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER ${CALSUM_MINGW_TRIPLE}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${CALSUM_MINGW_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")

find_program(CALSUM_WINE wine)
if(CALSUM_WINE)
    set(CMAKE_CROSSCOMPILING_EMULATOR ${CALSUM_WINE})
endif()
