#pragma once

#include <string_view>

namespace strandelia {

// What a feature type is to a gene model, by its Sequence Ontology name.
enum class PartRole {
  None,    // a feature in its own right: a gene, a transcript, a repeat
  Exon,    // exon, noncoding_exon, pseudogenic_exon
  Coding,  // CDS, start_codon, stop_codon
  Utr,     // five_prime_UTR, three_prime_UTR, UTR, and GTF's spellings
  Intron,  // implied by the exons, so passed over
};

// The role of a feature of the type in the transcript above it.
PartRole PartRoleOf(std::string_view type);

// Whether the type is a gene: "gene", "pseudogene" and every "..._gene" (ncRNA_gene,
// tRNA_gene, transposable_element_gene, protein_coding_gene and the like).
bool IsGeneType(std::string_view type);

// Whether the type is a transcript: "transcript", "..._transcript" and every "...RNA" (mRNA,
// tRNA, snoRNA, ncRNA, lnc_RNA, telomerase_RNA and the like).
bool IsTranscriptType(std::string_view type);

}  // namespace strandelia
