#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace strandelia {

// The formats the import commands read; ImportFormats has a row for each.
enum class InputFormat { Bed, Gff3, Gtf, BedGraph, BigWig, BigBed, Vcf, Blast, Bam, Cram };

// The format a file name announces by an extension of ImportFormats, after any ".gz".
std::optional<InputFormat> InputFormatOf(const std::string& path);

// Lower-case name of the format ("bedgraph"): the default menu folder of its tracks.
std::string_view FormatName(InputFormat format);

// The message for a file whose name announces no known format.
std::string UnknownFormatMessage(const std::string& path);

}  // namespace strandelia
