# What the test trees link: GoogleTest, built from Debian's sources, and the
# tests' own helpers in tests/support (temporary folders, WAVE files). Included
# by whichever CMakeLists.txt configures the tests: the top one, or src/net's
# when that is built on its own.
include_guard(GLOBAL)

get_filename_component(tafeltempo_root ${CMAKE_CURRENT_LIST_DIR}/.. ABSOLUTE)
add_library(tafeltempo_test_support STATIC
    ${tafeltempo_root}/tests/support/temp_folder.cpp
    ${tafeltempo_root}/tests/support/tone_wav.cpp
)
# The WAVE writer is the sound generator's, in tools/.
target_include_directories(tafeltempo_test_support PUBLIC ${tafeltempo_root}/tests/support ${tafeltempo_root}/tools)

# The fuzz targets run without it.
if(NOT TAFELTEMPO_FUZZ)
    set(gtest_force_shared_crt ON CACHE BOOL "" FORCE)
    set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
    add_subdirectory(/usr/src/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
endif()

# GoogleTest's header, read once for all of a test program's files.
function(tafeltempo_gtest_header target)
    target_precompile_headers(${target} PRIVATE <gtest/gtest.h> <string> <vector>)
endfunction()
