/*
 * Gene models are built in two phases. Add takes each line in file order: features are keyed by
 * their raw ID in GFF3, or by chromosome plus gene or transcript id in GTF, while parts are held
 * back in fParts. Finish then hangs the parts on their features' Structures, turns the parent keys
 * into indices, marks features that have a transcript below them and finds each feature's root.
 * Until Finish, fFeatures, fParentKeys and fStandIn grow in step, one entry per feature.
 * fStructures and fRoots are filled only in Finish, so Rows and RowOf need Finish to have run.
 * Chromosome and type names are interned into numbered tables.
 */
#include "import/AnnotationModels.h"

#include <algorithm>
#include <utility>

#include "base/Fields.h"
#include "import/InputError.h"

namespace strandelia {
namespace {

// GTF's "gene_id "g1"; gene_name "abc";" of a line's attributes.
std::string GeneKeysOf(std::string_view attributes) {
  // Collects every gene_ attribute with its value as the file wrote it, quotes included. For
  // example, 'gene_id "g1"; transcript_id "t1"; gene_name "abc";' gives 'gene_id "g1"; gene_name
  // "abc";'.
  std::string keys;
  ForEachAttribute(InputFormat::Gtf, attributes, [&](std::string_view key, std::string_view value) {
    if (!key.starts_with("gene_")) return;
    if (!keys.empty()) keys.push_back(' ');
    keys.append(key).append(" ").append(value).append(";");
  });
  return keys;
}

bool HasParts(const auto& structure) {
  // A feature has parts when an exon, a CDS or a UTR was hung on it.
  return !structure.exons.empty() || !structure.otherParts.empty() || structure.coding;
}

void Cover(Span& span, const Span& part) {
  // Widens span to take in part: 100..200 covered with 90..150 becomes 90..200.
  span.start = std::min(span.start, part.start);
  span.end = std::max(span.end, part.end);
}

// A GTF feature is known by its id on its chromosome: a file may give a gene of the same id on
// two chromosomes, as the copies of the pseudoautosomal regions.
std::string GtfKey(char kind, std::string_view chromosome, std::string_view id) {
  // The leading kind letter keeps a gene and a transcript that share an id apart, and FeatureOfKey
  // reads it back through key[0]. For example, GtfKey('g', "chrX", "G1") is "gchrX\tG1".
  std::string key(1, kind);
  key.append(chromosome).append("\t").append(id);
  return key;
}

}  // namespace

AnnotationModels::AnnotationModels(std::string file, InputFormat format)
    : fFile(std::move(file)), fFormat(format) {}

// GFF3 gives a part several parents by their IDs between commas; a GTF key is one.
template <typename Take>
void AnnotationModels::ForEachParentKey(std::string_view keys, const Take& take) const {
  // In GFF3 each comma-separated ID is handed to take in turn; in GTF the whole text is one key,
  // and an empty one is skipped.
  if (fFormat == InputFormat::Gff3) {
    ForEachField(keys, ',', [&](std::string_view key) { return take(key); });
  } else if (!keys.empty()) {
    take(keys);
  }
}

uint32_t AnnotationModels::Intern(std::vector<std::string>& names,
                                  std::unordered_map<std::string, uint32_t>& index,
                                  std::string_view name) {
  // emplace inserts only when the name is new, and then its number is the table's size before the
  // push. "chr1" gets 0, "chr2" gets 1, and "chr1" again returns 0.
  const auto [at, added] = index.emplace(std::string(name), static_cast<uint32_t>(names.size()));
  if (added) names.emplace_back(name);
  return at->second;
}

ModelFeature AnnotationModels::MakeFeature(const Feature& feature, int64_t line) const {
  ModelFeature made;
  made.start = feature.start;
  made.end = feature.end;
  // The first character of the strand is kept, and '.' when the field is empty.
  made.strand = feature.strand.empty() ? '.' : feature.strand[0];
  made.name = FeatureName(fFormat, feature);
  // A column 9 of "." is stored as no attributes.
  if (feature.attributes != ".") made.attributes = feature.attributes;
  made.line = line;
  return made;
}

void AnnotationModels::Add(const Feature& feature, int64_t line) {
  if (fFormat == InputFormat::Gtf) {
    AddGtf(feature, line);
  } else {
    AddGff(feature, line);
  }
}

void AnnotationModels::AddGff(const Feature& feature, int64_t line) {
  const PartRole role = PartRoleOf(feature.type);
  // The raw Parent text is kept, because the keys in fByKey are raw ID texts as well.
  const std::string_view parents = AttributeText(fFormat, feature.attributes, "Parent");
  const uint32_t chromosome = Intern(fChromosomes, fChromosomeIndex, feature.chromosome);
  const uint32_t type = Intern(fTypes, fTypeIndex, feature.type);
  // A part with a Parent is held back until Finish, when every ID is known. A part without one
  // falls through and becomes a feature of its own.
  if (role != PartRole::None && !parents.empty()) {
    fParts.push_back(
        Part{chromosome, {feature.start, feature.end}, role, type, std::string(parents), line});
    return;
  }
  // The key is the ID as written, for matching Parent texts; the decoded form becomes made.id
  // further down.
  const std::string key(AttributeText(fFormat, feature.attributes, "ID"));
  if (!key.empty()) {
    // The lines of a feature that the file gives in pieces share its ID.
    if (const auto found = fByKey.find(key); found != fByKey.end()) {
      ModelFeature& known = fFeatures[found->second];
      // A repeated ID on the same chromosome widens the first line's span. On another chromosome
      // the line is dropped, and in both cases no new feature is made.
      if (known.chromosome == chromosome) {
        Span span{known.start, known.end};
        Cover(span, {feature.start, feature.end});
        known.start = span.start;
        known.end = span.end;
      }
      return;
    }
    // Registered before the push, so the index fFeatures.size() is the one the new feature will
    // take.
    fByKey.emplace(key, static_cast<uint32_t>(fFeatures.size()));
  }
  ModelFeature made = MakeFeature(feature, line);
  made.chromosome = chromosome;
  made.type = type;
  made.id = AttributeValue(fFormat, feature.attributes, "ID");
  fFeatures.push_back(std::move(made));
  // The raw Parent text waits in fParentKeys until Finish turns it into indices.
  fParentKeys.emplace_back(parents);
  fStandIn.push_back(false);
}

uint32_t AnnotationModels::FeatureOfKey(const std::string& key, const Feature& feature,
                                        int64_t line, std::string_view type, std::string parents) {
  const auto found = fByKey.find(key);
  if (found != fByKey.end()) return found->second;
  const uint32_t index = static_cast<uint32_t>(fFeatures.size());
  fByKey.emplace(key, index);
  ModelFeature made = MakeFeature(feature, line);
  made.chromosome = Intern(fChromosomes, fChromosomeIndex, feature.chromosome);
  made.type = Intern(fTypes, fTypeIndex, type);
  // The kind letter in front of the key decides which id attribute gives the feature its readable
  // id.
  made.id =
      AttributeValue(fFormat, feature.attributes, key[0] == 'g' ? "gene_id" : "transcript_id");
  // A gene the file does not give has the gene keys of the first line that names it.
  if (key[0] == 'g') made.attributes = GeneKeysOf(feature.attributes);
  fFeatures.push_back(std::move(made));
  fParentKeys.push_back(std::move(parents));
  fStandIn.push_back(true);
  return index;
}

void AnnotationModels::AddGtf(const Feature& feature, int64_t line) {
  const std::string transcriptId = AttributeValue(fFormat, feature.attributes, "transcript_id");
  const std::string geneId = AttributeValue(fFormat, feature.attributes, "gene_id");
  const std::string geneKey = geneId.empty() ? "" : GtfKey('g', feature.chromosome, geneId);
  const std::string transcriptKey =
      transcriptId.empty() ? "" : GtfKey('t', feature.chromosome, transcriptId);
  const PartRole role = PartRoleOf(feature.type);
  const uint32_t chromosome = Intern(fChromosomes, fChromosomeIndex, feature.chromosome);
  const uint32_t type = Intern(fTypes, fTypeIndex, feature.type);
  if (!geneKey.empty()) FeatureOfKey(geneKey, feature, line, "gene", "");
  const bool transcriptLine = feature.type == "transcript" || IsTranscriptType(feature.type);
  if (!transcriptKey.empty() && !transcriptLine) {
    FeatureOfKey(transcriptKey, feature, line, "transcript", geneKey);
  }
  // A part that names neither a transcript nor a gene falls through and becomes a feature of its
  // own.
  if (role != PartRole::None && (!transcriptKey.empty() || !geneKey.empty())) {
    fParts.push_back(Part{chromosome,
                          {feature.start, feature.end},
                          role,
                          type,
                          transcriptKey.empty() ? geneKey : transcriptKey,
                          line});
    return;
  }
  // The gene or transcript line itself takes the place of the one its parts made.
  const std::string& key = feature.type == "gene" ? geneKey : transcriptLine ? transcriptKey : "";
  uint32_t index = static_cast<uint32_t>(fFeatures.size());
  if (!key.empty()) {
    // A transcript seen for the first time is made here with its gene key as parent; a gene has
    // none.
    index = FeatureOfKey(key, feature, line, feature.type, key == geneKey ? "" : geneKey);
    if (!fStandIn[index]) return;
    fStandIn[index] = false;
  } else {
    fFeatures.emplace_back();
    fParentKeys.push_back(transcriptKey.empty() ? geneKey : transcriptKey);
    fStandIn.push_back(false);
  }
  ModelFeature& made = fFeatures[index];
  // The id and first line are saved before made is overwritten. The row then sorts where the first
  // line naming the feature stood, not where its own line does.
  const std::string id = std::move(made.id);
  const int64_t firstLine = made.line;
  made = MakeFeature(feature, line);
  made.chromosome = chromosome;
  made.type = type;
  made.id = key.empty() ? "" : id;
  made.line = key.empty() ? line : firstLine;
}

void AnnotationModels::AddPart(const Part& part) {
  bool placed = false;
  // Runs inside Finish, after every line is in, so a part may come before or after its transcript
  // in the file.
  ForEachParentKey(part.parents, [&](std::string_view key) {
    const auto found = fByKey.find(std::string(key));
    if (found == fByKey.end()) return true;
    // A part counts as placed once any parent key is known, even when the chromosome then differs.
    // Such a part is dropped rather than made into an orphan.
    placed = true;
    const ModelFeature& feature = fFeatures[found->second];
    // A part on another chromosome than its transcript cannot be drawn with it.
    if (feature.chromosome != part.chromosome) return true;
    Structure& structure = fStructures[found->second];
    switch (part.role) {
      case PartRole::Exon:
        structure.exons.push_back(part.span);
        break;
      case PartRole::Coding:
        // The coding span covers every CDS of the transcript, and each CDS is also kept among
        // otherParts.
        if (structure.coding) {
          Cover(*structure.coding, part.span);
        } else {
          structure.coding = part.span;
        }
        structure.otherParts.push_back(part.span);
        break;
      case PartRole::Utr:
        structure.otherParts.push_back(part.span);
        break;
      case PartRole::Intron:
      case PartRole::None:
        break;
    }
    return true;
  });
  if (placed) return;
  // A part whose transcript the file never gives is a feature of its own.
  ModelFeature orphan;
  orphan.chromosome = part.chromosome;
  orphan.start = part.span.start;
  orphan.end = part.span.end;
  orphan.type = part.type;
  orphan.line = part.line;
  fFeatures.push_back(std::move(orphan));
  fStructures.emplace_back();
  fParentKeys.emplace_back();
  fStandIn.push_back(false);
}

void AnnotationModels::Finish() {
  // Structures are sized for the features made so far; AddPart pushes one more for each orphan.
  fStructures.assign(fFeatures.size(), Structure{});
  for (const Part& part : fParts) AddPart(part);
  fParts = {};
  for (size_t i = 0; i < fFeatures.size(); ++i) {
    ForEachParentKey(fParentKeys[i], [&](std::string_view key) {
      const auto found = fByKey.find(std::string(key));
      // Unknown keys and a feature naming itself are skipped, and GFF3 parents keep the order of
      // the Parent list.
      if (found != fByKey.end() && found->second != i)
        fFeatures[i].parents.push_back(found->second);
      return true;
    });
  }
  fParentKeys = {};
  // Runs after the parts are placed, because IsTranscript counts a feature with parts as a
  // transcript.
  for (uint32_t i = 0; i < fFeatures.size(); ++i) {
    if (!IsTranscript(i)) continue;
    for (uint32_t parent : fFeatures[i].parents) fStructures[parent].hasTranscript = true;
  }
  fRoots.resize(fFeatures.size());
  // Roots are found only now that every parents list is filled.
  for (uint32_t i = 0; i < fFeatures.size(); ++i) fRoots[i] = RootOf(i);
}

// Follows the first parent up to a feature without parents. A chain with more steps than there are
// features must revisit one: with A's parent B and B's parent A, steps passes fFeatures.size() and
// the error names A's line.
uint32_t AnnotationModels::RootOf(uint32_t index) const {
  uint32_t at = index;
  for (size_t steps = 0; !fFeatures[at].parents.empty(); ++steps) {
    if (steps > fFeatures.size()) {
      const ModelFeature& feature = fFeatures[index];
      ThrowLineError(fFile, feature.line,
                     "the chain of Parents above " +
                         (feature.id.empty() ? std::string("the feature") : Quoted(feature.id)) +
                         " leads back to a feature in it");
    }
    at = fFeatures[at].parents.front();
  }
  return at;
}

bool AnnotationModels::IsTranscript(uint32_t index) const {
  // A feature is a transcript when its type says so, or when parts hang on it, such as a gene
  // whose exons name it directly.
  return IsTranscriptType(fTypes[fFeatures[index].type]) || HasParts(fStructures[index]);
}

std::vector<ModelRow> AnnotationModels::Rows(const std::vector<bool>* within) const {
  // Walks the first-parent chain from index up to its root, true if any feature on the way is
  // marked. The walk always ends, because RootOf followed the same chain to reach fRoots[index].
  const auto isWithin = [&](uint32_t index) {
    for (uint32_t at = index;; at = fFeatures[at].parents.front()) {
      if ((*within)[at]) return true;
      if (at == fRoots[index]) return false;
    }
  };
  std::vector<uint32_t> chosen;
  for (uint32_t i = 0; i < fFeatures.size(); ++i) {
    const Structure& structure = fStructures[i];
    // A gene whose transcripts carry its parts gives no row of its own, since each of its
    // transcripts gives one.
    if (structure.hasTranscript && !HasParts(structure)) continue;
    // A gene or transcript known only by the ids of lines that are rows of their own adds none.
    if (fStandIn[i] && !HasParts(structure)) continue;
    if (within != nullptr && !isWithin(i)) continue;
    chosen.push_back(i);
  }
  // Features the parts made stand where their first line does.
  std::stable_sort(chosen.begin(), chosen.end(), [this](uint32_t a, uint32_t b) {
    return fFeatures[a].line < fFeatures[b].line;
  });
  std::vector<ModelRow> rows;
  rows.reserve(chosen.size());
  for (uint32_t index : chosen) rows.push_back(RowOf(index));
  return rows;
}

ModelRow AnnotationModels::RowOf(uint32_t index) const {
  const ModelFeature& feature = fFeatures[index];
  const Structure& structure = fStructures[index];
  const uint32_t rootIndex = fRoots[index];
  const ModelFeature& root = fFeatures[rootIndex];
  ModelRow row;
  row.chromosome = fChromosomes[feature.chromosome];
  row.strand = feature.strand;
  row.type = fTypes[feature.type];
  row.line = feature.line;
  // When there are no exons, the coding and UTR parts stand in for them, so a transcript given
  // only by CDS lines is still drawn.
  row.exons = structure.exons.empty() ? structure.otherParts : structure.exons;
  MergeSpans(row.exons);
  row.coding = structure.coding;
  Span span{feature.start, feature.end};
  // Parts that reach past their transcript widen it: its exons lie within its row.
  for (const Span& exon : row.exons) Cover(span, exon);
  if (row.coding) Cover(span, *row.coding);
  row.start = span.start;
  row.end = span.end;
  const bool below = rootIndex != index;
  // A non-gene feature gets its id as the transcript when its type is a transcript type, when it
  // has parts, or when it lies below a root.
  if (!IsGeneType(row.type) && (IsTranscriptType(row.type) || HasParts(structure) || below)) {
    row.transcript = feature.id;
  }
  row.gene = root.id;
  const bool namedByGene = below && IsGeneType(fTypes[root.type]) && !root.name.empty();
  // Below a named gene, the gene's name wins. Otherwise the feature's own name is used, falling
  // back to the root's when it has none.
  row.name = namedByGene || feature.name.empty() ? root.name : feature.name;
  row.attributes = feature.attributes;
  // Every line of a gene that the file does not give carries its keys already.
  if (below && !root.attributes.empty() && !fStandIn[rootIndex]) {
    if (!row.attributes.empty()) {
      const bool gff = fFormat == InputFormat::Gff3;
      if (!gff || !row.attributes.ends_with(';')) row.attributes += gff ? ";" : " ";
    }
    row.attributes += root.attributes;
  }
  return row;
}

}  // namespace strandelia
