// The worst shapes of input, each measured against a plain read of the same bytes in the same
// run: one 50 or 100 MB line in every kind of file (of one field or millions), a chromosome table
// of 10,000 entries, a catalogue of 100,000 entries, an ID list of 150,000 ids and a track of 10
// million rows on no chromosome. Sizes step up by two so that the cost can be seen to grow
// linearly.
#include <benchmark/benchmark.h>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "NullHost.h"
#include "base/Format.h"
#include "catalogue/TrackMenus.h"
#include "genome/GeneSearch.h"
#include "viewer/Viewer.h"

namespace strandelia::bench {
namespace {

namespace fs = std::filesystem;

// Worst-shape folders live on a memory file system when there is one: the cost of the program,
// not of the disk, is measured, and 100,000 entries are made in seconds.
fs::path Root() {
  const fs::path memory = "/dev/shm";
  const fs::path base = fs::is_directory(memory) && ::access(memory.c_str(), W_OK) == 0
                            ? memory
                            : fs::temp_directory_path();
  return base / "strandelia-worst-shapes";
}

void WriteFile(const fs::path& path, const std::string& bytes) {
  fs::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << bytes;
}

// A program folder named name, made by fill once; a folder from an earlier run is reused.
std::string ProgramFolder(const std::string& name,
                          const std::function<void(const fs::path&)>& fill) {
  const fs::path folder = Root() / name;
  const fs::path stamp = folder / ".made";
  if (!fs::exists(stamp)) {
    fs::remove_all(folder);
    fs::create_directories(folder);
    WriteFile(folder / "_data/chromosomes", "chr1=1000000\r\nchr2=500000\r\n");
    WriteFile(folder / "_data/colors", "");
    fill(folder);
    WriteFile(stamp, "");
  }
  return folder.string() + "/";
}

// The floor: a plain read of the files, as cat does it.
int64_t ReadPlain(const std::vector<std::string>& paths) {
  static std::vector<char> buffer(size_t{1} << 20);
  int64_t bytes = 0;
  for (const std::string& path : paths) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    for (ssize_t got; (got = ::read(fd, buffer.data(), buffer.size())) > 0;) bytes += got;
    ::close(fd);
  }
  return bytes;
}

void BM_PlainRead(benchmark::State& state, const std::vector<std::string>& paths) {
  int64_t bytes = 0;
  for (auto _ : state) bytes += ReadPlain(paths);
  state.SetBytesProcessed(bytes);
}

ProgramLocation Location(const std::string& folder) {
  return ProgramLocation{folder + "Strandelia.exe", folder};
}

// ---- One line of 50 or 100 MB in each kind of file ----

struct LongLineCase {
  const char* name;
  const char* file;  // relative to the program folder
  std::string bytes;
};

std::vector<LongLineCase> LongLineCases(size_t length) {
  const std::string line(length, 'x');
  // A line of nothing but separators: millions of empty fields.
  const std::string tabs(length, '\t');
  return {
      {"chromosomes", "_data/chromosomes", "chr1=1000000\r\n" + line + "=5\r\n"},
      {"colors", "_data/colors", "red=clRed\r\n" + line + "=clBlue\r\n"},
      {"genes", "_data/genes", "chr1\t1\t10\t+\tg1\t" + line + "\r\n"},
      {"credits", "_data/credits", line + "\r\n"},
      {"posn", "t/long.posn", "#clRed\r\n#" + line + "\r\nchr1\t1\t10\r\n"},
      {"blast", "t/long.blast", "#clRed\r\n#" + line + "\r\nchr1\t1\t10\ta\tb\tc\t1e-5\r\n"},
      {"freq", "t/long.freq", "#clRed\t1\tclBlue\r\n#" + line + "\r\nchr1\t1\t10\t5\r\n"},
      {"expr", "t/long.expr", "#x\r\n#" + line + "\r\nchr1\t1\t10\tclRed\r\n"},
      {"graph", "t/long.graph", "#clRed\r\n#" + line + "\r\nchr1\t1\t10\t5\r\n"},
      {"fasta", "_data/chr1.fasta", ">chr1\n" + std::string(length, 'A') + "\n"},
      {"data_row", "t/row.posn", "#clRed\r\nchr1\t1\t10\t" + line + "\r\n"},
      {"chromosome_fields", "_data/chromosomes",
       "chr1=1000000\r\nchr2=5" + std::string(length, '=') + "\r\n"},
      {"gene_fields", "_data/genes", "chr1\t1\t10\t+\tg1" + tabs + "\r\n"},
      {"freq_fields", "t/fields.freq", "#clRed\t1\tclBlue" + tabs + "\r\nchr1\t1\t10\t5\r\n"},
      {"graph_fields", "t/fields.graph",
       "#clRed\r\n#min\t0\tmax\t10" + tabs + "\r\nchr1\t1\t10\t5\r\n"},
  };
}

// The case name with a line of megabytes MB, its program folder made once; the bytes are made
// only when the folder is.
LongLineCase LongLine(const std::string& name, int64_t megabytes, std::string& folder) {
  const auto named = [&name](const LongLineCase& c) { return c.name == name; };
  const std::vector<LongLineCase> shapes = LongLineCases(0);
  const LongLineCase shape = *std::find_if(shapes.begin(), shapes.end(), named);
  folder = ProgramFolder("long-" + name + "-" + std::to_string(megabytes), [&](const fs::path& at) {
    const std::vector<LongLineCase> cases = LongLineCases(static_cast<size_t>(megabytes) << 20);
    WriteFile(at / shape.file, std::find_if(cases.begin(), cases.end(), named)->bytes);
  });
  return shape;
}

void BM_LongLine(benchmark::State& state, const std::string& name) {
  std::string folder;
  const LongLineCase c = LongLine(name, state.range(0), folder);
  const std::string file = folder + c.file;
  NullHost host;
  const std::string kind = fs::path(c.file).extension().string();
  if (name == "chromosomes" || name == "colors" || name == "genes" || name == "chromosome_fields" ||
      name == "gene_fields") {
    for (auto _ : state) {
      Viewer viewer(host, Location(folder));
      viewer.OpenMap();
    }
  } else if (name == "credits") {
    for (auto _ : state) {
      MapAboutModel box;
      box.Load("Strandelia", FoldersOf(folder));
    }
  } else if (name == "fasta") {
    Viewer viewer(host, Location(folder));
    viewer.Start();
    viewer.GeneList().SetRegion("chr1", 1, 1000000, "");
    for (auto _ : state) viewer.GeneList().SaveSequences();
  } else {
    Viewer viewer(host, Location(folder));
    viewer.SetPanelClientSize(1900, 1000);
    viewer.OpenMap();
    const std::string track =
        fs::path(c.file).parent_path().string() + "\\" + fs::path(c.file).filename().string();
    viewer.Tracks().Show(track);
    viewer.OnStartupTimer();
    // Every redraw reads and parses the file afresh, as its first showing does.
    for (auto _ : state) {
      viewer.ForgetParsedTracks();
      viewer.RedrawMap();
    }
  }
  if (host.BoxCount() > 0) state.SetLabel("box: " + host.LastBox().substr(0, 60));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                          static_cast<int64_t>(fs::file_size(file)));
}

