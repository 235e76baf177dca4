# Cross-compiling for 64-bit Windows with Debian's MinGW-w64 (g++-mingw-w64-x86-64-posix).
# The POSIX thread model: Qt 6's threading does not build with the win32 one.
# With TESSEL_WINDOWS_QT set to a Qt for Windows (tools/windows/qt.sh prints one), that Qt is
# searched too, and its build tools are taken from the host's Qt of the same version.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(TESSEL_MINGW x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${TESSEL_MINGW}-gcc-posix)
set(CMAKE_CXX_COMPILER ${TESSEL_MINGW}-g++-posix)
set(CMAKE_RC_COMPILER ${TESSEL_MINGW}-windres)
set(CMAKE_AR ${TESSEL_MINGW}-gcc-ar-posix CACHE FILEPATH "")
set(CMAKE_RANLIB ${TESSEL_MINGW}-gcc-ranlib-posix CACHE FILEPATH "")

# try_compile runs this file again in a project of its own: hand the Qt on to it.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES TESSEL_WINDOWS_QT)
set(CMAKE_FIND_ROOT_PATH /usr/${TESSEL_MINGW} ${TESSEL_WINDOWS_QT})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

if(TESSEL_WINDOWS_QT)
    set(QT_HOST_PATH /usr)
    set(QT_HOST_PATH_CMAKE_DIR /usr/lib/x86_64-linux-gnu/cmake)
endif()
