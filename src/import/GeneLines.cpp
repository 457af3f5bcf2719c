/*
 * Reads an annotation's genes and gene models in one pass through an AnnotationReader, by format.
 * GFF3 picks genes by type (the given ones or the defaults) and by whether a feature has a Parent,
 * tallies the types taken and left out, and collects sequence notes. GTF merges all lines of a
 * gene_id on one chromosome into one span, and BED takes every row as both a gene and a model row.
 * GFF3 and GTF also feed every feature to AnnotationModels, whose rows become the models after
 * Finish.
 */
#include "import/GeneLines.h"

#include <algorithm>
#include <map>
#include <utility>

#include "base/Fields.h"
#include "base/TextCase.h"
#include "import/Annotation.h"
#include "import/AnnotationModels.h"
#include "import/BedModel.h"
#include "import/Coordinates.h"
#include "import/InputError.h"
#include "import/SequenceOntology.h"
#include "import/UsageError.h"

namespace strandelia {
namespace {

std::string Location(const Feature& feature) {
  return std::string(feature.chromosome) + ":" + std::to_string(feature.start) + "-" +
         std::to_string(feature.end);
}

GeneLine LineOf(InputFormat format, const Feature& feature) {
  GeneLine gene;
  gene.chromosome = feature.chromosome;
  gene.start = feature.start;
  gene.end = feature.end;
  gene.strand = feature.strand;
  gene.name = FeatureName(format, feature);
  // A feature with no name is named by its place, as in "chr2:500-900".
  if (gene.name.empty()) gene.name = Location(feature);
  return gene;
}

void AddAttributes(InputFormat format, const Feature& feature, GeneLine& gene) {
  ForEachAttribute(format, feature.attributes, [&](std::string_view key, std::string_view value) {
    // A GTF line carries its transcript's and exon's keys too; only the gene's describe the gene.
    if (format == InputFormat::Gtf && !key.starts_with("gene_")) return;
    gene.attributes.push_back(ReadableValue(format, key) + "=" + ReadableValue(format, value));
  });
}

}  // namespace

void NoteSequenceRegion(std::string_view line, SequenceNotes& notes) {
  const std::vector<std::string_view> words = SplitWords(line);
  // Any other line, or one with extra words, is ignored.
  if (words.size() != 4 || words[0] != "##sequence-region") return;
  const auto start = ParseCount(words[2]);
  const auto end = ParseCount(words[3]);
  // Both bounds count inclusively, so start 1 and end 1000 give a length of 1000. A start past the
  // end, or a bound that is not a plain number, notes nothing.
  if (start && end && *start <= *end) notes.lengths.emplace_back(words[1], *end - *start + 1);
}

namespace {

void NoteOtherNames(const Feature& feature, SequenceNotes& notes) {
  // Both spellings of the key are read, and each may list several references separated by commas.
  for (const char* key : {"Dbxref", "dbxref"}) {
    const std::string references = AttributeValue(InputFormat::Gff3, feature.attributes, key);
    ForEachField(references, ',', [&](std::string_view reference) {
      const size_t colon = reference.find(':');
      // A reference with no colon is taken whole, and one left empty after trimming is skipped.
      const std::string_view name =
          Trim(reference.substr(colon == std::string_view::npos ? 0 : colon + 1));
      if (!name.empty()) {
        notes.otherNames.push_back(
            {std::string(feature.chromosome), feature.end, std::string(name)});
      }
      return true;
    });
  }
}

// The feature types of a file, each once, in the order they first come: the first ones only of
// a file of many.
class TypesSeen {
 public:
  // A linear search, cheap while the list is capped at kShown. A repeated type is ignored, even
  // after the cap is reached.
  void Add(std::string_view type) {
    if (std::find(fTypes.begin(), fTypes.end(), type) != fTypes.end()) return;
    // Once the list is full, a new type only sets fMore, so Listed ends in "and more".
    if (fTypes.size() == kShown) {
      fMore = true;
      return;
    }
    fTypes.emplace_back(type);
  }
  bool Empty() const { return fTypes.empty(); }
  // "gene, mRNA, exon", and "and more" after the first ones.
  std::string Listed() const {
    std::string listed;
    for (const std::string& type : fTypes) listed += (listed.empty() ? "" : ", ") + type;
    return fMore ? listed + " and more" : listed;
  }

