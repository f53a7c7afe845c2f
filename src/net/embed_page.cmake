# Writes the page files into a C++ source, so the clock serves them from its
# own exe and needs nothing beside it.

# Run as a script; the content type follows from each file's extension:
#   cmake -DMANIFEST=<file of "url|file" lines> -DOUTPUT=<web_page.cpp> -P embed_page.cmake

function(content_type_of file result)
    get_filename_component(ext "${file}" LAST_EXT)
    string(TOLOWER "${ext}" ext)
    if(ext STREQUAL ".html")
        set(type "text/html; charset=utf-8")
    elseif(ext STREQUAL ".css")
        set(type "text/css; charset=utf-8")
    elseif(ext STREQUAL ".js")
        set(type "text/javascript; charset=utf-8")
    else()
        set(type "text/plain; charset=utf-8")
    endif()
    set(${result} "${type}" PARENT_SCOPE)
endfunction()

file(STRINGS "${MANIFEST}" entries)
set(arrays "")
set(list "")
set(index 0)
foreach(entry IN LISTS entries)
    string(REPLACE "|" ";" parts "${entry}")
    list(GET parts 0 url)
    list(GET parts 1 file)
    file(READ "${file}" hex HEX)
    string(LENGTH "${hex}" hex_length)
    math(EXPR size "${hex_length} / 2")
    string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
    string(REGEX REPLACE "((0x..,){24})" "\\1\n" bytes "${bytes}")
    content_type_of("${file}" type)
    string(APPEND arrays "const unsigned char file_${index}[] = {\n${bytes}0};\n\n")
    string(APPEND list "        {\"${url}\", \"${type}\", text(file_${index}, ${size})},\n")
    math(EXPR index "${index} + 1")
endforeach()

file(WRITE "${OUTPUT}.new" "// Made by src/net/embed_page.cmake from src/net/page and the fetched QR library; do not edit.
#include \"net/web_page.h\"

namespace {

std::string text(const unsigned char* bytes, std::size_t size)
{
    return std::string(reinterpret_cast<const char*>(bytes), size);
}

${arrays}} // namespace

std::vector<WebAsset> web_page_assets()
{
    return {
${list}    };
}
")
# Only a changed source is rewritten, so an unchanged page is not compiled again.
execute_process(COMMAND "${CMAKE_COMMAND}" -E copy_if_different "${OUTPUT}.new" "${OUTPUT}")
file(REMOVE "${OUTPUT}.new")
