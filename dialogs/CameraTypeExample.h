#pragma once

#include "picture/Picture.h"

#include <cstddef>
#include <cstdint>
#include <span>

namespace kv {

// The JPEG file of the camera-type dialog's example picture, built into the program.
std::span<const uint8_t> CameraTypeExampleJpeg();

// Decodes a baseline JPEG held in memory into an Rgb24 picture; throws std::runtime_error
// with libjpeg's message if the data is no JPEG it can read.
Picture DecodeJpegInMemory(std::span<const uint8_t> jpeg);

// The example picture: the top of EOS Utility's remote-control window, its title "EOS 500D"
// ringed in red (270 x 110 pixels).
Picture CameraTypeExamplePicture();

}  // namespace kv
