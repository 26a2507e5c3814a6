#pragma once

// What a path names, from stat() alone: never open(), which blocks on a pipe without a
// writer. Free of Qt, so that the page rasterizer, which renders without Qt, refuses
// what is no file by the same rule as the programs (FileCheck builds on it).

enum class PathKind { Regular, Missing, Folder, Device, Fifo, Socket, Other };

PathKind pathKind(const char *path);
PathKind pathKindOfMode(unsigned mode);
