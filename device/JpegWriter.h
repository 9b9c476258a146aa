// Writes screenshots as JPEG files through libjpeg.
#pragma once

#include "device/LcdFrame.h"

#include <string>

/**
 * Writes @p image as a baseline JPEG file of its size from 24-bit RGB input, at
 * @p quality (1 to 100) and with libjpeg's default settings otherwise.
 * The file appears under @p path only when written whole, and never in the place of
 * anything already there: it is written to a temporary file in the same folder, flushed
 * to the disk, then moved to its name without replacing (a file, folder or link of that
 * name fails with "File exists"). On any failure no temporary file is left.
 * Throws std::invalid_argument for an empty picture or one whose buffer does not match
 * its size (before any file is touched), FileError naming @p path and the cause when the
 * file cannot be created or put in place, and std::runtime_error naming them when it
 * cannot be written.
 */
void WriteJpeg(const std::string& path, const RgbImage& image, int quality = 90);
