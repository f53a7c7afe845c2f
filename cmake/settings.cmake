# The compiler settings of every Tafeltempo build tree, configured from the top
# CMakeLists.txt or from src/net or tools on their own.
include_guard(GLOBAL)

set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)

add_compile_options(-Wall -Wextra)

# Compiles the given sources of target as one file (a unity group named group):
# for the files that include Asio, Beast or GoogleTest, which are read and
# instantiated once instead of once a file. The other sources stay apart.
function(tafeltempo_unity_group target group)
    set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_MODE GROUP)
    set_source_files_properties(${ARGN} TARGET_DIRECTORY ${target} PROPERTIES UNITY_GROUP ${group})
endfunction()
