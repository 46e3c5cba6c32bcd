#pragma once
// Encodings that a libxml2 built without iconv lacks (the Windows build's),
// given to it from our own code-page tables: Windows-1252 under the names
// iconv knows it by, and the names iconv takes for the ISO-8859 parts and
// US-ASCII that libxml2 has converters for. Where libxml2 already knows a
// name, its own converter stays.
namespace enlazora::formats {

// Registers them once; every later call does nothing.
void RegisterMissingCodePages();

}  // namespace enlazora::formats
