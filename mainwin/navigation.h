// Moving between drives and directories: the directory tree, the path history, the drive and
// pattern boxes, the File box and its command 1, and the UP button.
#pragma once

#include "win16/types.h"

namespace orvantex {

namespace mw {

// Lists the subdirectories of `path` into DirectoryTree and the path into PathControl, then puts
// the levels of the path on top ("[<00c:\]", "[<01windows]", "[>02system]") and removes "[..]".
// 0, changing nothing else, when the listing fails.
int ListDirectoryTree(HWND dialog, const char* path);
// Enters the directory of `path` as ListDirectoryTree does but leaves the tree to be filled from
// the file listing (FillTreeFromFileList), which then reads the directory once for both; a
// narrower pattern than "*.*" is listed into the tree at once. 0, changing nothing, on failure.
int EnterTreeDirectory(HWND dialog, const char* path);
// The same for a change that lists a pattern in a directory: the next FillTreeFromFileList
// fills the tree.
void ListTreeFromNextFileListing();
// Whether a file listing of `spec` with `attributes` plus directories holds every subdirectory
// the tree shows: all names, and no hidden, system or exclusive kinds.
bool FileListingCanFillTree(const char* spec, UINT attributes);
// After EnterTreeDirectory and a file listing with directories: the "[name]" entries of `list`
// fill the tree, and leave the list unless it shows directories itself (`keepInList`).
void FillTreeFromFileList(HWND dialog, int list, bool keepInList);
// The same later in one directory change: skipped when `path` is a bare pattern and the tree
// already lists every subdirectory of the current directory, as that listing would.
int ListDirectoryTreeAgain(HWND dialog, const char* path);
// Puts `path` at the top of PathHistoryBox (at most 100 directories) and into PathControl.
void AddPathHistory(HWND dialog, const char* path);
// Adds a new pattern typed into the File box to PatternBox; 1 when the text holds two dots (a
// parent step).
int CheckFileSpecText(HWND dialog, const char* text);
// Lists the drives into DriveBox and selects the current one.
void FillDriveBox(HWND dialog);
void SelectCurrentDrive(HWND dialog);
// Re-reads PathControl into currentPathText and puts it at the top of the history.
void TakeCurrentPath(HWND dialog);

// Before a directory change picked in a list: a Select All in force is undone first.
void SelectAllReset(HWND dialog);

// Command 1: enters the File box text (a pattern, a name, a path, a drive).
void EnterFileBoxText(HWND dialog);
// Command 702: to the parent directory.
void GoUp(HWND dialog);

// Notifications of the lists and boxes.
void OnDirectoryTree(HWND dialog, WORD code);
void OnPathHistory(HWND dialog, WORD code);
void OnDriveBox(HWND dialog, WORD code);
void OnPatternBox(HWND dialog, WORD code);
void OnFileBox(HWND dialog, WORD code);

// The replacement procedures of the tree and the history box, which note mouse selections.
LRESULT DirectoryTreeProc(HWND list, UINT msg, WPARAM wParam, LPARAM lParam);
LRESULT PathHistoryProc(HWND box, UINT msg, WPARAM wParam, LPARAM lParam);
void SubclassDirectoryTree(HWND dialog);
void SubclassPathHistory(HWND dialog);

} // namespace mw

} // namespace orvantex
