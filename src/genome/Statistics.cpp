#include "genome/Statistics.h"

#include <cerrno>
#include <cstring>
#include <vector>

#include "text/Fields.h"
#include "text/FileIo.h"
#include "text/Format.h"
#include "text/IntegerText.h"
#include "text/UserError.h"

namespace strandelia {

std::string StatsRow(int number, const std::string& id, int32_t length, int32_t geneCount) {
  return Format("%3d %4s %7d %4d %5d", number, id.c_str(), length, geneCount, length / geneCount);
}

void SaveGeneFiles(const GeneIndex& scafs, const LineList& fslScaf, const std::string& fstatspath) {
  std::string_view fields[3];
  for (int i = 1; i <= GeneIndex::kMaxIndexedChromosomes; ++i) {
    if (scafs[i].Empty()) continue;
    if (SplitFirstFields(fslScaf[i], '=', fields, 3) != 2) continue;
    const std::string path = fstatspath + std::string(fields[0]) + ".genes.txt";
    if (!IsPlainFileName(fields[0])) {
      throw UserError(Format("Cannot create file \"%s\". %s", path.c_str(), std::strerror(EINVAL)));
    }
    scafs[i].SaveToFile(path);
  }
}

void WriteStats(LineList& fslStats, const GeneIndex& scafs, const LineList& fslScaf,
                const std::string& fstatspath) {
  std::string_view fields[3];
  fslStats.Add("### chrom length #genes bp/gene");
  for (int i = 1; i <= GeneIndex::kMaxIndexedChromosomes; ++i) {
    const int count = scafs[i].Count();
    if (count == 0) continue;
    if (SplitFirstFields(fslScaf[i], '=', fields, 3) != 2) continue;
    fslStats.Add(StatsRow(i, std::string(fields[0]), IntegerOr(fields[1], 0), count));
  }
  fslStats.Add("");
  fslStats.SaveToFile(fstatspath + "stats");
  fslStats.Clear();
}

}  // namespace strandelia
