# Settings of the Windows build (cross-built with cmake/mingw-w64-x86_64.cmake).

# No DLL of ours next to the executable: the C++ runtime, libgcc and winpthread go in whole.
add_link_options(-static)
# Wide-character entry points (wmain) and the Unicode forms of the system calls.
add_compile_definitions(UNICODE _UNICODE WIN32_LEAN_AND_MEAN NOMINMAX _WIN32_WINNT=0x0601)

# HarfBuzz and pugixml are built from Debian's source of the versions the Linux build links,
# so both builds run the same shaping and template parsing code (scripts/fetch-windows-sources
# puts the sources here). Not our code: no warnings of ours, no debug information.
set(PEDIDOPDF_WINDOWS_SOURCES "${PROJECT_SOURCE_DIR}/build-windows-deps" CACHE PATH
    "Library sources for the Windows build")
foreach(file harfbuzz/src/harfbuzz.cc pugixml/src/pugixml.cpp)
  if(NOT EXISTS "${PEDIDOPDF_WINDOWS_SOURCES}/${file}")
    message(FATAL_ERROR "No ${file} in ${PEDIDOPDF_WINDOWS_SOURCES}: run scripts/fetch-windows-sources")
  endif()
endforeach()
add_library(harfbuzz STATIC "${PEDIDOPDF_WINDOWS_SOURCES}/harfbuzz/src/harfbuzz.cc")
target_include_directories(harfbuzz SYSTEM PUBLIC "${PEDIDOPDF_WINDOWS_SOURCES}/harfbuzz/src")
target_compile_options(harfbuzz PRIVATE -w -g0 -fno-exceptions -fno-rtti)
add_library(pugixml STATIC "${PEDIDOPDF_WINDOWS_SOURCES}/pugixml/src/pugixml.cpp")
target_include_directories(pugixml SYSTEM PUBLIC "${PEDIDOPDF_WINDOWS_SOURCES}/pugixml/src")
target_compile_options(pugixml PRIVATE -w -g0)
add_library(pugixml::pugixml ALIAS pugixml)

# The client library's C declarations, taken from the Linux development package: the same
# header serves both systems, and the Windows build only loads the library at run time.
configure_file(/usr/include/ibase.h "${PROJECT_BINARY_DIR}/firebird-include/ibase.h" COPYONLY)
include_directories(SYSTEM "${PROJECT_BINARY_DIR}/firebird-include")

# Suites that need neither the server nor POSIX calls run under Wine.
set(PEDIDOPDF_BENCH OFF CACHE BOOL "" FORCE)
