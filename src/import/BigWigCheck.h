#pragma once

#include <string>
#include <string_view>

namespace strandelia {

// "FILE: damaged bigWig (what)", the error of a bigWig whose parts do not hold together.
[[noreturn]] void ThrowDamagedBigWig(const std::string& file, std::string_view what);

// Checks every part of the bigWig at nativePath that libBigWig reads to open it and to walk each
// chromosome's base-level values: the header, the zoom level headers, the chromosome tree, the
// data index and every data block the index points to. libBigWig trusts each count and offset it
// reads, so a damaged file makes it read or write outside its buffers; a file that passes gives it
// none that could. file names the input in messages. A damaged file gives ThrowDamagedBigWig's
// error, a file that is no bigWig at all "Cannot read "FILE" as a bigWig file".
void CheckBigWig(const std::string& file, const std::string& nativePath);

// The same for a bigBed, whose data blocks hold BED records: "FILE: damaged bigBed (what)".
void CheckBigBed(const std::string& file, const std::string& nativePath);

}  // namespace strandelia
