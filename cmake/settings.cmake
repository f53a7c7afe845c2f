# The compiler settings of every Tafeltempo build tree, configured from the top
# CMakeLists.txt or from src/net or tools on their own.
include_guard(GLOBAL)

set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)

add_compile_options(-Wall -Wextra)
