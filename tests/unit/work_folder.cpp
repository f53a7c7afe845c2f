// Temporary working folders for the unit tests.
#include "work_folder.h"

#include <fstream>
#include <sstream>
#include <random>

WorkFolder::WorkFolder()
{
    previous_ = std::filesystem::current_path();
    std::random_device rd;
    folder_ = std::filesystem::temp_directory_path() / ("tafeltempo-test-" + std::to_string(rd()));
    std::filesystem::create_directories(folder_);
    std::filesystem::current_path(folder_);
}

WorkFolder::~WorkFolder()
{
    std::error_code ec;
    std::filesystem::current_path(previous_, ec);
    std::filesystem::remove_all(folder_, ec);
}

std::string WorkFolder::read(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream all;
    all << in.rdbuf();
    return all.str();
}

void WorkFolder::make_sound(const std::string& path)
{
    make_file(path, std::string("RIFF\x24\0\0\0WAVEfmt ", 16));
}

void WorkFolder::make_file(const std::string& path, const std::string& content)
{
    std::filesystem::path p(path);
    if (p.has_parent_path()) std::filesystem::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << content;
}
