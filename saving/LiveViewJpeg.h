#pragma once

#include "picture/Picture.h"
#include "saving/PictureFolder.h"

#include <cstdio>
#include <string>

namespace kv {

// Writes an Rgb24 picture to an open file as a baseline JPEG: quality 100 with baseline
// tables, accurate integer DCT, no smoothing, standard Huffman tables, the three colours
// stored as R, G and B components (Adobe marker, no JFIF header), each sampled 1x1, and no
// other markers. Returns an empty text on success, else libjpeg's error message; the file
// may then hold part of a picture.
std::string WriteLiveViewJpeg(const Picture& picture, std::FILE* file);

// Writes the picture into the newly created file at path and closes it. Returns an empty text
// on success, else why; a file that failed is removed, so no half picture is left behind.
std::string WriteLiveViewJpegFile(FileHandle file, const std::string& path, const Picture& picture);

}  // namespace kv
