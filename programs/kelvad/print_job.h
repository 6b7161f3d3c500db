// Printing a file into the output folder, and Kelvad's settings. Window-free.
//
// The settings live in C:\WINDOWS\KELVAD.INI:
//     [Kelvad]
//     Folder=C:\PRINTOUT
//     Format=PDF            (or PS)
#pragma once

#include <string>

namespace kelvad {

enum class OutputFormat { Pdf, PostScript };

struct PrintSettings {
    std::string folder = "C:\\PRINTOUT";
    OutputFormat format = OutputFormat::Pdf;
};

PrintSettings LoadSettings();
void SaveSettings(const PrintSettings& settings);

enum class PrintStatus { Ok, CannotRead, NotText, CannotWrite };

struct PrintResult {
    PrintStatus status = PrintStatus::Ok;
    std::string output; // the file written (or that could not be written)
};

// Prints the text file `path` into the settings' folder (made when missing) as NAME.PDF or
// NAME.PS, NAME being the file's name without its extension; an older output of that name is
// replaced. A file that is not text is refused unprinted.
PrintResult PrintFile(const std::string& path, const PrintSettings& settings);

} // namespace kelvad
