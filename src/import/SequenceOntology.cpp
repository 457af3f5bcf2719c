/*
 * Sorts feature types by name: a fixed table gives the parts of a transcript their roles, and name
 * endings decide genes and transcripts.
 */
#include "import/SequenceOntology.h"

namespace strandelia {
namespace {

struct TypeRole {
  std::string_view type;
  PartRole role;
};

// GTF writes some of them in its own way.
constexpr TypeRole kParts[] = {
    {"exon", PartRole::Exon},
    {"noncoding_exon", PartRole::Exon},
    {"pseudogenic_exon", PartRole::Exon},
    {"CDS", PartRole::Coding},
    {"start_codon", PartRole::Coding},
    {"stop_codon", PartRole::Coding},
    {"five_prime_UTR", PartRole::Utr},
    {"three_prime_UTR", PartRole::Utr},
    {"UTR", PartRole::Utr},
    {"five_prime_utr", PartRole::Utr},
    {"three_prime_utr", PartRole::Utr},
    {"5UTR", PartRole::Utr},
    {"3UTR", PartRole::Utr},
    {"intron", PartRole::Intron},
    {"five_prime_UTR_intron", PartRole::Intron},
    {"three_prime_UTR_intron", PartRole::Intron},
};

}  // namespace

PartRole PartRoleOf(std::string_view type) {
  // A linear search in which case matters, so each UTR spelling is listed on its own. Any type not
  // in the table, genes and transcripts included, is PartRole::None.
  for (const TypeRole& part : kParts) {
    if (part.type == type) return part.role;
  }
  return PartRole::None;
}

bool IsGeneType(std::string_view type) {
  return type == "gene" || type == "pseudogene" || type.ends_with("_gene");
}

bool IsTranscriptType(std::string_view type) {
  // The match is case-sensitive, so "mrna" is no transcript, while both "mRNA" and "lnc_RNA" are.
  return type == "transcript" || type.ends_with("_transcript") || type.ends_with("RNA");
}

}  // namespace strandelia
