#pragma once
// What a new installation fetches once from the maker's file server.

namespace zv {

// The report templates, unzipped flat into fastreport/; the zip stays in the installation folder.
void InstalarModelosFastReport();

// Installs the routines above into the start-up's hooks.
void InstalarDownloadsIniciais();

}  // namespace zv
