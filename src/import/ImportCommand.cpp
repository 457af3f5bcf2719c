/*
 * Runs the new-map and add-track command lines, from arguments to exit status. RunImportCommand
 * answers --help before any setup. Otherwise it fixes the decimal separator, silences htslib's log
 * and installs the signal handlers, then RunCommand calls NewMapCommand or AddTrackCommand inside
 * one try. Each command turns its arguments into an Arguments through Parse, fills its options,
 * runs MakeNewMap or AddTrack, and prints the summary on out and notes on err. Failures become
 * exit statuses: usage errors give 2 and the usage line, input, file system and memory failures
 * give 1, and interruption gives 128 plus the signal. Warnings gathered during the run are printed
 * last, whatever the status.
 */
#include "import/ImportCommand.h"

#include <htslib/hts_log.h>
#include <signal.h>

#include <filesystem>
#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "base/Fields.h"
#include "base/Format.h"
#include "base/Interruption.h"
#include "base/NumberText.h"
#include "base/TextCase.h"
#include "base/UserError.h"
#include "base/Warnings.h"
#include "import/AddTrack.h"
#include "import/ImportFormats.h"
#include "import/NewMap.h"
#include "import/UsageError.h"

namespace strandelia {
namespace {

// Printed after a usage error and at the top of the --help text.
constexpr const char* kNewMapUsage =
    "usage: strandelia new-map DIR --fasta GENOME [--fasta GENOME ...] [--genes ANNOTATION] "
    "[--gene-types TYPES] [--credits FILE] [--force]\n";
constexpr const char* kAddTrackUsage =
    "usage: strandelia add-track DIR FILE [--menu PATH] [--name NAME] [--colour C] "
    "[--kind posn|blast|freq|expr|graph] [--full]\n";

// Wrapped breaks the help text at this width.
constexpr size_t kHelpWidth = 96;

// head, then text broken at blanks into lines of at most kHelpWidth bytes, those after the first
// indented as far as head reaches.
std::string Wrapped(std::string_view head, std::string_view text) {
  // Continuation lines start with as many blanks as head has bytes, so the text lines up under the
  // first line's text.
  const std::string indent(head.size(), ' ');
  std::string wrapped;
  std::string line(head);
  for (std::string_view word : SplitWords(text)) {
    // A break happens only once the line holds a word past the head. A word longer than the whole
    // width then sits alone on its line instead of forcing a break before every word.
    if (line.size() > indent.size() && line.size() + 1 + word.size() > kHelpWidth) {
      wrapped += line + "\n";
      line = indent;
    }
    // The blank goes only between words, never straight after head; head carries its own spacing.
    if (line.size() > indent.size()) line += ' ';
    line += word;
  }
  // The last line always gets its newline. With empty text the result is head alone on a line.
  return wrapped + line + "\n";
}

// Predicate for ListedFormats that takes every format.
bool AnyFormat(const ImportFormat&) {
  return true;
}

// Predicate for ListedFormats that takes only the formats new-map can read genes from.
bool GenesFormat(const ImportFormat& format) {
  return format.genes;
}

// Fixed text, apart from the --genes line, which is wrapped and lists the gene formats from the
// format table so it follows ImportFormats.
std::string NewMapHelp() {
  return "\n"
         "Makes the map folder DIR from a genome: _data/chromosomes, one _data/<id>.fasta per\n"
         "sequence, _data/aliases (the other names the inputs give the chromosomes), starter\n"
         "_data/colors and _data/credits, and with an annotation _data/genes and the track\n"
         "genes/genes.posn, a row for each transcript of the genes with its exons and coding\n"
         "part. The map is made whole beside DIR and takes its place; missing folders above DIR\n"
         "are made.\n"
         "\n"
         "  --fasta GENOME        the genome, FASTA (plain, gzip or bgzip) or the ##FASTA section "
         "of\n"
         "                        a GFF3; each sequence becomes a chromosome, named by its id. "
         "Given\n"
         "                        again, the files are read in the order given\n" +
         Wrapped("  --genes ANNOTATION    ",
                 "the genes, from " + ListedFormats(GenesFormat) +
                     ", with .gz when compressed: GFF3 features of the gene types, GTF gene_id "
                     "spans or BED rows") +
         "  --gene-types TYPES    the GFF3 feature types that are genes, comma-separated "
         "(default:\n"
         "                        gene, pseudogene, every ..._gene type such as tRNA_gene, and an\n"
         "                        RNA or transcript type such as tRNA or snoRNA where the feature\n"
         "                        has no Parent); a GFF3 with features but none of the gene types\n"
         "                        is refused, naming its types\n"
         "  --credits FILE        the text of the map's about box (default: a line naming the "
         "inputs)\n"
         "  --force               write into a DIR that is not empty: the new genome replaces the "
         "old\n"
         "                        one's sequences, genes and genes track; other folders, _stats/ "
         "and\n"
         "                        the map's own colours and credits stay\n"
         "  --help, -h            this text\n"
         "\n"
         "It prints the genes it took by type, and says on standard error what features of a GFF3\n"
         "it left out, by type.\n"
         "\n"
         "Exit status: 0 done; 1 an input or the folder cannot be used (nothing is written);\n"
         "2 the arguments cannot be used; 128 + the signal when interrupted.\n";
}

// "BED: posn or expr; GFF3: posn or expr; ...".
std::string KindsByFormat() {
  // For each format, its title and its kinds, the first after a blank and the rest after " or ",
  // with "; " between formats. A format with only graph gives "bedGraph: graph".
  std::string text;
  for (const ImportFormat& format : ImportFormats()) {
    text += (text.empty() ? "" : "; ") + std::string(format.title) + ":";
    for (TrackKind kind : format.kinds) {
      text += (kind == format.kinds.front() ? " " : " or ") + std::string(KindName(kind));
    }
  }
  return text;
}

// kinds becomes ".posn, .blast, ..." in the order of kTrackKinds, for the sentence on track files
// being copied.
std::string AddTrackHelp() {
  std::string kinds;
  for (TrackKind kind : kTrackKinds) {
    kinds += (kinds.empty() ? "." : ", .") + std::string(KindName(kind));
  }
  return "\n" +
         Wrapped("",
                 "Converts FILE into a track of the map in DIR, DIR/PATH/NAME.KIND, which the "
                 "viewer lists in its menus. The format comes from the file name (with .gz after "
                 "it when compressed): " +
                     ListedFormats(AnyFormat) +
                     ". BAM and CRAM give their read depth; a track file (" + kinds +
                     ") is copied as it is. GFF3, GTF and BED12 rows carry their gene models: a "
                     "row for each transcript, with its exons and coding part. Rows take the map's "
                     "chromosome ids, by any name the map knows a chromosome by; rows on "
                     "chromosomes the map lacks are counted and left out, and a file with no row "
                     "on the map is refused. Another import into the map waits for this one to "
                     "end, and refuses a track this one wrote meanwhile rather than replace it.") +
         "\n"
         "  --menu PATH      the menu folder, its parts joined by / (default: the format's name)\n"
         "  --name NAME      the track's name in the menu (default: the file's name)\n"
         "  --colour C       the track's colour: a name such as red or orange, #rrggbb, a colour\n"
         "                   identifier such as clRed, an alias of _data/colors or $00BBGGRR\n"
         "                   (default: a starter colour no other track of the map has yet)\n" +
         Wrapped("  --kind KIND      ",
                 "the kind of track, where the format allows a choice (" + KindsByFormat() +
                     "): a GFF3 or GTF as expr gives each feature type a colour of its own; a BED "
                     "is expr by itself when its rows carry itemRgb") +
         "  --full           bigWig, BAM, CRAM: keep the base-level values instead of means over\n"
         "                   windows\n"
         "  --help, -h       this text\n"
         "\n"
         "Exit status: 0 done; 1 the file or the map cannot be used (nothing is written);\n"
         "2 the arguments cannot be used; 128 + the signal when interrupted.\n";
}

// Positional arguments in order, "--name value" options and "--flag" switches.
struct Arguments {
  // Arguments that start with no dash, in the order given: the map folder and, for add-track, the
  // file.
  std::vector<std::string> positional;
  // Options that take one value; Parse refuses a second.
  std::map<std::string, std::string> values;
  // The values of an option that may be given more than once, in order.
  std::map<std::string, std::vector<std::string>> lists;
  // Switches given; only present keys are set, so count tells whether a switch was given.
  std::map<std::string, bool> flags;

