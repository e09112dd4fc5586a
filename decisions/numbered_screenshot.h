//  numbered_screenshot.h
//  The pictures F12 saves: candlework_basic_lighting-N.png, numbered on from
//  the highest one already in the folder, never replacing a file. Plain
//  file-system code; the caller reads the frame and writes the picture.
#pragma once

#include <functional>
#include <string>
#include <vector>

// The file name of picture number `number`.
std::string numberedScreenshotName(int number);

// One more than the highest N among the names of the form
// candlework_basic_lighting-N.png, or 1 when there is none.
int nextScreenshotNumber(const std::vector<std::string>& fileNames);

struct SavedScreenshot {
    std::string path;   // the absolute path of the new file
    std::string error;  // why nothing was saved, or empty
};

// Writes a picture to the file at path, which exists and is empty; returns
// why it failed, or an empty string.
using PictureWriter = std::function<std::string(const std::string& path)>;

// Saves a picture in directory under the next free number (as
// nextScreenshotNumber finds it from the folder's names). A failed save
// leaves no file behind.
SavedScreenshot saveNumberedScreenshot(const std::string& directory, const PictureWriter& write);

// The claim of saveNumberedScreenshot: saves under firstNumber, or the first
// number after it whose name is free. The name is claimed by creating the
// file, so a name taken meanwhile, by a file or even a dangling link, is
// stepped over and never written through.
SavedScreenshot saveScreenshotFrom(const std::string& directory, int firstNumber, const PictureWriter& write);
