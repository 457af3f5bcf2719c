#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "import/Annotation.h"
#include "import/GeneModel.h"
#include "import/InputFormat.h"
#include "import/SequenceOntology.h"

namespace strandelia {

// A feature of an annotation that is no part of a transcript: a gene, a transcript, a repeat.
struct ModelFeature {
  uint32_t chromosome = 0;  // by number, for the models' own use
  int64_t start = 0;
  int64_t end = 0;
  char strand = '.';
  uint32_t type = 0;  // by number
  std::string id;     // as the user reads it; empty when the file gives none
  std::string name;   // FeatureName's
  std::string attributes;
  int64_t line = 0;
  std::vector<uint32_t> parents;  // the features above it, once Finish has found them
};

// The gene models of a GFF3 or GTF file: its features, and the exons and coding part of each
// transcript, found from the features' links in whatever order the lines come. GFF3 links a
// feature to those its Parent names, through chains of any depth; GTF to its transcript_id and
// gene_id. A part (exon, CDS, UTR) whose Parent is a gene makes one implicit transcript of it.
class AnnotationModels {
 public:
  // Messages name the file as file.
  AnnotationModels(std::string file, InputFormat format);

  // Takes a feature of the file's line number line.
  void Add(const Feature& feature, int64_t line);
  // Links the features taken. Throws "FILE:LINE: ..." for a feature whose Parent chain leads
  // back to it.
  void Finish();

  // The features, after Finish: those the file gives in the order of their lines, then parts
  // whose transcript it never gives.
  const std::vector<ModelFeature>& Features() const { return fFeatures; }

  // A row for each transcript, and for each feature that has no transcript below it, in the
  // order of their lines. With within (by feature), only the rows of features that are, or lie
  // below, a feature it marks.
  std::vector<ModelRow> Rows(const std::vector<bool>* within = nullptr) const;

 private:
  // What a feature's parts add up to.
  struct Structure {
    std::vector<Span> exons;
    std::vector<Span> otherParts;  // coding and UTR parts
    std::optional<Span> coding;
    bool hasTranscript = false;  // a feature below it is a transcript
  };
  // A part of a transcript, kept until the transcript is known.
  struct Part {
    uint32_t chromosome;
    Span span;
    PartRole role;
    uint32_t type;
    std::string parents;  // the keys of the features it belongs to
    int64_t line;
  };

  void AddGff(const Feature& feature, int64_t line);
  void AddGtf(const Feature& feature, int64_t line);
  // The feature of the key, made from the feature in hand when the file has not given it yet.
  uint32_t FeatureOfKey(const std::string& key, const Feature& feature, int64_t line,
                        std::string_view type, std::string parents);
  uint32_t Intern(std::vector<std::string>& names, std::unordered_map<std::string, uint32_t>& index,
                  std::string_view name);
  ModelFeature MakeFeature(const Feature& feature, int64_t line) const;
  template <typename Take>
  void ForEachParentKey(std::string_view keys, const Take& take) const;
  void AddPart(const Part& part);
  // The feature at the top of the chain of first parents.
  uint32_t RootOf(uint32_t index) const;
  bool IsTranscript(uint32_t index) const;
  ModelRow RowOf(uint32_t index) const;

  std::string fFile;
  InputFormat fFormat;
  std::vector<std::string> fChromosomes;
  std::unordered_map<std::string, uint32_t> fChromosomeIndex;
  std::vector<std::string> fTypes;
  std::unordered_map<std::string, uint32_t> fTypeIndex;
  std::vector<ModelFeature> fFeatures;
  std::vector<std::string> fParentKeys;  // by feature, till Finish
  // Features that the file has not given yet but a GTF line names: they take the first such line.
  std::vector<bool> fStandIn;
  std::unordered_map<std::string, uint32_t> fByKey;
  std::vector<Part> fParts;
  std::vector<Structure> fStructures;
  std::vector<uint32_t> fRoots;
};

}  // namespace strandelia
