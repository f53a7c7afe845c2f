// Running a Linux program from a scenario: Wine starts one like any other, but
// does not wait for it, so the output goes to a file that appears whole once
// the command is done.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

// Single quotes for the shell: text as one argument of sh, whatever it holds.
std::string shell_quoted(const std::string& text);
// A command for bash (for its /dev/tcp), as one argument of sh.
std::string bash_command(const std::string& command);

// Runs shell_command with /bin/sh and returns what it wrote (standard output
// and standard error); empty when it did not finish within timeout_ms.
// scratch_folder (a Windows path) holds the output file.
std::string linux_output(const std::string& shell_command, const std::string& scratch_folder,
                         DWORD timeout_ms = 30000);

// The lines of a Linux program's output, the empty ones left out.
std::vector<std::string> output_lines(const std::string& output);

// The Linux path of a Windows path that exists (Wine's own translation).
std::string unix_path(const std::string& windows_path);
