#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace strandelia {

enum class InputFormat { Bed, Gff3, Gtf, BedGraph, BigWig, BigBed, Vcf, Blast, Bam, Cram };

// The format a file name announces, after any ".gz": .bed, .gff/.gff3, .gtf,
// .bedgraph/.bdg/.bg, .bw/.bigwig, .bb/.bigbed, .vcf, .blast/.outfmt6/.m8, .bam, .cram.
std::optional<InputFormat> InputFormatOf(const std::string& path);

// Lower-case name of the format ("bedgraph"): the default menu folder of its tracks.
std::string_view FormatName(InputFormat format);

// The message for a file whose name announces no known format.
std::string UnknownFormatMessage(const std::string& path);

}  // namespace strandelia
