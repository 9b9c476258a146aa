// Writes screenshots as JPEG files through libjpeg.
#pragma once

#include "device/LcdFrame.h"

#include <string>

/**
 * Writes @p image as a baseline JPEG file of its size from 24-bit RGB input, at
 * @p quality (1 to 100) and with libjpeg's default settings otherwise. A file of the
 * same name is replaced.
 * Throws std::invalid_argument for an empty picture or one whose buffer does not match
 * its size (before the file is touched), and std::runtime_error naming @p path and the
 * cause when the file cannot be created or written.
 */
void WriteJpeg(const std::string& path, const RgbImage& image, int quality = 90);
