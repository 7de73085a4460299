# Shared part of the MinGW-w64 toolchain files (mingw-i686.cmake,
# mingw-x86_64.cmake): Debian's cross compilers of the posix thread model
# (the win32 model of GCC 12 has no std::mutex, which GoogleTest needs; the
# static link of the tree keeps the thread library out of the DLLs' imports),
# and Wine to run what they build.
#
# FLAMMA_CROSS_PREFIX (optional): a folder with libraries built for the
# target (GoogleTest, LAPACK); it is searched like the compilers' own root.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_C_COMPILER ${FLAMMA_MINGW_TRIPLET}-gcc-posix)
set(CMAKE_CXX_COMPILER ${FLAMMA_MINGW_TRIPLET}-g++-posix)
set(CMAKE_Fortran_COMPILER ${FLAMMA_MINGW_TRIPLET}-gfortran-posix)
set(CMAKE_RC_COMPILER ${FLAMMA_MINGW_TRIPLET}-windres)
set(CMAKE_DLLTOOL ${FLAMMA_MINGW_TRIPLET}-dlltool)

set(CMAKE_FIND_ROOT_PATH /usr/${FLAMMA_MINGW_TRIPLET})
if(DEFINED ENV{FLAMMA_CROSS_PREFIX})
  set(FLAMMA_CROSS_PREFIX "$ENV{FLAMMA_CROSS_PREFIX}")
endif()
if(FLAMMA_CROSS_PREFIX)
  list(APPEND CMAKE_FIND_ROOT_PATH ${FLAMMA_CROSS_PREFIX})
endif()
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# The programs built here run under Wine (tests, test discovery), through
# scripts/wine-run, which tries again a launch that Wine itself failed.
find_program(FLAMMA_WINE wine)
if(FLAMMA_WINE)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_CURRENT_LIST_DIR}/../scripts/wine-run)
endif()