 private:
  static constexpr size_t kShown = 20;
  std::vector<std::string> fTypes;
  bool fMore = false;
};

class TypeTally {
 public:
  // Counts by linear search, keeping the order in which types are first seen.
  void Add(std::string_view type) {
    const auto found = std::find_if(fCounts.begin(), fCounts.end(),
                                    [&](const auto& count) { return count.first == type; });
    if (found == fCounts.end()) {
      fCounts.emplace_back(type, 1);
    } else {
      ++found->second;
    }
  }
  TypeCounts Counts() const {
    TypeCounts counts = fCounts;
    // The sort is stable, so types with equal counts keep their first-seen order: gene 3, tRNA 1,
    // mRNA 3 become gene 3, mRNA 3, tRNA 1.
    std::stable_sort(counts.begin(), counts.end(),
                     [](const auto& a, const auto& b) { return a.second > b.second; });
    return counts;
  }

 private:
  TypeCounts fCounts;
};

// Gene types that match no feature would make a map without genes that the user asked for.
[[noreturn]] void ThrowNoGeneType(const std::string& file, const std::vector<std::string>& types,
                                  const TypesSeen& seen) {
  std::string asked;
  for (const std::string& type : types) asked += (asked.empty() ? "" : ",") + type;
  // No --gene-types was given, so the message names the default rule.
  if (asked.empty()) {
    throw UsageError(file +
                     ": no feature is a gene (gene, pseudogene, a type such as tRNA_gene, or a "
                     "transcript such as tRNA with no Parent); the file's feature types are " +
                     seen.Listed() + ": name the gene types with --gene-types");
  }
  throw UsageError(file + ": no feature is of the gene types " + Quoted(asked) +
                   "; the file's feature types are " + seen.Listed() +
                   ": name the gene types with --gene-types");
}

bool IsGene(const std::vector<std::string>& types, std::string_view type, bool topLevel) {
  // Given types must match exactly, and topLevel is then ignored. The default takes any gene type,
  // and takes a transcript type only when it has no Parent.
  if (types.empty()) return IsGeneType(type) || (topLevel && IsTranscriptType(type));
  return std::find(types.begin(), types.end(), type) != types.end();
}

GeneAnnotation GffGenes(AnnotationReader& reader, const std::string& file,
                        const std::vector<std::string>& types, SequenceNotes* notes) {
  GeneAnnotation annotation;
  AnnotationModels models(file, InputFormat::Gff3);
  TypesSeen seen;
  TypeTally taken;
  TypeTally leftOut;
  std::vector<int64_t> geneLines;
  if (notes != nullptr) {
    // Set before the first Next, so that directives ahead of the features reach notes.
    reader.OnDirective([notes](std::string_view line) { NoteSequenceRegion(line, *notes); });
  }
  Feature feature;
  while (reader.Next(feature)) {
    // A region that starts further on is a part of the sequence, a centromere's say.
    if (notes != nullptr && feature.start == 1 &&
        (feature.type == "region" || feature.type == "chromosome")) {
      NoteOtherNames(feature, *notes);
    }
    models.Add(feature, reader.LineNumber());
    // A feature is top level when its Parent attribute is empty or absent.
    const bool topLevel = AttributeText(InputFormat::Gff3, feature.attributes, "Parent").empty();
    if (!IsGene(types, feature.type, topLevel)) {
      // Types are gathered only while no gene has been found, which is the only time the error
      // below can need them.
      if (annotation.genes.empty()) seen.Add(feature.type);
      if (topLevel) leftOut.Add(feature.type);
      continue;
    }
    GeneLine gene = LineOf(InputFormat::Gff3, feature);
    AddAttributes(InputFormat::Gff3, feature, gene);
    annotation.genes.push_back(std::move(gene));
    taken.Add(feature.type);
    // The reader's line numbers rise, so geneLines stays sorted for the binary_search below.
    geneLines.push_back(reader.LineNumber());
  }
  // A file with no features leaves seen empty and gives an empty annotation instead of an error.
  if (annotation.genes.empty() && !seen.Empty()) ThrowNoGeneType(file, types, seen);
  models.Finish();
  const std::vector<ModelFeature>& features = models.Features();
  std::vector<bool> genes(features.size());
  for (size_t i = 0; i < features.size(); ++i) {
    // A model feature is a gene when its line is one of those recorded above.
    genes[i] = std::binary_search(geneLines.begin(), geneLines.end(), features[i].line);
  }
  annotation.models = models.Rows(&genes);
  annotation.taken = taken.Counts();
  annotation.leftOut = leftOut.Counts();
  return annotation;
}

GeneAnnotation GtfGenes(AnnotationReader& reader, const std::string& file) {
  GeneAnnotation annotation;
  std::vector<GeneLine>& genes = annotation.genes;
  AnnotationModels models(file, InputFormat::Gtf);
  // Keyed by gene_id and chromosome, so one id on two chromosomes makes two genes.
  std::map<std::pair<std::string, std::string>, size_t> byId;
  Feature feature;
  while (reader.Next(feature)) {
    const std::string id = AttributeValue(InputFormat::Gtf, feature.attributes, "gene_id");
    if (id.empty()) reader.Fail("a GTF line without a gene_id");
    models.Add(feature, reader.LineNumber());
    const auto key = std::make_pair(id, std::string(feature.chromosome));
    const auto [at, added] = byId.emplace(key, genes.size());
    if (added) {
      // The first line of a gene gives its name, strand and attributes; later lines only widen its
      // span.
      GeneLine gene = LineOf(InputFormat::Gtf, feature);
      AddAttributes(InputFormat::Gtf, feature, gene);
      genes.push_back(std::move(gene));
      continue;
    }
    GeneLine& gene = genes[at->second];
    gene.start = std::min(gene.start, feature.start);
    // For example, lines at 100-200 and then 50-150 give 50-200.
    gene.end = std::max(gene.end, feature.end);
  }
  models.Finish();
  annotation.models = models.Rows();
  return annotation;
}

GeneAnnotation BedGenes(AnnotationReader& reader) {
  GeneAnnotation annotation;
  Feature feature;
  while (reader.Next(feature)) {
    GeneLine gene = LineOf(InputFormat::Bed, feature);
    // Columns from index 4 on become attributes, except index 5, the BED strand column.
    for (size_t i = 4; i < feature.fields.size(); ++i) {
      if (i != 5) gene.attributes.emplace_back(feature.fields[i]);
    }
    BedStructure structure = BedStructureOf(reader, feature);
    ModelRow row;
    row.chromosome = gene.chromosome;
    row.start = gene.start;
    row.end = gene.end;
    row.strand = gene.strand.empty() ? '.' : gene.strand[0];
    row.name = gene.name;
    // row.gene comes straight from FeatureName, so it stays empty where the name fell back to the
    // location.
    row.gene = FeatureName(InputFormat::Bed, feature);
    row.exons = std::move(structure.exons);
    row.coding = structure.coding;
    row.line = reader.LineNumber();
    annotation.models.push_back(std::move(row));
    annotation.genes.push_back(std::move(gene));
  }
  return annotation;
}

}  // namespace

std::string GeneLine::Text() const {
  std::string text = chromosome + "\t" + std::to_string(start) + "\t" + std::to_string(end) + "\t" +
                     strand + "\t" + name;
  // Attributes are appended unchanged, each after a TAB.
  for (const std::string& attribute : attributes) text += "\t" + attribute;
  return text;
}

GeneAnnotation ReadGenes(const std::string& path, const std::string& file, InputFormat format,
                         const std::vector<std::string>& geneTypes, SequenceNotes* notes) {
  AnnotationReader reader(path, file, format);
  switch (format) {
    case InputFormat::Gff3:
      return GffGenes(reader, file, geneTypes, notes);
    case InputFormat::Gtf:
      return GtfGenes(reader, file);
    // Every other format is read as BED.
    default:
      return BedGenes(reader);
  }
}

}  // namespace strandelia
