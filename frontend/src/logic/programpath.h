// The program path of the Program page and the three lines that start it in the emulator.
// A host path (with '/', no drive) stands on drive C:, whose root is the host's "/", and splits
// at '/'; a path that begins with a drive letter and ':' is the emulator's own and splits at
// '\'. A path that is neither, or whose file name holds no '.', names no program.
#pragma once

#include <optional>
#include <string>

struct ProgramLines {
    std::string drive;  // "c:"
    std::string cd;     // "cd \home\u\games"; "cd \" for a root
    std::string file;   // "maze.exe"
};

// /home/u/games/maze.exe gives "c:", "cd \home\u\games", "maze.exe";
// d:\games\maze.exe gives "d:", "cd \games", "maze.exe".
std::optional<ProgramLines> programLinesFor(const std::string& programPath);

// The way back: drive "c:" (any case) gives a host path, any other drive the emulator's path.
// `directory` is what follows "cd " ("\home\u\games").
std::string programPathFrom(const std::string& drive, const std::string& directory, const std::string& file);
