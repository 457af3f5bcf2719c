#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "import/GeneModel.h"
#include "import/InputFormat.h"

namespace strandelia {

// A line of _data/genes: chromosome, start, end, strand, name, then the feature's attributes.
struct GeneLine {
  std::string chromosome;
  int64_t start = 0;
  int64_t end = 0;
  std::string strand;
  std::string name;
  std::vector<std::string> attributes;

  std::string Text() const;
};

// What a GFF3 annotation says of the names of its sequences, for matching them to a genome's.
struct SequenceNotes {
  // Each "##sequence-region" line's sequence and its length.
  std::vector<std::pair<std::string, int64_t>> lengths;
  // A name a sequence has in another database: the Dbxref ("NC_001133" of "NCBI:NC_001133") of
  // a "region" or "chromosome" feature from its first position to its end.
  struct OtherName {
    std::string sequence;
    int64_t end = 0;
    std::string name;
  };
  std::vector<OtherName> otherNames;
};

// Notes the sequence and length of a "##sequence-region seqid start end" line; nothing for any
// other line.
void NoteSequenceRegion(std::string_view line, SequenceNotes& notes);

// How many of each feature type, the most frequent first.
using TypeCounts = std::vector<std::pair<std::string, int64_t>>;

// What an annotation gives a new map.
struct GeneAnnotation {
  std::vector<GeneLine> genes;   // in the order of the file
  std::vector<ModelRow> models;  // the genes' transcripts, or the genes where they have none
  TypeCounts taken;              // GFF3: the genes, by type
  TypeCounts leftOut;            // GFF3: the features above none other that are no genes
};

// The genes of the annotation file at path (messages name it as file): GFF3 features of the gene
// types, by default every type IsGeneType names and a transcript type with no Parent; GTF genes
// as the span of all lines that share a gene_id on one chromosome, in the order of their first
// line; every BED row. Throws "FILE:LINE: what is wrong" on a malformed line, and a UsageError
// naming the file's types when a GFF3 has features but none of the gene types. Fills notes,
// where given, from a GFF3.
GeneAnnotation ReadGenes(const std::string& path, const std::string& file, InputFormat format,
                         const std::vector<std::string>& geneTypes = {},
                         SequenceNotes* notes = nullptr);

}  // namespace strandelia