void BM_LongLineRead(benchmark::State& state, const std::string& name) {
  std::string folder;
  const LongLineCase c = LongLine(name, state.range(0), folder);
  BM_PlainRead(state, {folder + c.file});
}

// ---- A chromosome table of up to 10,000 entries ----

std::string ChromosomeFolder(int count) {
  return ProgramFolder("chromosomes-" + std::to_string(count), [&](const fs::path& at) {
    std::string table;
    std::string genes;
    for (int i = 1; i <= count; ++i) {
      table +=
          "scaffold_" + std::to_string(i) + "=" + std::to_string(10000 + i * 37 % 90000) + "\r\n";
      genes += "scaffold_" + std::to_string(i) + "\t100\t900\t+\tg" + std::to_string(i) + "\r\n";
    }
    WriteFile(at / "_data/chromosomes", table);
    WriteFile(at / "_data/genes", genes);
  });
}

// Start-up and the first map (1900 x 1000) on the table.
void BM_ChromosomeTable(benchmark::State& state) {
  const std::string folder = ChromosomeFolder(static_cast<int>(state.range(0)));
  NullHost host;
  for (auto _ : state) {
    Viewer viewer(host, Location(folder));
    viewer.SetPanelClientSize(1900, 1000);
    viewer.OpenMap();
    viewer.OnStartupTimer();
  }
  state.counters["entries"] = static_cast<double>(state.range(0));
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_ChromosomeTableRead(benchmark::State& state) {
  const std::string folder = ChromosomeFolder(static_cast<int>(state.range(0)));
  BM_PlainRead(state, {folder + "_data/chromosomes", folder + "_data/genes"});
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

// ---- A catalogue of up to 100,000 entries ----

// A catalogue folder of count entries: 100 sub-folders of count / 100 track files each.
std::string CatalogueFolder(int count) {
  return ProgramFolder("catalogue-" + std::to_string(count), [&](const fs::path& at) {
    for (int folder = 0; folder < 100; ++folder) {
      // Formatted out of line: GCC 12 warns falsely about "f" + text inlined at -O3.
      const fs::path sub = at / "cat" / Format("f%d", folder);
      fs::create_directories(sub);
      for (int i = 0; i + 1 < count / 100; ++i) {
        const std::string name = (sub / ("track_" + std::to_string(i) + ".posn")).string();
        ::close(::open(name.c_str(), O_CREAT | O_WRONLY | O_CLOEXEC, 0644));
      }
    }
  });
}

void BM_CatalogueWalk(benchmark::State& state) {
  const std::string folder = CatalogueFolder(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    MenuItem bar;
    const auto warning = AddCatalogueMenus(bar, folder, [](MenuItem&, TrackKind) {});
    if (warning) state.SkipWithError(warning->c_str());
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

// What opening a menu costs the catalogue: checking that no folder changed, and, when a track
// file came, walking afresh and bringing the menus in line.
void BM_CatalogueMenuOpening(benchmark::State& state) {
  const std::string folder = CatalogueFolder(100000);
  const bool changed = state.range(0) != 0;
  MenuItem bar;
  std::vector<WalkedFolder> walked;
  AddCatalogueMenus(
      bar, folder, [](MenuItem&, TrackKind) {}, {}, &walked);
  const std::string added = folder + "cat/f50/added.posn";
  for (auto _ : state) {
    if (changed) {
      state.PauseTiming();
      // Each round adds the file or takes it away again.
      if (::access(added.c_str(), F_OK) == 0) {
        ::unlink(added.c_str());
      } else {
        ::close(::open(added.c_str(), O_CREAT | O_WRONLY | O_CLOEXEC, 0644));
      }
      state.ResumeTiming();
    }
    if (!AnyFolderChanged(walked)) continue;
    MenuItem fresh;
    std::vector<WalkedFolder> now;
    AddCatalogueMenus(
        fresh, folder, [](MenuItem&, TrackKind) {}, {}, &now);
    RefreshCatalogueMenus(bar, 0, bar.Count(), fresh);
    walked = std::move(now);
  }
  ::unlink(added.c_str());
}

// The floor: listing the same folders, nothing more.
int64_t ListFolders(const std::string& folder) {
  int64_t entries = 0;
  DIR* directory = ::opendir(folder.c_str());
  if (directory == nullptr) return 0;
  while (const dirent* entry = ::readdir(directory)) {
    if (entry->d_name[0] == '.') continue;
    ++entries;
    if (entry->d_type == DT_DIR) entries += ListFolders(folder + entry->d_name + "/");
  }
  ::closedir(directory);
  return entries;
}

void BM_CatalogueList(benchmark::State& state) {
  const std::string folder = CatalogueFolder(static_cast<int>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(ListFolders(folder + "cat/"));
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

// ---- An ID list of up to 150,000 ids ----

// Gene lines named g0 .. g(count - 1), and the list of the same ids in random order, with one id
// in four missing from the genes.
struct IdList {
  std::string folder;
  std::vector<std::string> ids;
};

IdList MakeIdList(int count) {
  IdList list;
  list.folder = ProgramFolder("ids-" + std::to_string(count), [&](const fs::path& at) {
    std::string genes;
    for (int i = 0; i < count; ++i) {
      if (i % 4 == 3) continue;
      genes += "chr1\t" + std::to_string(1 + i) + "\t" + std::to_string(10 + i) + "\t+\tg" +
               std::to_string(i) + "\r\n";
    }
    std::vector<int> order(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) order[static_cast<size_t>(i)] = i;
    std::shuffle(order.begin(), order.end(), std::mt19937(1));
    std::string ids;
    for (int i : order) ids += "g" + std::to_string(i) + "\r\n";
    WriteFile(at / "_data/genes", genes);
    WriteFile(at / "ids", ids);
  });
  std::ifstream in(list.folder + "ids");
  for (std::string id; std::getline(in, id);) list.ids.push_back(id.substr(0, id.size() - 1));
  return list;
}

// The ID list search: the pasted list read into the ID set, then every gene line looked up.
void BM_IdListSearch(benchmark::State& state) {
  const IdList list = MakeIdList(static_cast<int>(state.range(0)));
  NullHost host;
  Viewer viewer(host, Location(list.folder));
  viewer.OpenMap();
  for (const std::string& id : list.ids) viewer.IdList().AddPastedLine(id);
  LineList found;
  for (auto _ : state) {
    viewer.IdList().Search();
    ListSearchLines(viewer.Data().GeneLines(), viewer.IdList().Ids(), "clRed", found);
  }
  state.counters["lines"] = static_cast<double>(found.Count());
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_IdListRead(benchmark::State& state) {
  const IdList list = MakeIdList(static_cast<int>(state.range(0)));
  BM_PlainRead(state, {list.folder + "ids", list.folder + "_data/genes"});
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

// ---- A track of up to 10 million rows on no chromosome of the table ----

std::string UnknownRowsFolder(int64_t rows) {
  return ProgramFolder("unknown-" + std::to_string(rows), [&](const fs::path& at) {
    fs::create_directories(at / "t");
    std::ofstream out(at / "t/unknown.posn", std::ios::binary);
    out << "#clRed\r\n";
    std::string block;
    for (int64_t i = 0; i < rows; ++i) {
      block += "scaffold_nowhere\t" + std::to_string(1 + i % 1000000) + "\t" +
               std::to_string(100 + i % 1000000) + "\r\n";
      if (block.size() > (size_t{1} << 20)) {
        out << block;
        block.clear();
      }
    }
    out << block;
  });
}

// The track's first showing: read, parsed, every row counted for the error log, nothing drawn.
void BM_UnknownRows(benchmark::State& state) {
  const std::string folder = UnknownRowsFolder(state.range(0));
  NullHost host;
  Viewer viewer(host, Location(folder));
  viewer.SetPanelClientSize(1900, 1000);
  viewer.OpenMap();
  viewer.Tracks().Show("t\\unknown.posn");
  viewer.OnStartupTimer();
  for (auto _ : state) {
    viewer.ForgetParsedTracks();
    viewer.RedrawMap();
  }
  state.counters["kept entries"] = static_cast<double>(viewer.DiagnosticLines().Count() / 3);
  state.SetItemsProcessed(state.iterations() * state.range(0));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                          static_cast<int64_t>(fs::file_size(folder + "t/unknown.posn")));
}

void BM_UnknownRowsRead(benchmark::State& state) {
  const std::string folder = UnknownRowsFolder(state.range(0));
  BM_PlainRead(state, {folder + "t/unknown.posn"});
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

#define LONG_LINE(kind)                                        \
  BENCHMARK_CAPTURE(BM_LongLine, kind, std::string(#kind))     \
      ->Arg(50)                                                \
      ->Arg(100)                                               \
      ->Unit(benchmark::kMillisecond);                         \
  BENCHMARK_CAPTURE(BM_LongLineRead, kind, std::string(#kind)) \
      ->Arg(50)                                                \
      ->Arg(100)                                               \
      ->Unit(benchmark::kMillisecond)

LONG_LINE(chromosomes);
LONG_LINE(colors);
LONG_LINE(genes);
LONG_LINE(credits);
LONG_LINE(posn);
LONG_LINE(blast);
LONG_LINE(freq);
LONG_LINE(expr);
LONG_LINE(graph);
LONG_LINE(data_row);
LONG_LINE(fasta);
LONG_LINE(chromosome_fields);
LONG_LINE(gene_fields);
LONG_LINE(freq_fields);
LONG_LINE(graph_fields);

BENCHMARK(BM_ChromosomeTable)->Arg(2500)->Arg(5000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ChromosomeTableRead)->Arg(2500)->Arg(5000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CatalogueWalk)->Arg(25000)->Arg(50000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CatalogueMenuOpening)
    ->ArgName("changed")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CatalogueList)->Arg(25000)->Arg(50000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_IdListSearch)->Arg(37500)->Arg(75000)->Arg(150000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_IdListRead)->Arg(37500)->Arg(75000)->Arg(150000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_UnknownRows)->Arg(2500000)->Arg(5000000)->Arg(10000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_UnknownRowsRead)
    ->Arg(2500000)
    ->Arg(5000000)
    ->Arg(10000000)
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace strandelia::bench