  // The option's value, or nullopt when it was not given.
  std::optional<std::string> Value(const std::string& name) const {
    const auto found = values.find(name);
    if (found == values.end()) return std::nullopt;
    return found->second;
  }
};

// args[0] is the command, so the loop starts at 1. Names are tried in order: repeatable, then
// valued, then switches. Anything else that starts with '-' and is longer than one byte is
// unknown. The argument after an option is taken as its value even if it starts with "-".
Arguments Parse(int argc, const char* const* args, std::initializer_list<const char*> valued,
                std::initializer_list<const char*> switches,
                std::initializer_list<const char*> repeatable = {}) {
  Arguments parsed;
  for (int i = 1; i < argc; ++i) {
    std::string argument = args[i];
    // Spellings are unified before matching, so "--color red --colour blue" counts as the same
    // option given twice.
    if (argument == "--color") argument = "--colour";
    const auto is = [&](std::initializer_list<const char*> names) {
      for (const char* name : names) {
        if (argument == name) return true;
      }
      return false;
    };
    if (is(repeatable)) {
      if (i + 1 >= argc) throw UsageError(argument + " needs a value");
      parsed.lists[argument].push_back(args[++i]);
    } else if (is(valued)) {
      if (i + 1 >= argc) throw UsageError(argument + " needs a value");
      if (parsed.values.count(argument) != 0) throw UsageError(argument + " is given twice");
      parsed.values[argument] = args[++i];
    } else if (is(switches)) {
      parsed.flags[argument] = true;
    } else if (argument.size() > 1 && argument[0] == '-') {
      throw UsageError("unknown option " + argument);
    } else {
      parsed.positional.push_back(argument);
    }
  }
  return parsed;
}

// "117 gene, 4 tRNA".
std::string ByType(const std::vector<std::pair<std::string, int64_t>>& counts) {
  std::string text;
  for (const auto& [type, count] : counts) {
    text += (text.empty() ? "" : ", ") + std::to_string(count) + " " + type;
  }
  return text;
}

// Takes exactly one folder, at least one --fasta (kept in order), and optional genes, gene types
// and credits. It builds the map, then reports what was renamed, skipped and left out on err, and
// the totals on out.
int NewMapCommand(int argc, const char* const* args, std::ostream& out, std::ostream& err) {
  const Arguments parsed =
      Parse(argc, args, {"--genes", "--credits", "--gene-types"}, {"--force"}, {"--fasta"});
  if (parsed.positional.size() != 1) throw UsageError("give one map folder");
  NewMapOptions options;
  options.folder = parsed.positional[0];
  const auto fasta = parsed.lists.find("--fasta");
  // lists holds the key only when --fasta appeared at least once.
  if (fasta == parsed.lists.end()) throw UsageError("--fasta GENOME is required");
  options.fasta = fasta->second;
  options.genes = parsed.Value("--genes");
  if (const auto types = parsed.Value("--gene-types")) {
    options.geneTypes = GeneTypeList(*types);
    // A --gene-types value that yields no type after splitting is a usage error, not an empty list
    // of gene types.
    if (options.geneTypes.empty()) throw UsageError("--gene-types names no feature type");
  }
  options.credits = parsed.Value("--credits");
  options.force = parsed.flags.count("--force") != 0;
  // Each note is flushed so it shows while the long work goes on.
  options.onNote = [&err](const std::string& note) {
    err << "strandelia new-map: " << note << '\n' << std::flush;
  };
  // Failures come back as exceptions, which RunCommand turns into messages and statuses.
  const NewMapSummary summary = MakeNewMap(options);
  if (!summary.renamed.empty()) err << "strandelia new-map: genes: " << summary.renamed << '\n';
  if (!summary.skipped.empty()) err << "strandelia new-map: genes: " << summary.skipped << '\n';
  if (!summary.leftOut.empty()) {
    err << "strandelia new-map: genes: features of other types left out: "
        << ByType(summary.leftOut) << '\n';
  }
  // For example "DIR: 3 chromosomes, 12000000 nt, 117 genes (117 gene)".
  out << options.folder << ": " << Counted(summary.chromosomes, "chromosome", "chromosomes") << ", "
      << summary.nucleotides << " nt";
  // The gene count is printed whenever --genes was given, even when it is zero.
  if (options.genes) out << ", " << Counted(summary.genes, "gene", "genes");
  if (!summary.taken.empty()) out << " (" << ByType(summary.taken) << ")";
  out << '\n';
  return 0;
}

// Takes the map folder and the file as exactly two positional arguments. --kind is handed on as
// the text given.
int AddTrackCommand(int argc, const char* const* args, std::ostream& out, std::ostream& err) {
  const Arguments parsed =
      Parse(argc, args, {"--menu", "--name", "--colour", "--kind"}, {"--full"});
  if (parsed.positional.size() != 2) throw UsageError("give the map folder and one file");
  AddTrackOptions options;
  options.folder = parsed.positional[0];
  options.file = parsed.positional[1];
  options.menu = parsed.Value("--menu");
  options.name = parsed.Value("--name");
  options.colour = parsed.Value("--colour");
  options.kind = parsed.Value("--kind");
  options.full = parsed.flags.count("--full") != 0;
  options.onNote = [&err](const std::string& note) {
    err << "strandelia add-track: " << note << '\n' << std::flush;
  };
  const AddTrackSummary summary = AddTrack(options);
  if (!summary.renamed.empty()) err << "strandelia add-track: " << summary.renamed << '\n';
  if (!summary.skipped.empty()) err << "strandelia add-track: " << summary.skipped << '\n';
  // The one line on out: the track's path and its row count.
  out << summary.path << ": " << Counted(summary.rows, "row", "rows") << '\n';
  return 0;
}

// The handler only records the signal; the running command stops at its next interruption check.
void Interrupt(int signal) {
  RequestInterruption(signal);
}

// A signal stops the command at its next check; what it made so far goes as the stack unwinds.
void InterruptOnSignals() {
  // The zero-initialised struct leaves sa_flags empty.
  struct sigaction action {};
  action.sa_handler = Interrupt;
  // No other signal is blocked while the handler runs.
  sigemptyset(&action.sa_mask);
  for (int signal : {SIGTERM, SIGINT, SIGHUP}) sigaction(signal, &action, nullptr);
}

// Looks at every argument, so even the value of an option counts: "--name -h" shows the help.
bool WantsHelp(int argc, const char* const* args) {
  for (int i = 1; i < argc; ++i) {
    const std::string_view argument = args[i];
    if (argument == "--help" || argument == "-h") return true;
  }
  return false;
}

// Runs the command and turns its failures into their messages; returns the exit status.
int RunCommand(int argc, const char* const* args, std::ostream& out, std::ostream& err) {
  // Any command other than "new-map" runs add-track and gets add-track's usage.
  const std::string command = args[0];
  const bool newMap = command == "new-map";
  const char* usage = newMap ? kNewMapUsage : kAddTrackUsage;
  try {
    return newMap ? NewMapCommand(argc, args, out, err) : AddTrackCommand(argc, args, out, err);
  } catch (const UsageError& error) {
    err << "strandelia " << command << ": " << error.what() << '\n' << usage;
    return 2;
  } catch (const UserError& error) {
    err << "strandelia " << command << ": " << error.what() << '\n';
    return 1;
  } catch (const std::filesystem::filesystem_error& error) {
    // The system's message for the error code, then the first path the operation involved.
    err << "strandelia " << command << ": " << error.code().message() << ": "
        << error.path1().string() << '\n';
    return 1;
  } catch (const std::bad_alloc&) {
    err << "strandelia " << command << ": not enough memory\n";
    return 1;
  } catch (const Interrupted&) {
    err << "strandelia " << command << ": interrupted, nothing written\n";
    // For example, SIGINT (2) gives 130.
    return 128 + InterruptionSignal();
  }
}

}  // namespace

// The one entry point for both commands. Only the help path returns before the setup below.
int RunImportCommand(int argc, const char* const* args, std::ostream& out, std::ostream& err) {
  const std::string command = args[0];
  const bool newMap = command == "new-map";
  const char* usage = newMap ? kNewMapUsage : kAddTrackUsage;
  if (WantsHelp(argc, args)) {
    // The usage line, then the command's full help, on standard output with status 0.
    out << usage << (newMap ? NewMapHelp() : AddTrackHelp());
    return 0;
  }
  // Numbers are written with the decimal separator the viewer will read them with.
  UseLocaleDecimalSeparator();
  // The libraries' own lines would break the one form of our messages; their failures are ours.
  hts_set_log_level(HTS_LOG_OFF);
  InterruptOnSignals();
  // RunCommand catches every failure it knows, so the warnings below are printed after a failed
  // run too.
  const int status = RunCommand(argc, args, out, err);
  // What the command went on without, such as a broken ICU or a clash in the map's aliases.
  for (const std::string& warning : TakeWarnings()) {
    err << "strandelia " << command << ": warning: " << warning << '\n';
  }
  return status;
}

}  // namespace strandelia
