#pragma once

#include "com/unknown.h"

// The printer plug-in the tests build: a library in the program's plug-in form whose object
// keeps an output name and a colour profile in its property bag and edits the name in a
// properties dialog of its own.
constexpr CLSID kTestPrinterPlugInClass = {0x5D0C7A11, 0x3B2E, 0x4F6A, {0x9C, 0x1D, 0x7E, 0x2B, 0x4A, 0x6F, 0x8C, 0x01}};

// The properties dialog's title and the edit of the output name in it.
constexpr const char* kTestPlugInDialogTitle = "Test Dump Printer properties";
constexpr const char* kTestPlugInNameEdit = "outputName";
