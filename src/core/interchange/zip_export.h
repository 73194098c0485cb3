#pragma once
// Packing the files of an export into their zip.

#include <filesystem>
#include <vector>

namespace sk {

// Packs `files` (each under its own name) into the zip `destination`. The zip is built as
// "TEMPZIP.ZIP" in the program home and copied to the destination only when the destination's disk
// has more than 100 KB to spare beyond it; the destination holds either the whole zip or nothing
// new. Tells the person why when it fails: "There was an error creating the Zip file: ..." or
// "Can not create ZIP file.  Not Enough disk space on: ...". The listed files stay where they are.
bool ZipExportFiles(const std::filesystem::path& destination, const std::vector<std::filesystem::path>& files);

}  // namespace sk
