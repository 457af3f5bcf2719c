#include "import/InputFormat.h"

#include "base/TextCase.h"
#include "import/InputText.h"

namespace strandelia {
namespace {

struct Extension {
  const char* extension;
  InputFormat format;
};

constexpr Extension kExtensions[] = {
    {"bed", InputFormat::Bed},           {"gff", InputFormat::Gff3},
    {"gff3", InputFormat::Gff3},         {"gtf", InputFormat::Gtf},
    {"bedgraph", InputFormat::BedGraph}, {"bdg", InputFormat::BedGraph},
    {"bg", InputFormat::BedGraph},       {"bw", InputFormat::BigWig},
    {"bigwig", InputFormat::BigWig},     {"bb", InputFormat::BigBed},
    {"bigbed", InputFormat::BigBed},     {"vcf", InputFormat::Vcf},
    {"blast", InputFormat::Blast},       {"outfmt6", InputFormat::Blast},
    {"m8", InputFormat::Blast},          {"bam", InputFormat::Bam},
    {"cram", InputFormat::Cram},
};

}  // namespace

std::optional<InputFormat> InputFormatOf(const std::string& path) {
  const std::string name = UncompressedName(path);
  const size_t dot = name.find_last_of('.');
  if (dot == std::string::npos) return std::nullopt;
  const std::string extension = LowerAZ(name.substr(dot + 1));
  for (const Extension& each : kExtensions) {
    if (extension == each.extension) return each.format;
  }
  return std::nullopt;
}

std::string_view FormatName(InputFormat format) {
  switch (format) {
    case InputFormat::Bed:
      return "bed";
    case InputFormat::Gff3:
      return "gff3";
    case InputFormat::Gtf:
      return "gtf";
    case InputFormat::BedGraph:
      return "bedgraph";
    case InputFormat::BigWig:
      return "bigwig";
    case InputFormat::BigBed:
      return "bigbed";
    case InputFormat::Vcf:
      return "vcf";
    case InputFormat::Blast:
      return "blast";
    case InputFormat::Bam:
      return "bam";
    case InputFormat::Cram:
      return "cram";
  }
  return "";
}

std::string UnknownFormatMessage(const std::string& path) {
  return "cannot tell the format of \"" + path +
         "\" from its name: it should end in .bed, .gff3, .gff, .gtf, .bedgraph, .bdg, .bg, "
         ".bw, .bigwig, .bb, .bigbed, .vcf, .blast, .outfmt6, .m8, .bam or .cram (with .gz when "
         "compressed), or be a track file (.posn, .blast, .freq, .expr, .graph)";
}

}  // namespace strandelia
