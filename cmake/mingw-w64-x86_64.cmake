# Cross-compiling for 64-bit Windows with Debian's MinGW-w64.
#
# The -posix compilers give std::thread. Programs and DLLs link libgcc,
# libstdc++ and libwinpthread statically, so nothing from the MinGW runtime
# has to sit beside zev2.exe.
#
# ZEV2_WINDOWS_DEPS (cache variable or environment variable) is the prefix
# scripts/windows-deps.sh built the libraries into; find_package and
# find_library search there and never in the host's /usr.

set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(ZEV2_MINGW_TRIPLE x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${ZEV2_MINGW_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${ZEV2_MINGW_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER ${ZEV2_MINGW_TRIPLE}-windres)
set(CMAKE_AR ${ZEV2_MINGW_TRIPLE}-ar CACHE FILEPATH "")
set(CMAKE_RANLIB ${ZEV2_MINGW_TRIPLE}-ranlib CACHE FILEPATH "")

if(NOT ZEV2_WINDOWS_DEPS AND DEFINED ENV{ZEV2_WINDOWS_DEPS})
  set(ZEV2_WINDOWS_DEPS "$ENV{ZEV2_WINDOWS_DEPS}")
endif()
set(ZEV2_WINDOWS_DEPS "${ZEV2_WINDOWS_DEPS}" CACHE PATH
    "Prefix holding the cross-built libraries (scripts/windows-deps.sh)")
# try_compile projects run with their own cache: hand the prefix on.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES ZEV2_WINDOWS_DEPS)

set(CMAKE_FIND_ROOT_PATH /usr/${ZEV2_MINGW_TRIPLE})
if(ZEV2_WINDOWS_DEPS)
  list(PREPEND CMAKE_FIND_ROOT_PATH "${ZEV2_WINDOWS_DEPS}")
  list(APPEND CMAKE_PREFIX_PATH "${ZEV2_WINDOWS_DEPS}")
endif()
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# pkg-config looks only in the prefix, never at the host's .pc files.
if(ZEV2_WINDOWS_DEPS)
  set(ENV{PKG_CONFIG_LIBDIR} "${ZEV2_WINDOWS_DEPS}/lib/pkgconfig")
  set(ENV{PKG_CONFIG_PATH} "")
  set(ENV{PKG_CONFIG_SYSROOT_DIR} "")
endif()

# -static: the driver's own -lpthread (which libstdc++ needs) then takes
# libwinpthread.a rather than its import library. Libraries found by full path
# (the SDL DLLs' import libraries, the Windows system libraries) link as before.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")
set(CMAKE_SHARED_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")
set(CMAKE_MODULE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")
