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

# Test code is compiled without optimisation also in the Release (Windows)
# tree: it is compiled anew on every make test and runs in seconds either way.
# The program's own code, which the tests link, stays as released.
function(tafeltempo_unoptimised)
    if(CMAKE_BUILD_TYPE STREQUAL "Release")
        foreach(target ${ARGN})
            target_compile_options(${target} PRIVATE -O0)
        endforeach()
    endif()
endfunction()
if(NOT TAFELTEMPO_FUZZ)
    tafeltempo_unoptimised(gtest gtest_main)
endif()
tafeltempo_unoptimised(tafeltempo_test_support)

# A GoogleTest program: its header read once for all of its files, unoptimised.
function(tafeltempo_test_program target)
    target_precompile_headers(${target} PRIVATE <gtest/gtest.h> <string> <vector>)
    tafeltempo_unoptimised(${target})
endfunction()
